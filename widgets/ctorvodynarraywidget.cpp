// CTorvoDynArrayWidget: type string.
#include "ctorvodynarraywidget.h"

// Reports a fixed type string and inherits all other behaviour from CQTSimpleDataWidget.
CTorvoDynArrayWidget::CTorvoDynArrayWidget() = default;

CTorvoDynArrayWidget::~CTorvoDynArrayWidget() = default;

const char* CTorvoDynArrayWidget::GetType()
{
    return "torvo.dynarray";
}
