// CValueText: quoting and value formatting.
#include "cvaluetext.h"

// Produces single-line text for strings and data values. Quote escapes whatever would break the
// line or end the quotes early, Format applies it to string values only, and FormatEnum adds a
// name to what Format returns.
QString CValueText::Quote(const QString& text)
{
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : text) {
        // Backslashes are escaped as well, so a typed backslash followed by n stays distinct from
        // a real line break.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
            quoted += c;
        } else if (c == QLatin1Char('\n')) {
            quoted += QLatin1String("\\n");
        } else if (c == QLatin1Char('\t')) {
            quoted += QLatin1String("\\t");
        } else if (c.unicode() < 0x20) {
            // Two hex digits, padded with zero: code 7 becomes \x07 and code 27 becomes \x1b.
            quoted += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            quoted += c;
        }
    }
    quoted += QLatin1Char('"');
    return quoted;
}

QString CValueText::Quote(const std::string& text)
{
    return Quote(QString::fromStdString(text));
}

QString CValueText::Format(const torvo::datamodel::CSimpleValue& value)
{
    if (!value.IsValid())
        return QStringLiteral("<invalid>");
    const std::string text = value.GetStringRepresentation(-1);
    // Quotes tell the string "5" from the number 5.
    if (value.GetType() == torvo::datamodel::CSimpleValue::eString)
        return Quote(text);
    return QString::fromStdString(text);
}

QString CValueText::FormatEnum(const torvo::datamodel::CSimpleValue& value,
                               const std::map<int, std::string>& definition)
{
    QString text = Format(value);
    if (value.IsValid() && value.GetType() == torvo::datamodel::CSimpleValue::eInt32) {
        // With 2 mapped to "Linear" the result is 2 (Linear); a number absent from the definition
        // stays bare.
        const auto found = definition.find(value.GetInt32Value());
        if (found != definition.end())
            text += QStringLiteral(" (%1)").arg(QString::fromStdString(found->second));
    }
    return text;
}
