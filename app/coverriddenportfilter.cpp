// COverriddenPortFilter: the override test of the rows, asked of each port.
#include "coverriddenportfilter.h"

#include "ctorvorowmodel.h"

#include <QAbstractButton>

COverriddenPortFilter::COverriddenPortFilter(QAbstractButton* toggle)
    : m_pToggle(toggle)
{
}

COverriddenPortFilter::~COverriddenPortFilter() = default;

bool COverriddenPortFilter::AcceptPort(const torvo::datamodel::PortDescriptorAccessor& port)
{
    if (!m_pToggle || !m_pToggle->isChecked())
        return true;
    return CTorvoRowModel::IsPortOverridden(port);
}
