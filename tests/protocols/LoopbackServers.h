#pragma once

#include <map>
#include <string>

namespace olvex::test {

// The ports, user and files of the running loopback servers (servers.env in
// the folder OLVEX_NET_SERVERS names).
class Servers {
public:
    static const Servers& Get();

    // The value of `key`; empty when absent.
    std::string operator[](const std::string& key) const;
    bool Running() const { return !m_values.empty(); }

private:
    Servers();

    std::map<std::string, std::string> m_values;
};

}  // namespace olvex::test
