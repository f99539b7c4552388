// A value-editor controller that counts its fills, for the refill benchmarks.
#pragma once

#include "ctorvocontroller.h"

class CQTSimpleDataWidget;
class QLineEdit;
class QString;

// Counts every FillInspectorView, whether the host, the compound controller
// or a delivered refill record asked for it; otherwise a plain CTorvoController.
class CBenchController : public CTorvoController {
public:
    void FillInspectorView() override;
    int GetFillCount() const { return m_fills; }
    void ResetFillCount() { m_fills = 0; }

    // The value field of the row showing port, or null.
    CQTSimpleDataWidget* FindValueRow(const torvo::datamodel::PortDescriptorAccessor& port) const;
    // A press on field opens its editor, text replaces what is in it and
    // Return commits it; answers the editor, or null when none opened.
    static QLineEdit* TypeValue(CQTSimpleDataWidget* field, const QString& text);

private:
    int m_fills = 0;
};
