// Choice list of an enumeration row.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtenumdatawidget.h"

class TORVO_VALUEEDITOR_EXPORT CTorvoEnumWidget : public CQTEnumDataWidget {
    Q_OBJECT
public:
    CTorvoEnumWidget();
    ~CTorvoEnumWidget() override;

    // "torvo.enumbase"
    const char* GetType() override;
};
