// CTorvoDynArrayWidget: type string.
#include "ctorvodynarraywidget.h"
#include "ctorvorowextras.h"

CTorvoDynArrayWidget::CTorvoDynArrayWidget()
{
    // Screen readers and the removal key ask the plug-in about its rows.
    CTorvoRowExtras::Install();
}

CTorvoDynArrayWidget::~CTorvoDynArrayWidget() = default;

const char* CTorvoDynArrayWidget::GetType()
{
    return "torvo.dynarray";
}
