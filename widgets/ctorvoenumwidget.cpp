// CTorvoEnumWidget: type string.
#include "ctorvoenumwidget.h"
#include "ctorvorowextras.h"

CTorvoEnumWidget::CTorvoEnumWidget()
{
    // Screen readers and the removal key ask the plug-in about its rows.
    CTorvoRowExtras::Install();
}

CTorvoEnumWidget::~CTorvoEnumWidget() = default;

const char* CTorvoEnumWidget::GetType()
{
    return "torvo.enumbase";
}
