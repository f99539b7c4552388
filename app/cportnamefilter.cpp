// CPortNameFilter: case-insensitive name match over a port, its parents and its sub-ports.
#include "cportnamefilter.h"

#include <algorithm>
#include <iterator>

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;

namespace {

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Not std::tolower: the application's locale must not fold letters here.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

CPortNameFilter::CPortNameFilter(std::shared_ptr<const QString> text)
    : m_pText(std::move(text))
{
}

CPortNameFilter::~CPortNameFilter() = default;

const CPortNameFilter::sNeedle& CPortNameFilter::CurrentNeedle()
{
    const QString text = m_pText ? *m_pText : QString();
    if (text != m_Needle.m_Text) {
        m_Needle.m_Text = text;
        const std::string utf8 = text.toStdString();
        m_Needle.m_Ascii.clear();
        if (IsAscii(utf8))
            std::transform(utf8.begin(), utf8.end(), std::back_inserter(m_Needle.m_Ascii), LowerAscii);
    }
    return m_Needle;
}

bool CPortNameFilter::NameMatches(const std::string& name) const
{
    // Plain ASCII on both sides (nearly every port name) is compared without
    // building a QString; anything else goes through Qt's case folding.
    if (!m_Needle.m_Ascii.empty() && IsAscii(name)) {
        const auto found = std::search(name.begin(), name.end(), m_Needle.m_Ascii.begin(), m_Needle.m_Ascii.end(),
                                       [](char a, char b) { return LowerAscii(a) == b; });
        return found != name.end();
    }
    return QString::fromStdString(name).contains(m_Needle.m_Text, Qt::CaseInsensitive);
}

bool CPortNameFilter::SubPortMatches(const PortDescriptorAccessor& port, int depth) const
{
    // Types cannot nest without end, but a guard costs nothing.
    if (depth > 32)
        return false;
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
        if (NameMatches(it.Get().GetName()) || SubPortMatches(it.Get(), depth + 1))
            return true;
    }
    return false;
}

bool CPortNameFilter::AcceptPort(const PortDescriptorAccessor& port)
{
    if (CurrentNeedle().m_Text.isEmpty())
        return true;
    for (PortDescriptorAccessor up = port; up.IsValid(); up = up.GetParentPort()) {
        if (NameMatches(up.GetName()))
            return true;
    }
    return SubPortMatches(port, 0);
}
