// Scope guard that marks the steps recorded while it lives as one gesture's.
#pragma once

#include "torvo_commands_export.h"

#include <string>

namespace pkf {
namespace fwk {

class ICommandManager;

// While it lives, steps recorded on manager belong to the gesture key
// (BeginMerging); nothing happens with a null manager.
class TORVO_COMMANDS_EXPORT CCommandMergeScope {
public:
    CCommandMergeScope(ICommandManager* manager, const std::string& key);
    ~CCommandMergeScope();

    CCommandMergeScope(const CCommandMergeScope&) = delete;
    CCommandMergeScope& operator=(const CCommandMergeScope&) = delete;

private:
    ICommandManager* m_manager;
};

} // namespace fwk
} // namespace pkf
