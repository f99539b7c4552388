// CTorvoEnumWidget: type string.
#include "ctorvoenumwidget.h"

// Reports a fixed type string; the choice list itself comes from CQTEnumDataWidget.
CTorvoEnumWidget::CTorvoEnumWidget() = default;

CTorvoEnumWidget::~CTorvoEnumWidget() = default;

const char* CTorvoEnumWidget::GetType()
{
    return "torvo.enumbase";
}
