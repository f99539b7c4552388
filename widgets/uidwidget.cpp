// UIDWidget: the searchable choice list of the asset reference picker.
#include "uidwidget.h"

UIDWidget::UIDWidget() = default;
UIDWidget::~UIDWidget() = default;

void UIDWidget::InitFromElement()
{
    CQTEnumDataWidget::InitFromElement();
    // A graph can hold many items: a filter field above the list.
    m_iPopupMode = ePopupSearchable;
}

const char* UIDWidget::GetType()
{
    return "qt.brantol.uid";
}
