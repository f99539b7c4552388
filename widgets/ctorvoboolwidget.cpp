// CTorvoBoolWidget: type string, required width and the override mark.
#include "ctorvoboolwidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "torvooverridemark.h"
#include "ctorvorowextras.h"

namespace {

const int kMarkLeft = 20;

} // namespace

CTorvoBoolWidget::CTorvoBoolWidget()
{
    // Screen readers and the removal key ask the plug-in about its rows.
    CTorvoRowExtras::Install();
}

CTorvoBoolWidget::~CTorvoBoolWidget() = default;

const char* CTorvoBoolWidget::GetType()
{
    return "torvo.bool";
}

int CTorvoBoolWidget::GetRequiredWidth()
{
    return GetBaseElementData() ? 40 : 20;
}

void CTorvoBoolWidget::mousePressEvent(QMouseEvent* event)
{
    if (TorvoOverrideMark::RemoveOverrideOnPress(this, GetBaseElementData(), event, kMarkLeft))
        return;
    CQTSimpleBoolWidget::mousePressEvent(event);
}

void CTorvoBoolWidget::paintEvent(QPaintEvent* event)
{
    CQTSimpleBoolWidget::paintEvent(event);
    TorvoOverrideMark::PaintIfOverridden(this, GetBaseElementData(), kMarkLeft);
}

CTorvoBaseElement* CTorvoBoolWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
