// Port filter of the window's filter field: shows ports whose name contains its text.
#pragma once

#include "itorvoportfilter.h"

#include <QString>

#include <memory>
#include <string>

// Reads the text the window applied on every question, so a refill after the
// window applies a new text is all it takes. A port is shown when the text is
// empty, or when its name, the name of a port it belongs to, or the name of
// one of its sub-ports contains the text (case-insensitive): a matching
// sub-port keeps the way to it visible, a matching group keeps its content.
class CPortNameFilter : public ITorvoPortFilter {
public:
    // text is shared with the window, which changes it; null shows every port.
    explicit CPortNameFilter(std::shared_ptr<const QString> text);
    ~CPortNameFilter() override;

    bool AcceptPort(const torvo::datamodel::PortDescriptorAccessor& port) override;

private:
    // The text as this filter last saw it, and its lower-case ASCII form
    // when it has one (empty otherwise), for names that are plain ASCII.
    struct sNeedle {
        QString m_Text;
        std::string m_Ascii;
    };
    const sNeedle& CurrentNeedle();
    bool NameMatches(const std::string& name) const;
    bool SubPortMatches(const torvo::datamodel::PortDescriptorAccessor& port, int depth) const;

    std::shared_ptr<const QString> m_pText;
    sNeedle m_Needle;
};
