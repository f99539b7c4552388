// Port filter of the window's "Changed only" toggle: shows ports whose value is overridden on the node.
#pragma once

#include "itorvoportfilter.h"

#include <QPointer>

class QAbstractButton;

// Reads the toggle on every question, so a refill after it changes is all it
// takes. While it is checked a port is shown when it or one of its sub-ports
// carries a node override that shows (the groups on the way to an
// overridden value stay). Installed next to the name filter: both must accept.
class COverriddenPortFilter : public ITorvoPortFilter {
public:
    // toggle is not owned; once it is gone every port is shown.
    explicit COverriddenPortFilter(QAbstractButton* toggle);
    ~COverriddenPortFilter() override;

    bool AcceptPort(const torvo::datamodel::PortDescriptorAccessor& port) override;

private:
    QPointer<QAbstractButton> m_pToggle;
};
