#pragma once

// The rows of the desktop's print dialog that show printers, found as the
// dialog shows them: it draws its list itself, from each printer's name.

#include <cstring>
#include <vector>

#include <gtk/gtk.h>

namespace olvex::test {

// The tree views inside `widget`.
inline void FindTreeViews(GtkWidget* widget, std::vector<GtkTreeView*>& found)
{
    if (GTK_IS_TREE_VIEW(widget))
        found.push_back(GTK_TREE_VIEW(widget));
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child != nullptr; child = child->next)
            FindTreeViews(GTK_WIDGET(child->data), found);
        g_list_free(children);
    }
}

// The list of `dialog` and its row that shows the printer `name`; false when
// none shows it (yet: the dialog lists printers as it finds them).
inline bool FindPrinterRow(GtkWidget* dialog, const char* name, GtkTreeView*& view, GtkTreeIter& row)
{
    std::vector<GtkTreeView*> views;
    FindTreeViews(dialog, views);
    for (GtkTreeView* candidate : views) {
        GtkTreeModel* model = gtk_tree_view_get_model(candidate);
        for (bool more = model != nullptr && gtk_tree_model_get_iter_first(model, &row); more;
             more = gtk_tree_model_iter_next(model, &row)) {
            for (int column = 0; column < gtk_tree_model_get_n_columns(model); ++column) {
                if (gtk_tree_model_get_column_type(model, column) != G_TYPE_STRING)
                    continue;
                gchar* text = nullptr;
                gtk_tree_model_get(model, &row, column, &text, -1);
                const bool found = text != nullptr && std::strcmp(text, name) == 0;
                g_free(text);
                if (found) {
                    view = candidate;
                    return true;
                }
            }
        }
    }
    return false;
}

}  // namespace olvex::test
