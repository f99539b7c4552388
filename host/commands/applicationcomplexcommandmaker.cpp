// ApplicationComplexCommandMaker: Begin/End of a complex command around a scope.
#include "applicationcomplexcommandmaker.h"

#include "icommandmanager.h"

namespace pkf {
namespace fwk {

ApplicationComplexCommandMaker::ApplicationComplexCommandMaker(ICommandManager* manager, const char* name)
    : m_manager(manager)
{
    if (m_manager)
        m_manager->BeginComplexCommand(name ? name : "");
}

ApplicationComplexCommandMaker::~ApplicationComplexCommandMaker()
{
    if (m_manager)
        m_manager->EndComplexCommand();
}

void ApplicationComplexCommandMaker::SetName(const std::string& name)
{
    if (m_manager)
        m_manager->RenameComplexCommand(name);
}

} // namespace fwk
} // namespace pkf
