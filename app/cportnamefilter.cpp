// CPortNameFilter: case-insensitive name match over a port, its parents and its sub-ports.
#include "cportnamefilter.h"

#include <QLineEdit>

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;

namespace {

bool NameMatches(const PortDescriptorAccessor& port, const QString& text)
{
    return QString::fromStdString(port.GetName()).contains(text, Qt::CaseInsensitive);
}

bool SubPortMatches(const PortDescriptorAccessor& port, const QString& text, int depth)
{
    // Types cannot nest without end, but a guard costs nothing.
    if (depth > 32)
        return false;
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
        if (NameMatches(it.Get(), text) || SubPortMatches(it.Get(), text, depth + 1))
            return true;
    }
    return false;
}

} // namespace

CPortNameFilter::CPortNameFilter(QLineEdit* field)
    : m_pField(field)
{
}

CPortNameFilter::~CPortNameFilter() = default;

bool CPortNameFilter::AcceptPort(const PortDescriptorAccessor& port)
{
    if (!m_pField)
        return true;
    const QString text = m_pField->text().trimmed();
    if (text.isEmpty())
        return true;
    for (PortDescriptorAccessor up = port; up.IsValid(); up = up.GetParentPort()) {
        if (NameMatches(up, text))
            return true;
    }
    return SubPortMatches(port, text, 0);
}
