#pragma once

#include "docconv/AutomationObject.h"

// One open document of the word processor.
class gmxDocument0 : public AutomationObject {};
// One open document of a server of version 10 and below.
class gmxDocument_10 : public AutomationObject {};

// The Documents collection of servers above version 10: "Open" takes 16
// named arguments, the last "XMLTransform".
class gmxDocuments : public AutomationObject {
public:
    // Opens `path` read-only, without conversion prompts or a recent-files
    // entry; false when the server gives no document.
    bool Open(const wxString& path, gmxDocument0& document);
};

// The Documents collection of servers of version 10 and below: "Open" takes
// the first 15 of those arguments.
class gmxDocuments_10 : public AutomationObject {
public:
    bool Open(const wxString& path, gmxDocument_10& document);
};

// The named arguments of Documents.Open, in their order.
std::vector<AutomationArgument> DocumentOpenArguments(const wxString& path, bool withXmlTransform);
