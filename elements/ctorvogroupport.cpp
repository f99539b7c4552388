// CTorvoGroupPort: a group's port, read from the row or group it holds first.
#include "ctorvogroupport.h"

#include "ctorvorowmodel.h"

using torvo::datamodel::PortDescriptorAccessor;

// Works out a group's port from its content: the first child group, or the first row with a valid
// port, decides, and later children are not looked at. Nested groups recurse, each level going one
// parent up.
PortDescriptorAccessor CTorvoGroupPort::Of(const CInspectorView::sInspectorElement* node)
{
    if (!node || node->m_Kind == CInspectorView::eRow)
        return PortDescriptorAccessor();
    for (const CInspectorView::sInspectorElement* child : node->m_Children) {
        // A child group ends the search even when it stands for no port.
        if (child->m_Kind != CInspectorView::eRow)
            return Of(child).GetParentPort();
        const auto* row = dynamic_cast<const CInspectorView::sInspectorHolder*>(child);
        if (!row)
            continue;
        const CTorvoRowModel model(row->m_pElement);
        const PortDescriptorAccessor port(model.GetTarget());
        if (port.IsValid())
            return model.GetKind() == CTorvoRowModel::eCount ? port : port.GetParentPort();
    }
    return PortDescriptorAccessor();
}
