/*
 * Opens a document through the automation "Open" call for both server generations. Both Open
 * methods end in OpenInto and differ only in the flag that decides whether DocumentOpenArguments
 * adds a sixteenth argument to the fifteen common ones.
 */
#include "docconv/gmxDocuments.h"

namespace {

bool OpenInto(AutomationObject& documents, AutomationObject& document, const wxString& path, bool withXmlTransform)
{
    const AutomationValue opened = documents.CallMethod("Open", DocumentOpenArguments(path, withXmlTransform));
    // The call's answer counts as a document only when it holds a dispatch pointer. For any other
    // kind of value `document` is given null, so an object it held before cannot pass for the
    // newly opened one.
    const auto* dispatch = std::get_if<std::shared_ptr<AutomationDispatch>>(&opened);
    document.SetObject(dispatch ? *dispatch : nullptr);
    return document.HasObject();
}

}  // namespace

std::vector<AutomationArgument> DocumentOpenArguments(const wxString& path, bool withXmlTransform)
{
    std::vector<AutomationArgument> arguments{
        {"Filename", path},
        {"ConfirmConversions", 0L},
        {"ReadOnly", 1L},
        {"AddToRecentFiles", 0L},
        {"PasswordDocument", wxString()},
        {"PasswordTemplate", wxString()},
        {"Revert", 0L},
        {"WritePasswordDocument", wxString()},
        {"WritePasswordTemplate", wxString()},
        {"Format", 0L},
        {"Encoding", 0L},
        {"Visible", 1L},
        {"OpenAndRepair", 0L},
        {"DocumentDirection", 0L},
        {"NoEncodingDialog", 1L},
    };
    if (withXmlTransform)
        arguments.push_back({"XMLTransform", wxString()});
    return arguments;
}

bool gmxDocuments::Open(const wxString& path, gmxDocument0& document)
{
    return OpenInto(*this, document, path, true);
}

bool gmxDocuments_10::Open(const wxString& path, gmxDocument_10& document)
{
    return OpenInto(*this, document, path, false);
}
