// CTorvoRowExtension: label marks from the override test, scrubbing through CTorvoLabelScrub.
#include "ctorvorowextension.h"

#include "ctorvorowdescription.h"
#include "ctorvorowoverride.h"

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
    if (!row || !CTorvoRowOverride::IsOverridden(row->m_pElement))
        return false;
    if (toolTip)
        *toolTip = QString::fromStdString(CTorvoRowOverride::Describe(row->m_pElement));
    return true;
}

void CTorvoRowExtension::PressLabelMark(CInspectorView::sInspectorHolder* row)
{
    if (row)
        CTorvoRowOverride::Remove(row->m_pElement);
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

QString CTorvoRowExtension::LabelToolTip(CInspectorView::sInspectorHolder* row)
{
    return row ? CTorvoRowDescription::ToolTip(row->m_pElement) : QString();
}

bool CTorvoRowExtension::WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers)
{
    return CTorvoLabelScrub::Step(row, steps, modifiers);
}
