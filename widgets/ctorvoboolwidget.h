// Check box of a boolean row; marks an overridden port value and removes the override on a press.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtsimpleboolwidget.h"

class CTorvoBaseElement;

class TORVO_VALUEEDITOR_EXPORT CTorvoBoolWidget : public CQTSimpleBoolWidget {
    Q_OBJECT
public:
    CTorvoBoolWidget();
    ~CTorvoBoolWidget() override;

    // "torvo.bool"
    const char* GetType() override;
    // 40 for a port-bound element (room for the mark), 20 otherwise.
    int GetRequiredWidth() override;

protected:
    // On an overridden value, a press right of column 20 removes the override
    // and never reaches the check box.
    void mousePressEvent(QMouseEvent* event) override;
    // The base's painting, then the mark (columns 20 to 39) while overridden.
    void paintEvent(QPaintEvent* event) override;
    // The mark's tooltip over the mark.
    bool event(QEvent* event) override;

    // The element as a CTorvoBaseElement, or null (no element, or a data-value one).
    CTorvoBaseElement* GetBaseElementData();
};
