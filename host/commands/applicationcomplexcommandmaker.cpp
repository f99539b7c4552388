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

} // namespace fwk
} // namespace pkf
