#pragma once

// The desktop's print dialog answered as a person answers it for a print
// into a file: "Print to File" picked in its list of printers, the file
// chosen with the button that names it, Print pressed and, asked whether to
// replace the file there, Replace.

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include "tests/support/PrinterRows.h"

namespace olvex::test {

// Runs `answer` on `widget` from a source of its own: a dialog that asks a
// further question runs a loop of its own, in which every source runs but
// the one that waits for it.
inline void AnswerSoon(GtkWidget* widget, std::function<void(GtkWidget*)> answer)
{
    struct Answer {
        GtkWidget* widget;
        std::function<void(GtkWidget*)> answer;
    };
    g_object_ref(widget);
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer data) {
            const auto* pending = static_cast<Answer*>(data);
            pending->answer(pending->widget);
            return G_SOURCE_REMOVE;
        },
        new Answer{widget, std::move(answer)},
        [](gpointer data) {
            const auto* pending = static_cast<Answer*>(data);
            g_object_unref(pending->widget);
            delete pending;
        });
}

// Picks the row that shows `name` in the dialog's list of printers.
inline bool PickPrinter(GtkWidget* dialog, const char* name)
{
    GtkTreeView* view = nullptr;
    GtkTreeIter row;
    if (!FindPrinterRow(dialog, name, view, row))
        return false;
    gtk_tree_selection_select_iter(gtk_tree_view_get_selection(view), &row);
    return true;
}

// The button of the file printer's options that names the file to print
// into and opens a chooser for another; null while the dialog shows none.
inline GtkWidget* FileButton(GtkWidget* widget, bool inOption = false)
{
    inOption = inOption || std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkPrinterOptionWidget") == 0;
    if (inOption && GTK_IS_BUTTON(widget) && !GTK_IS_TOGGLE_BUTTON(widget) && gtk_widget_get_mapped(widget))
        return widget;
    GtkWidget* found = nullptr;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr && found == nullptr; child = child->next)
            found = FileButton(GTK_WIDGET(child->data), inOption);
        g_list_free(children);
    }
    return found;
}

// How far the answers to one print into a file have come.
struct PrintIntoFileAnswers {
    std::string file;
    bool chooserOpened = false;
    bool chosen = false;
    bool pressed = false;
};

// One look at the dialogs shown, every 50 ms, answering the one in front;
// ends once the dialogs are gone after Print.
inline gboolean AnswerPrintIntoFile(gpointer data)
{
    auto* answers = static_cast<PrintIntoFileAnswers*>(data);
    GtkWidget* question = nullptr;
    GtkWidget* chooser = nullptr;
    GtkWidget* print = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* entry = all; entry != nullptr; entry = entry->next) {
        auto* window = GTK_WIDGET(entry->data);
        if (!gtk_widget_get_mapped(window))
            continue;
        if (GTK_IS_MESSAGE_DIALOG(window))
            question = window;
        else if (GTK_IS_FILE_CHOOSER_DIALOG(window))
            chooser = window;
        else if (GTK_IS_PRINT_UNIX_DIALOG(window))
            print = window;
    }
    g_list_free(all);
    if (question != nullptr) {
        AnswerSoon(question, [](GtkWidget* asked) { gtk_dialog_response(GTK_DIALOG(asked), GTK_RESPONSE_ACCEPT); });
    } else if (chooser != nullptr && !answers->chosen) {
        answers->chosen = true;
        const std::filesystem::path file(answers->file);
        AnswerSoon(chooser, [file](GtkWidget* dialog) {
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), file.parent_path().c_str());
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), file.filename().c_str());
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        });
    } else if (print != nullptr && chooser == nullptr) {
        GtkWidget* button = nullptr;
        if (gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(print)) == nullptr) {
            AnswerSoon(print, [](GtkWidget* dialog) { PickPrinter(dialog, g_dgettext("gtk30", "Print to File")); });
        } else if (!answers->chooserOpened && (button = FileButton(print)) != nullptr) {
            answers->chooserOpened = true;
            AnswerSoon(button, [](GtkWidget* pressed) { gtk_button_clicked(GTK_BUTTON(pressed)); });
        } else if (answers->chosen && !answers->pressed) {
            answers->pressed = true;
            AnswerSoon(print, [](GtkWidget* dialog) { gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK); });
        }
    }
    if (answers->pressed && question == nullptr && chooser == nullptr && print == nullptr) {
        delete answers;
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

// Answers the print dialog that the next print shows, for a print into
// `file` (a whole path).
inline void AnswerPrintIntoFileSoon(const std::string& file)
{
    g_timeout_add(50, AnswerPrintIntoFile, new PrintIntoFileAnswers{file});
}

}  // namespace olvex::test
