// CTorvoTargetBinding: a row read from and written to its own item.
#include "ctorvotargetbinding.h"

#include "cinspectordataelement.h"
#include "ctorvorowmodel.h"

CTorvoTargetBinding& CTorvoTargetBinding::Get()
{
    // Built on the first call and shared by all callers, so a data member added to the class would
    // be common to all rows.
    static CTorvoTargetBinding binding;
    return binding;
}

bool CTorvoTargetBinding::Binds(const CInspectorDataElement*) const
{
    return true;
}

bool CTorvoTargetBinding::IsMixed(const CInspectorDataElement*) const
{
    return false;
}

std::vector<std::string> CTorvoTargetBinding::GetMixedValues(const CInspectorDataElement*) const
{
    return {};
}

int CTorvoTargetBinding::GetItemCount(const CInspectorDataElement*) const
{
    return 1;
}

int CTorvoTargetBinding::GetOverrideCount(CInspectorDataElement* element) const
{
    return CTorvoRowModel::IsPortOverridden(CTorvoRowModel::PortOf(element)) ? 1 : 0;
}

std::string CTorvoTargetBinding::GetItemsLabel() const
{
    // Empty makes CTorvoRowReset::Reset name its command "Reset Mixer.gain to default", without an
    // "on 3 nodes" ending.
    return std::string();
}

bool CTorvoTargetBinding::WriteRow(CInspectorDataElement*, CItemLibraryBaseElement&, const std::function<bool()>& write,
                                   const char*)
{
    // The verb is ignored and write's own result returned: false when, say, the port already holds
    // the default.
    return write();
}

bool CTorvoTargetBinding::CheckRow(CInspectorDataElement*, CItemLibraryBaseElement&, const std::function<bool()>& check)
{
    // With one item, its answer is the answer for the whole row.
    return check();
}

void CTorvoTargetBinding::RefreshRow(CInspectorDataElement* element)
{
    // A null element is accepted and does nothing.
    if (element)
        element->UpdateData();
}
