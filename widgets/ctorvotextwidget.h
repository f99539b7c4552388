// Multi-line text field of a text row.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtsimpletextwidget.h"

class CTorvoBaseElement;

class TORVO_VALUEEDITOR_EXPORT CTorvoTextWidget : public CQTSimpleTextWidget {
    Q_OBJECT
public:
    CTorvoTextWidget();
    ~CTorvoTextWidget() override;

    // "torvo.text"
    const char* GetType() override;
    // 40 for a port-bound element, 20 otherwise.
    int GetRequiredWidth() override;

protected:
    // The element as a CTorvoBaseElement, or null (no element, or a data-value one).
    CTorvoBaseElement* GetBaseElementData();
};
