// Leaf values and asset-reference identifiers in the graph file's JSON (internal).
#pragma once

#include "graphitem.h"
#include "graphjsonnode.h"

#include <QString>

#include <string>

namespace torvo {
namespace datamodel {

// UTF-8 text as a QString for the file, every character kept: a leading
// U+FEFF too, which QString::fromUtf8 drops as a byte order mark.
QString JsonText(const std::string& text);
// Reads json (the value of field) as a value of valueType; on failure answers
// false and sets problem. A whole number is read from its text, exactly: one
// a JSON number cannot hold exactly (beyond 2^53) is refused, not rounded.
bool LeafFromJson(const GraphJsonNode& json, int valueType, const std::string& field, CSimpleValue& value,
                  std::string& problem);
// What a JSON number's text is as a whole number, read exactly from the
// text: whole (value set), with a fraction, or whole but beyond int64. A
// whole number of at most 20 digits gets its decimal text in decimal.
enum class WholeNumberText { eWhole, eFraction, eTooLarge };
WholeNumberText ReadWholeNumber(const std::string& text, std::int64_t& value, std::string* decimal = nullptr);
// Whether text is a whole number that int64 holds (value set).
bool ExactWholeNumber(const std::string& text, std::int64_t& value);
// The numbers a float or double holds: a number that would round to 0 or
// beyond the largest finite value is refused, in a file and in the text form.
std::string RealRange(int valueType);

// The byte array of a port or value tree of the asset-reference layout: the
// first member of the first member. Null when the tree has another shape.
std::shared_ptr<PortItem> AssetRefBytes(const PortItem& port);
std::shared_ptr<DataItem> AssetRefBytes(const DataItem& data);
// Whether type (aliases followed) is the built-in asset reference.
bool IsAssetRefType(const TypeItem& type);

} // namespace datamodel
} // namespace torvo
