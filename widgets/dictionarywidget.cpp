// DictionaryWidget: the searchable choice list of the dictionary entry picker.
#include "dictionarywidget.h"

DictionaryWidget::DictionaryWidget() = default;
DictionaryWidget::~DictionaryWidget() = default;

void DictionaryWidget::InitFromElement()
{
    CQTEnumDataWidget::InitFromElement();
    // Dictionaries can be long: a filter field above the list.
    m_iPopupMode = ePopupSearchable;
}

const char* DictionaryWidget::GetType()
{
    return "torvo.dictionary.widget";
}
