// Port filter of the window's filter field: shows ports whose name contains its text.
#pragma once

#include "itorvoportfilter.h"

#include <QPointer>

class QLineEdit;

// Reads the field's current text on every question, so a refill after a
// change of the text is all it takes. A port is shown when the text is
// empty, or when its name, the name of a port it belongs to, or the name of
// one of its sub-ports contains the text (case-insensitive): a matching
// sub-port keeps the way to it visible, a matching group keeps its content.
class CPortNameFilter : public ITorvoPortFilter {
public:
    // field is not owned; once it is gone every port is shown.
    explicit CPortNameFilter(QLineEdit* field);
    ~CPortNameFilter() override;

    bool AcceptPort(const torvo::datamodel::PortDescriptorAccessor& port) override;

private:
    QPointer<QLineEdit> m_pField;
};
