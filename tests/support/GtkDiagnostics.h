#pragma once

// Records the warnings and critical messages GTK and GLib print while it
// lives, so that a window test can fail on them.

#include <string>
#include <vector>

namespace olvex::test {

class GtkDiagnostics {
public:
    GtkDiagnostics();
    ~GtkDiagnostics();
    GtkDiagnostics(const GtkDiagnostics&) = delete;
    GtkDiagnostics& operator=(const GtkDiagnostics&) = delete;

    // "domain-LEVEL: message", in the order printed.
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
    std::vector<std::pair<std::string, unsigned>> m_handlers;
};

}  // namespace olvex::test
