/*
 * Translates the enumerations of an account record to their names and back. Each name table is
 * indexed by the numeric value of its enumeration, and the parsers and converters are thin calls
 * of shared templates over these tables. Input outside a table leaves the output as it was, so the
 * caller's earlier value serves as the default; the server type functions set "Auto" first
 * instead.
 */
#include "accounts/AccountEnums.h"

namespace {

// The position of a name is its enumeration value, so a name must be added or moved together with
// its enumerator. "AccountTypeSFTP" at index 2 is AccountTypeSFTP = 2.
const char* const kAccountTypeNames[] = {"AccountTypeFTP", "AccountTypeFTPS",       "AccountTypeSFTP",
                                         "AccountTypeS3",  "AccountTypeGoogleDocs", "AccountTypeWebDAV"};
const char* const kProtocolNames[] = {"FTP",  "FTPS - Control Only", "FTPS - Control + Data", "FTPS - Implicit",
                                      "SFTP", "S3",                  "Google Docs",           "WebDAV"};
const char* const kServerTypeNames[] = {
    "Auto", "AIX",     "AS400",       "BS2000",          "File Name Only", "HP3000 MPE", "HP3000/VeSoft Security",
    "MVS",  "OpenVMS", "OS9000",      "Stratus VOS",     "Tandem Guardian", "Tandem OSS", "UNIX",
    "VShell", "MLSD"};
// Nine names, for values 0 to 8. ProxyTypeNone is 9 and has none, so no text parses to it.
const char* const kProxyTypeNames[] = {"SOCKS4",   "SOCKS4A",  "SOCKS5",   "HTTP", "Relay",
                                       "FTP USER", "FTP SITE", "FTP OPEN", "Windows (Internet Explorer)"};
const char* const kAuthenticationTypeNames[] = {"AuthenticationTypePassword", "AuthenticationTypePublicKey",
                                                "AuthenticationTypePasswordPublicKey"};
const char* const kFilterTypeNames[] = {"FilterTypeRemote", "FilterTypeLocal"};
const char* const kTransferTypeNames[] = {"TransferTypeBinary", "TransferTypeASCII"};
const char* const kFileItemTypeNames[] = {"FileItemTypeAccount",   "FileItemTypeUpDir",    "FileItemTypeStatus",
                                          "FileItemTypeDirectory", "FileItemTypeLink",     "FileItemTypeLinkFile",
                                          "FileItemTypeLinkDirectory", "FileItemTypeFile"};

// The index of the first name equal to `text`, or -1.
template <size_t N>
int FindName(const char* const (&names)[N], const wxString& text)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == names[i])
            return static_cast<int>(i);
    }
    return -1;
}

// Stores the index of the matching name as the enumeration value: "SFTP" is at index 4 of the
// protocol names and gives ProtocolSFTP. Without a match `value` is not written, so a caller must
// set it beforehand.
template <typename Enum, size_t N>
void ParseName(const char* const (&names)[N], const wxString& text, Enum& value)
{
    const int index = FindName(names, text);
    if (index >= 0)
        value = static_cast<Enum>(index);
}

// The range check guards the array access, as a value cast from a number may lie outside its
// enumeration. ProxyTypeNone, 9, fails 9 < 9 and leaves `text` alone.
template <size_t N>
void WriteName(const char* const (&names)[N], int32_t value, wxString& text)
{
    if (value >= 0 && static_cast<size_t>(value) < N)
        text = names[value];
}

}  // namespace

void ParseAccountType(const wxString& text, AccountType& value) { ParseName(kAccountTypeNames, text, value); }
void ParseProtocol(const wxString& text, Protocol& value) { ParseName(kProtocolNames, text, value); }

void ParseServerType(const wxString& text, ServerType& value)
{
    // Set before parsing, so that an unknown name does not keep the value of an earlier call.
    value = ServerTypeAuto;
    ParseName(kServerTypeNames, text, value);
}

void ParseProxyType(const wxString& text, ProxyType& value) { ParseName(kProxyTypeNames, text, value); }

void ParseAuthenticationType(const wxString& text, AuthenticationType& value)
{
    ParseName(kAuthenticationTypeNames, text, value);
}

void ParseFilterType(const wxString& text, FilterType& value) { ParseName(kFilterTypeNames, text, value); }
void ParseTransferType(const wxString& text, TransferType& value) { ParseName(kTransferTypeNames, text, value); }

void AccountTypeToText(AccountType value, wxString& text) { WriteName(kAccountTypeNames, value, text); }
void ProtocolToText(Protocol value, wxString& text) { WriteName(kProtocolNames, value, text); }

void ServerTypeToText(ServerType value, wxString& text)
{
    // Written first, since WriteName does nothing for a value outside the table.
    text = kServerTypeNames[ServerTypeAuto];
    WriteName(kServerTypeNames, value, text);
}

void ProxyTypeToText(ProxyType value, wxString& text) { WriteName(kProxyTypeNames, value, text); }

void AuthenticationTypeToText(AuthenticationType value, wxString& text)
{
    WriteName(kAuthenticationTypeNames, value, text);
}

void FilterTypeToText(FilterType value, wxString& text) { WriteName(kFilterTypeNames, value, text); }
void TransferTypeToText(TransferType value, wxString& text) { WriteName(kTransferTypeNames, value, text); }
void FileItemTypeToText(FileItemType value, wxString& text) { WriteName(kFileItemTypeNames, value, text); }

AccountType AccountTypeFromName(const wxString& text)
{
    // Preset because ParseAccountType leaves it alone for an unknown name.
    AccountType value = AccountTypeFTP;
    ParseAccountType(text, value);
    return value;
}

// A link whose target kind is not given by its type, FileItemTypeLink, does not count as a folder,
// nor does the entry for the parent folder.
bool IsDirectoryItemType(FileItemType value)
{
    return value == qor::FileItemTypeDirectory || value == qor::FileItemTypeLinkDirectory;
}

wxString DefaultPortForProtocol(Protocol value)
{
    // Implicit FTPS has a port of its own because TLS starts with the connection; explicit FTPS
    // begins on the ordinary FTP port.
    switch (value) {
    case ProtocolFTPSImplicit: return "990";
    case ProtocolSFTP: return "22";
    default: return "21";
    }
}
