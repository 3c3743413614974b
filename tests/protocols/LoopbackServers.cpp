#include "tests/protocols/LoopbackServers.h"

#include <cstdlib>
#include <fstream>

namespace olvex::test {

const Servers& Servers::Get()
{
    static const Servers servers;
    return servers;
}

std::string Servers::operator[](const std::string& key) const
{
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second : std::string();
}

Servers::Servers()
{
    const char* dir = std::getenv("OLVEX_NET_SERVERS");
    std::ifstream in(std::string(dir != nullptr ? dir : "") + "/servers.env");
    std::string line;
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            m_values[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

}  // namespace olvex::test
