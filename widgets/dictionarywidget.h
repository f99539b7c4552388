// Searchable choice widget of the dictionary entry picker.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtenumdatawidget.h"

class TORVO_VALUEEDITOR_EXPORT DictionaryWidget : public CQTEnumDataWidget {
    Q_OBJECT
public:
    DictionaryWidget();
    ~DictionaryWidget() override;

    // The base's initialisation, then the searchable popup.
    void InitFromElement() override;
    // "torvo.dictionary.widget"
    const char* GetType() override;
};
