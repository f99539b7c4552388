// CInspectorRowValueAccess: a number row's value, bounds and step for screen readers.
#include "cinspectorrowvalueaccess.h"

#include "cinspectoraccessible.h"
#include "cinspectornumberstep.h"
#include "iinspectorrowextension.h"

#include <QWidget>

#include <cmath>
#include <limits>

namespace {

QWidget* RowWidget(QAccessibleInterface* row)
{
    return qobject_cast<QWidget*>(row->object());
}

void Bounds(QAccessibleInterface* row, double* minimum, double* maximum)
{
    *minimum = -std::numeric_limits<double>::infinity();
    *maximum = std::numeric_limits<double>::infinity();
    CInspectorView::sInspectorHolder* holder = nullptr;
    // Both ends start out infinite, so a row without a hook, or an end the hook leaves alone,
    // counts as unbounded.
    if (IInspectorRowExtension* hook = IInspectorRowExtension::Of(RowWidget(row), &holder))
        hook->NumberBounds(holder, minimum, maximum);
}

bool IsWhole(QAccessibleInterface* row)
{
    CInspectorView::sInspectorHolder* holder = nullptr;
    IInspectorRowExtension* hook = IInspectorRowExtension::Of(RowWidget(row), &holder);
    // Without a hook the row is taken to hold fractions, and a value set there is not rounded.
    return hook && hook->IsWholeNumber(holder);
}

// A bound the type sets, or no value where it sets none.
QVariant Bound(double bound)
{
    // The invalid QVariant tells the client that there is no limit, instead of handing it an
    // infinity as a number.
    return std::isfinite(bound) ? QVariant(bound) : QVariant();
}

} // namespace

CInspectorRowValueAccess::CInspectorRowValueAccess(QAccessibleInterface* row)
    : m_pRow(row)
{
}

CInspectorRowValueAccess::~CInspectorRowValueAccess() = default;

QVariant CInspectorRowValueAccess::currentValue() const
{
    bool ok = false;
    // The whole text must read as a number in the C locale. An empty field or one showing "12 dB"
    // therefore has no current value.
    const double value = m_pRow->text(QAccessible::Value).toDouble(&ok);
    return ok ? QVariant(value) : QVariant();
}

void CInspectorRowValueAccess::setCurrentValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    QWidget* widget = RowWidget(m_pRow);
    // Infinities and NaN are refused along with values that are not numbers, before any of them is
    // turned into text for the row.
    if (!ok || !widget || !std::isfinite(number))
        return;
    // Whole-number types get whole numbers, written without an exponent.
    const QString text = IsWhole(m_pRow) ? QString::number(std::round(number), 'f', 0) : QString::number(number, 'g', 17);
    // A value of 2.5 is entered as "3" in a whole-number row, as halves round away from zero, and
    // as "2.5" elsewhere. The 17 digits keep a double exact through the text, at the price of 0.1
    // being entered as "0.10000000000000001".
    CInspectorAccessible::EnterText(widget, text);
}

QVariant CInspectorRowValueAccess::maximumValue() const
{
    double minimum = 0.0, maximum = 0.0;
    Bounds(m_pRow, &minimum, &maximum);
    return Bound(maximum);
}

QVariant CInspectorRowValueAccess::minimumValue() const
{
    double minimum = 0.0, maximum = 0.0;
    Bounds(m_pRow, &minimum, &maximum);
    return Bound(minimum);
}

QVariant CInspectorRowValueAccess::minimumStepSize() const
{
    const double step = CInspectorNumberStep::StepSize(m_pRow->text(QAccessible::Value));
    // A step of zero or less is reported as no step at all.
    return step > 0.0 ? QVariant(step) : QVariant();
}
