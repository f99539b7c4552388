// System services: a process-wide lookup of the host's services by name.
#pragma once

#include "torvo_system_export.h"

namespace pkf {

// Base of every object that can be registered as a service. Services are
// found by name and reached through a dynamic cast to their interface.
class TORVO_SYSTEM_EXPORT IBase {
public:
    virtual ~IBase();
};

class TORVO_SYSTEM_EXPORT ISystem {
public:
    virtual ~ISystem();
    // The service registered under name, or null. The system does not own it.
    virtual IBase* GetService(const char* name) = 0;
    // Registers service under name, replacing an earlier one (which is not
    // deleted). A null or empty name, or a null service, is refused (false).
    virtual bool RegisterService(const char* name, IBase* service) = 0;
    // Removes the service under name and returns it (null if none). Not deleted.
    virtual IBase* UnregisterService(const char* name) = 0;
};

} // namespace pkf

// The process's system object; lives until the library is unloaded.
TORVO_SYSTEM_EXPORT pkf::ISystem* pkfGetSystem();
