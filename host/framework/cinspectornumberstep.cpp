// CInspectorNumberStep: a scan of the decimal form, then exact integer or rounded real stepping.
#include "cinspectornumberstep.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The parts of a decimal text: digits after the point, the exponent.
struct sNumberForm {
    bool valid = false;
    bool hasExponent = false;
    int decimals = 0;
    int exponent = 0;
};

// Takes ASCII digits alone; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads from left to right with one index. valid is set only at the end, so both early returns
// hand back a form that counts as no number. "-1.50e-07" gives decimals 2 and exponent -7.
sNumberForm Scan(const QString& text)
{
    sNumberForm form;
    int i = (!text.isEmpty() && text.at(0) == QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    while (i < text.size() && IsDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && IsDigit(text.at(i))) {
            ++i;
            ++digits;
            ++form.decimals;
        }
    }
    // At least one digit is needed on either side of the point: "5." and ".5" pass, "-" and "." do
    // not.
    if (digits == 0 || form.decimals > 30)
        return form;
    if (i < text.size() && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        const int start = i;
        if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
            ++i;
        const int firstDigit = i;
        while (i < text.size() && IsDigit(text.at(i)))
            ++i;
        // Refuses an exponent with no digits, as in "1e", and one with more than four, so toInt
        // below cannot overflow.
        if (i == firstDigit || i - firstDigit > 4)
            return form;
        form.hasExponent = true;
        // start lies before the sign, so "-07" is read whole and gives -7.
        form.exponent = text.mid(start, i - start).toInt();
    }
    // Anything left over, such as a unit or a trailing space, makes the text invalid.
    form.valid = i == text.size();
    return form;
}

} // namespace

bool CInspectorNumberStep::IsSteppable(const QString& text)
{
    return Scan(text).valid;
}

double CInspectorNumberStep::StepSize(const QString& text)
{
    const sNumberForm form = Scan(text);
    if (!form.valid)
        return 0.0;
    // The last digit written sets the unit: "2.50e3" has exponent 3 and 2 decimals, so a step is
    // 10.
    return std::pow(10.0, form.exponent - form.decimals);
}

QString CInspectorNumberStep::Stepped(const QString& text, int steps)
{
    const sNumberForm form = Scan(text);
    if (!form.valid || steps == 0)
        return text;
    // "5." has no decimals either, but toLongLong would refuse its point; it takes the real path
    // and steps to "6".
    if (!form.hasExponent && form.decimals == 0 && !text.contains(QLatin1Char('.'))) {
        bool ok = false;
        const qlonglong value = text.toLongLong(&ok);
        if (!ok)
            return text;
        // The limit is moved instead of the value, because a signed overflow in value + steps
        // would be undefined. With steps 3, values above the maximum less 3 stay as they are.
        const qlonglong limit = steps > 0 ? std::numeric_limits<qlonglong>::max() - steps
                                          : std::numeric_limits<qlonglong>::min() - steps;
        if ((steps > 0 && value > limit) || (steps < 0 && value < limit))
            return text;
        return QString::number(value + steps);
    }
    const QLocale c = QLocale::c();
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok)
        return text;
    const double result = value + steps * std::pow(10.0, form.exponent - form.decimals);
    if (!std::isfinite(result))
        return text;
    if (form.hasExponent) {
        // The mantissa keeps its decimals; the exponent follows the value.
        const int exponent = result == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(result))));
        // Keeps the unit of the last digit when the magnitude changes: "9.5e2" moved by 5 steps of
        // 10 is 1000, its exponent is 3, the unit's is 1, so 2 decimals give "1.00e+03".
        const int decimals = std::max(0, exponent - (form.exponent - form.decimals));
        return QString::number(result, 'e', std::min(decimals, 17));
    }
    QString written = QString::number(result, 'f', form.decimals);
    // Rounding may leave "-0.00"; a zero has no sign here.
    QString digits = written.mid(1);
    // Nothing left after the sign, zeros and point are gone means zero: "0.3" moved by -3 comes
    // out a hair below zero, is written "-0.0" and becomes "0.0".
    digits.remove(QLatin1Char('0')).remove(QLatin1Char('.'));
    if (written.startsWith(QLatin1Char('-')) && digits.isEmpty())
        written.remove(0, 1);
    return written;
}
