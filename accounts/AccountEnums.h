#pragma once

// The enumerations of an account record and their names. A name is the
// value's form in the record and compares exactly, letter case included.

#include <cstdint>

#include <wx/string.h>

#include "Net/NetFileItem.h"

enum AccountType : int32_t {
    AccountTypeFTP = 0,
    AccountTypeFTPS = 1,
    AccountTypeSFTP = 2,
    AccountTypeS3 = 3,
    AccountTypeGoogleDocs = 4,
    AccountTypeWebDAV = 5
};

enum Protocol : int32_t {
    ProtocolFTP = 0,
    ProtocolFTPSControl = 1,
    ProtocolFTPSControlData = 2,
    ProtocolFTPSImplicit = 3,
    ProtocolSFTP = 4,
    ProtocolS3 = 5,
    ProtocolGoogleDocs = 6,
    ProtocolWebDAV = 7
};

enum ServerType : int32_t {
    ServerTypeAuto = 0,
    ServerTypeAIX = 1,
    ServerTypeAS400 = 2,
    ServerTypeBS2000 = 3,
    ServerTypeFileNameOnly = 4,
    ServerTypeHP3000MPE = 5,
    ServerTypeHP3000VeSoft = 6,
    ServerTypeMVS = 7,
    ServerTypeOpenVMS = 8,
    ServerTypeOS9000 = 9,
    ServerTypeStratusVOS = 10,
    ServerTypeTandemGuardian = 11,
    ServerTypeTandemOSS = 12,
    ServerTypeUNIX = 13,
    ServerTypeVShell = 14,
    ServerTypeMLSD = 15
};

enum ProxyType : int32_t {
    ProxyTypeSOCKS4 = 0,
    ProxyTypeSOCKS4A = 1,
    ProxyTypeSOCKS5 = 2,
    ProxyTypeHTTP = 3,
    ProxyTypeRelay = 4,
    ProxyTypeFtpUser = 5,
    ProxyTypeFtpSite = 6,
    ProxyTypeFtpOpen = 7,
    ProxyTypeSystem = 8,  // resolved at connection time (ResolveSystemProxyType)
    ProxyTypeNone = 9     // outside the table: the connection uses no proxy
};

enum AuthenticationType : int32_t {
    AuthenticationTypePassword = 0,
    AuthenticationTypePublicKey = 1,
    AuthenticationTypePasswordPublicKey = 2
};

enum FilterType : int32_t { FilterTypeRemote = 0, FilterTypeLocal = 1 };

enum TransferType : int32_t { TransferTypeBinary = 0, TransferTypeASCII = 1 };

using qor::FileItemType;

// Parsers: the value whose name equals the text. ParseServerType stores 0
// ("Auto") for a text that names none; the others leave `value` unchanged.
void ParseAccountType(const wxString& text, AccountType& value);
void ParseProtocol(const wxString& text, Protocol& value);
void ParseServerType(const wxString& text, ServerType& value);
void ParseProxyType(const wxString& text, ProxyType& value);
void ParseAuthenticationType(const wxString& text, AuthenticationType& value);
void ParseFilterType(const wxString& text, FilterType& value);
void ParseTransferType(const wxString& text, TransferType& value);

// Converters: the value's name. A value outside the table leaves `text`
// unchanged, except ServerTypeToText, which writes "Auto" for it.
void AccountTypeToText(AccountType value, wxString& text);
void ProtocolToText(Protocol value, wxString& text);
void ServerTypeToText(ServerType value, wxString& text);
void ProxyTypeToText(ProxyType value, wxString& text);
void AuthenticationTypeToText(AuthenticationType value, wxString& text);
void FilterTypeToText(FilterType value, wxString& text);
void TransferTypeToText(TransferType value, wxString& text);
void FileItemTypeToText(FileItemType value, wxString& text);

// The account type a name gives; 0 (FTP) for a text that names none.
AccountType AccountTypeFromName(const wxString& text);

// Folders and links to folders.
bool IsDirectoryItemType(FileItemType value);

// "21", or "990" for implicit FTPS and "22" for SFTP.
wxString DefaultPortForProtocol(Protocol value);
