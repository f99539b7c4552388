// Plain-text forms of values and names for the outline and the row dump.
#pragma once

#include "torvodatamodel.h"

#include <QString>

#include <string>

class CValueText {
public:
    // text in double quotes, with \, " and control characters escaped.
    static QString Quote(const QString& text);
    static QString Quote(const std::string& text);
    // A leaf value in its text form: strings quoted, other values bare;
    // "<invalid>" for an invalid value.
    static QString Format(const torvo::datamodel::CSimpleValue& value);
    // Format, followed by " (Name)" when definition names the integer value.
    static QString FormatEnum(const torvo::datamodel::CSimpleValue& value,
                              const std::map<int, std::string>& definition);
};
