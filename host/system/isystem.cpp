// The in-process service table behind pkfGetSystem().
#include "isystem.h"

#include <map>
#include <string>

namespace pkf {

IBase::~IBase() = default;
ISystem::~ISystem() = default;

namespace {

// The map copies each name, so the caller's buffer may go after the call. Services are kept as
// plain pointers: one must be unregistered before it is destroyed, or GetService returns a
// dangling pointer.
class CSystem final : public ISystem {
public:
    IBase* GetService(const char* name) override
    {
        if (!name)
            return nullptr;
        auto it = m_services.find(name);
        return it == m_services.end() ? nullptr : it->second;
    }
    bool RegisterService(const char* name, IBase* service) override
    {
        if (!name || !*name || !service)
            return false;
        m_services[name] = service;
        return true;
    }
    IBase* UnregisterService(const char* name) override
    {
        if (!name)
            return nullptr;
        auto it = m_services.find(name);
        if (it == m_services.end())
            return nullptr;
        // Taken before erase, which invalidates the iterator.
        IBase* service = it->second;
        m_services.erase(it);
        return service;
    }

private:
    std::map<std::string, IBase*> m_services;
};

} // namespace
} // namespace pkf

pkf::ISystem* pkfGetSystem()
{
    // Built on the first call, so static initialisers elsewhere can already register services.
    static pkf::CSystem system;
    return &system;
}
