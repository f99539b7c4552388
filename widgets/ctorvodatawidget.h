// Value field of a simple row; marks an overridden port value and removes the override on a press.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtsimpledatawidget.h"

class CTorvoBaseElement;

class TORVO_VALUEEDITOR_EXPORT CTorvoDataWidget : public CQTSimpleDataWidget {
    Q_OBJECT
public:
    CTorvoDataWidget();
    ~CTorvoDataWidget() override;

    // "torvo.kelbase"
    const char* GetType() override;

protected:
    // On an overridden value, a press right of column width - 20 removes the
    // override and never reaches the field.
    void mousePressEvent(QMouseEvent* event) override;
    // The base's painting, then the mark (the last 20 columns) while overridden.
    void paintEvent(QPaintEvent* event) override;
    // The mark's tooltip over the mark (after a refusal's and the row's own).
    bool event(QEvent* event) override;

    // The element as a CTorvoBaseElement, or null (no element, or a data-value one).
    CTorvoBaseElement* GetBaseElementData();
};
