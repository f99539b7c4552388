// Searchable choice widget of the asset reference (UID) picker.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtenumdatawidget.h"

class TORVO_VALUEEDITOR_EXPORT UIDWidget : public CQTEnumDataWidget {
    Q_OBJECT
public:
    UIDWidget();
    ~UIDWidget() override;

    // The base's initialisation, then the searchable popup.
    void InitFromElement() override;
    // "qt.brantol.uid"
    const char* GetType() override;
};
