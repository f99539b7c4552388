// CTorvoTextWidget: type string and required width.
#include "ctorvotextwidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvorowextras.h"

CTorvoTextWidget::CTorvoTextWidget()
{
    // Screen readers and the removal key ask the plug-in about its rows.
    CTorvoRowExtras::Install();
}

CTorvoTextWidget::~CTorvoTextWidget() = default;

const char* CTorvoTextWidget::GetType()
{
    return "torvo.text";
}

int CTorvoTextWidget::GetRequiredWidth()
{
    return GetBaseElementData() ? 40 : 20;
}

CTorvoBaseElement* CTorvoTextWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
