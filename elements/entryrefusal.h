// Why a typed entry is not taken as a value of a type: the reason a refused row shows.
#pragma once

#include <string>

namespace torvo {
namespace valueeditor {

// Empty when text parses as a value of type (CSimpleValue value types);
// otherwise a short reason in the words of the row: "not a number",
// "not a whole number", "out of range for int32 (-2147483648 to 2147483647)",
// "not true or false",
// "not valid UTF-8". Linear in the length of text.
std::string EntryRefusalReason(const std::string& text, int type);

// "out of range for uint8 (0 to 255)": the reason of a number beyond its
// type's range, with the range.
std::string OutOfRangeReason(int type);

// The values a number type holds: "0 to 255", "0 or a magnitude from
// 1.4e-45 to 3.4028235e38"; empty for other types.
std::string RangeText(int type);

} // namespace valueeditor
} // namespace torvo
