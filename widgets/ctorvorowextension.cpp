// CTorvoRowExtension: label marks from the override test, scrubbing through CTorvoLabelScrub.
#include "ctorvorowextension.h"

#include "ctorvorowmodel.h"

#include <QString>

CTorvoRowExtension::CTorvoRowExtension() = default;
CTorvoRowExtension::~CTorvoRowExtension() = default;

CTorvoRowExtension& CTorvoRowExtension::GetDefault()
{
    static CTorvoRowExtension extension;
    return extension;
}

bool CTorvoRowExtension::HasLabelMark(CInspectorView::sInspectorHolder* row, QString* toolTip)
{
    if (!row)
        return false;
    const CTorvoRowModel model(row->m_pElement);
    if (!model.IsOverridden())
        return false;
    if (toolTip)
        *toolTip = QString::fromStdString(model.DescribeOverride());
    return true;
}

void CTorvoRowExtension::PressLabelMark(CInspectorView::sInspectorHolder* row)
{
    if (row)
        CTorvoRowModel(row->m_pElement).RemoveOverride();
}

bool CTorvoRowExtension::CanScrub(CInspectorView::sInspectorHolder* row)
{
    return CTorvoLabelScrub::CanScrub(row);
}

bool CTorvoRowExtension::BeginScrub(CInspectorView::sInspectorHolder* row)
{
    return m_scrub.Begin(row);
}

void CTorvoRowExtension::Scrub(CInspectorView::sInspectorHolder*, int dx, Qt::KeyboardModifiers modifiers)
{
    m_scrub.Move(dx, modifiers);
}

void CTorvoRowExtension::EndScrub(CInspectorView::sInspectorHolder* row, bool keep)
{
    if (row)
        m_scrub.End(keep);
    else
        m_scrub.Forget();
}

bool CTorvoRowExtension::WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers)
{
    return CTorvoLabelScrub::Step(row, steps, modifiers);
}
