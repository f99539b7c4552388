// CCommandMergeScope: BeginMerging and EndMerging around a scope.
#include "ccommandmergescope.h"

#include "icommandmanager.h"

namespace pkf {
namespace fwk {

CCommandMergeScope::CCommandMergeScope(ICommandManager* manager, const std::string& key)
    : m_manager(manager)
{
    if (m_manager)
        m_manager->BeginMerging(key);
}

CCommandMergeScope::~CCommandMergeScope()
{
    if (m_manager)
        m_manager->EndMerging();
}

} // namespace fwk
} // namespace pkf
