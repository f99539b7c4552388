// CTorvoDataWidget: type string and the override mark flush with the right edge.
#include "ctorvodatawidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "torvooverridemark.h"
#include "ctorvorowextras.h"

CTorvoDataWidget::CTorvoDataWidget()
{
    // Screen readers and the removal key ask the plug-in about its rows.
    CTorvoRowExtras::Install();
}

CTorvoDataWidget::~CTorvoDataWidget() = default;

const char* CTorvoDataWidget::GetType()
{
    return "torvo.kelbase";
}

void CTorvoDataWidget::mousePressEvent(QMouseEvent* event)
{
    const int markLeft = width() - TorvoOverrideMark::kSize;
    if (TorvoOverrideMark::RemoveOverrideOnPress(this, GetBaseElementData(), event, markLeft))
        return;
    CQTSimpleDataWidget::mousePressEvent(event);
}

void CTorvoDataWidget::paintEvent(QPaintEvent* event)
{
    CQTSimpleDataWidget::paintEvent(event);
    TorvoOverrideMark::PaintIfOverridden(this, GetBaseElementData(), width() - TorvoOverrideMark::kSize);
}

CTorvoBaseElement* CTorvoDataWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
