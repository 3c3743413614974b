#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <wx/string.h>

class AutomationDispatch;

// A value passed to or returned by an automation call: nothing, an integer,
// a text or another automation object.
using AutomationValue = std::variant<std::monostate, long, wxString, std::shared_ptr<AutomationDispatch>>;

// One named argument of a method call.
struct AutomationArgument {
    wxString name;
    AutomationValue value;
};

// One object of an automation server, called by member name.
class AutomationDispatch {
public:
    virtual ~AutomationDispatch() = default;
    virtual AutomationValue CallMethod(const wxString& name, const std::vector<AutomationArgument>& arguments) = 0;
    virtual AutomationValue GetProperty(const wxString& name) = 0;
    virtual bool PutProperty(const wxString& name, const AutomationValue& value) = 0;
};

// Makes a new instance of a server; null when it cannot.
using AutomationServerFactory = std::function<std::shared_ptr<AutomationDispatch>()>;

// Makes `factory` the server of the programmatic identifier `progId`; an
// empty factory removes it. This system brings no server of its own, so a
// program that registers none has none: on Linux the word processor's
// "Word.Application" cannot be created, and extraction through it fails.
void RegisterAutomationServer(const wxString& progId, AutomationServerFactory factory);

// Holds one automation object (or none) and calls it by name. Calls on no
// object do nothing and give nothing.
class AutomationObject {
public:
    AutomationObject() = default;
    virtual ~AutomationObject() = default;

    // Makes a new instance of the server `progId` and holds it, releasing the
    // object held before. False when no such server exists or it makes none.
    bool CreateInstance(const wxString& progId);

    bool HasObject() const { return static_cast<bool>(m_dispatch); }
    void SetObject(std::shared_ptr<AutomationDispatch> dispatch) { m_dispatch = std::move(dispatch); }
    void Release() { m_dispatch.reset(); }

    AutomationValue CallMethod(const wxString& name, const std::vector<AutomationArgument>& arguments = {});
    AutomationValue GetProperty(const wxString& name);
    bool PutProperty(const wxString& name, const AutomationValue& value);
    // Holds the object that the property `name` gives in `object`; false when
    // it gives none.
    bool GetObject(AutomationObject& object, const wxString& name);

private:
    std::shared_ptr<AutomationDispatch> m_dispatch;
};
