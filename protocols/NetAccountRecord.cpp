/*
 * Turns an account's stored texts into the numbers, host names and URLs the network layer works
 * with. Each name lookup hands a fixed table to one shared search, and the position found is the
 * value returned, so the tables and the header's enums must keep the same order. The record's
 * getters read one map of texts, falling back to an empty text for a missing key, and its address
 * feeds the URL builder.
 */
#include "protocols/NetAccountRecord.h"

#include <iterator>

namespace qor {

namespace {

// The match is exact, case included. The first name doubles as the answer for an unknown text.
int IndexOfName(const wxString& name, const char* const* names, int count)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return 0;
}

}  // namespace

int NetAccountTypeFromName(const wxString& name)
{
    static const char* const names[] = {"AccountTypeFTP",       "AccountTypeFTPS",      "AccountTypeSFTP",
                                        "AccountTypeS3",        "AccountTypeGoogleDocs", "AccountTypeWebDAV"};
    return IndexOfName(name, names, std::size(names));
}

int NetServerTypeFromName(const wxString& name)
{
    // Positions carry meaning: "OpenVMS" stands at 8, "Stratus VOS" at 10 and "Tandem Guardian" at
    // 11, as NetServerType has them, so a name put in before them would shift all three.
    static const char* const names[] = {"Auto",        "AIX",     "AS400",       "BS2000",          "File Name Only",
                                        "HP3000 MPE",  "HP3000/VeSoft Security", "MVS", "OpenVMS", "OS9000",
                                        "Stratus VOS", "Tandem Guardian",        "Tandem OSS", "UNIX", "VShell",
                                        "MLSD"};
    return IndexOfName(name, names, std::size(names));
}

int NetConnectionProtocolFromName(const wxString& name)
{
    static const char* const names[] = {"FTP", "FTPS - Control Only", "FTPS - Control + Data", "FTPS - Implicit",
                                        "SFTP"};
    return IndexOfName(name, names, std::size(names));
}

int NetProxyTypeFromName(const wxString& name)
{
    static const char* const names[] = {"SOCKS4",   "SOCKS4A",  "SOCKS5",   "HTTP", "Relay",
                                        "FTP USER", "FTP SITE", "FTP OPEN", "Windows (Internet Explorer)"};
    return IndexOfName(name, names, std::size(names));
}

int NetAuthenticationTypeFromName(const wxString& name)
{
    static const char* const names[] = {"AuthenticationTypePassword", "AuthenticationTypePublicKey",
                                        "AuthenticationTypePasswordPublicKey"};
    return IndexOfName(name, names, std::size(names));
}

wxString BareHost(const wxString& host)
{
    return host.StartsWith("[") && host.EndsWith("]") ? host.Mid(1, host.length() - 2) : host;
}

wxString HostAndPort(const wxString& host, int port)
{
    // Brackets come off first so that "::1" and "[::1]" both give "[::1]:21"; a colon left in the
    // host marks an IPv6 address.
    const wxString bare = BareHost(host);
    return (bare.Contains(":") ? "[" + bare + "]" : bare) + wxString::Format(":%d", port);
}

wxString BuildNetUrl(const NetAccountAddress& address, const wxString& path, bool asFolder)
{
    wxString url = address.accountType == NET_ACCOUNT_SFTP ? "sftp://" : "ftp://";
    url << HostAndPort(address.serverAddress, address.port);
    wxString remote = path == "~" ? wxString("/~/") : path;
    if (!remote.StartsWith("/"))
        remote.Prepend("/");
    // Trimming to a single "/" at least lets the next steps set the ending: as a folder, "pub//"
    // becomes "/pub" and then "/pub/", while the root stays "/".
    while (remote.length() > 1 && remote.EndsWith("/"))
        remote.RemoveLast();
    if (asFolder && !remote.EndsWith("/"))
        remote << "/";
    // The root as a file leaves nothing after the port.
    if (!asFolder && remote == "/")
        remote.clear();
    return url + remote;
}

wxString NetAccountRecord::GetValue(const wxString& key) const
{
    const auto found = m_properties.find(key);
    return found != m_properties.end() ? found->second : wxString();
}

void NetAccountRecord::SetValues(const NetAccountProperties& properties)
{
    for (const auto& [key, value] : properties)
        m_properties[key] = value;
}

bool NetAccountRecord::GetFlag(const wxString& key) const
{
    return GetValue(key).CmpNoCase("false") != 0;
}

int NetAccountRecord::GetNumber(const wxString& key) const
{
    int number = 0;
    for (const wxUniChar c : GetValue(key)) {
        // The bound is tested before each digit is added, so the result peaks at 1000000009 and
        // cannot overflow an int. "21x" gives 21, "-5" gives 0.
        if (c < '0' || c > '9' || number > 100000000)
            break;
        number = number * 10 + static_cast<int>(c.GetValue() - '0');
    }
    return number;
}

NetAccountAddress NetAccountRecord::GetAddress() const
{
    // The order follows NetAccountAddress's fields; the last three are all ints, so a swap would
    // compile unnoticed.
    return {GetAccountId(), GetValue("Server Address"), GetPort(), GetServerType(), GetAccountType()};
}

}  // namespace qor
