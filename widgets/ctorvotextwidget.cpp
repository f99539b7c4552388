// CTorvoTextWidget: type string and required width.
#include "ctorvotextwidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"

CTorvoTextWidget::CTorvoTextWidget() = default;

CTorvoTextWidget::~CTorvoTextWidget() = default;

const char* CTorvoTextWidget::GetType()
{
    return "torvo.text";
}

int CTorvoTextWidget::GetRequiredWidth()
{
    // The element is looked up on each call, so the width follows the element the widget holds at
    // that moment, including none.
    return GetBaseElementData() ? 40 : 20;
}

CTorvoBaseElement* CTorvoTextWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
