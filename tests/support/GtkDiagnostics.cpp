#include "tests/support/GtkDiagnostics.h"

#include <cstring>
#include <mutex>

#include <glib.h>

namespace olvex::test {

namespace {

const char* const kDomains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject", "GLib-GIO", "Pango", "GdkPixbuf"};

std::mutex g_lock;
std::vector<std::string>* g_messages = nullptr;

void Record(const char* domain, GLogLevelFlags level, const char* message)
{
    if ((level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) == 0)
        return;
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_messages == nullptr)
        return;
    const char* kind = (level & G_LOG_LEVEL_CRITICAL) != 0 ? "CRITICAL" : "WARNING";
    g_messages->push_back(std::string(domain != nullptr ? domain : "") + "-" + kind + ": " +
                          (message != nullptr ? message : ""));
}

// Messages logged the classic way, where a handler of their domain was set.
void Handler(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer /*data*/)
{
    Record(domain, level, message);
}

// GTK logs most of its messages structured: they reach the writer only.
GLogWriterOutput Writer(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const char* domain = nullptr;
    const char* message = nullptr;
    for (gsize i = 0; i < count; ++i) {
        if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
            domain = static_cast<const char*>(fields[i].value);
        else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
            message = static_cast<const char*>(fields[i].value);
    }
    Record(domain, level, message);
    return g_log_writer_default(level, fields, count, data);
}

}  // namespace

GtkDiagnostics::GtkDiagnostics()
{
    static std::once_flag writer;
    std::call_once(writer, [] { g_log_set_writer_func(Writer, nullptr, nullptr); });
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_messages = &m_messages;
    }
    const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING);
    for (const char* domain : kDomains)
        m_handlers.emplace_back(domain, g_log_set_handler(domain, levels, Handler, nullptr));
}

GtkDiagnostics::~GtkDiagnostics()
{
    for (const auto& [domain, id] : m_handlers)
        g_log_remove_handler(domain.c_str(), id);
    std::lock_guard<std::mutex> lock(g_lock);
    g_messages = nullptr;
}

}  // namespace olvex::test
