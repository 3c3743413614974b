/*
 * Creates automation objects from a table of registered factories and forwards calls to the object
 * held. RegisterAutomationServer must run before CreateInstance can find a server; the table is
 * shared by all threads under one lock.
 */
#include "docconv/AutomationObject.h"

#include <map>
#include <mutex>

#include "util/LogRecord.h"

namespace {

std::mutex& ServersLock()
{
    static std::mutex lock;
    return lock;
}

std::map<wxString, AutomationServerFactory>& Servers()
{
    // Built on first use, so registration also works during static initialisation. Callers must
    // hold ServersLock.
    static std::map<wxString, AutomationServerFactory> servers;
    return servers;
}

}  // namespace

void RegisterAutomationServer(const wxString& progId, AutomationServerFactory factory)
{
    const std::lock_guard<std::mutex> hold(ServersLock());
    if (factory)
        Servers()[progId] = std::move(factory);
    else
        Servers().erase(progId);
}

bool AutomationObject::CreateInstance(const wxString& progId)
{
    AutomationServerFactory factory;
    {
        // The factory is copied under the lock but called after its release, so it may itself
        // register or create servers without a deadlock.
        const std::lock_guard<std::mutex> hold(ServersLock());
        const auto found = Servers().find(progId);
        if (found != Servers().end())
            factory = found->second;
    }
    // This replaces the object held before even when creation fails.
    m_dispatch = factory ? factory() : nullptr;
    if (!m_dispatch)
        OVLOG(false) << "Failed to create an instance of \"" << progId << "\"" << std::endl;
    return HasObject();
}

AutomationValue AutomationObject::CallMethod(const wxString& name, const std::vector<AutomationArgument>& arguments)
{
    return m_dispatch ? m_dispatch->CallMethod(name, arguments) : AutomationValue();
}

AutomationValue AutomationObject::GetProperty(const wxString& name)
{
    return m_dispatch ? m_dispatch->GetProperty(name) : AutomationValue();
}

bool AutomationObject::PutProperty(const wxString& name, const AutomationValue& value)
{
    return m_dispatch && m_dispatch->PutProperty(name, value);
}

bool AutomationObject::GetObject(AutomationObject& object, const wxString& name)
{
    const AutomationValue value = GetProperty(name);
    // Points into `value`, which must therefore outlive it. A number, a text or nothing gives null
    // here and leaves `object` empty.
    const auto* dispatch = std::get_if<std::shared_ptr<AutomationDispatch>>(&value);
    object.SetObject(dispatch ? *dispatch : nullptr);
    return object.HasObject();
}
