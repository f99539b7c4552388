// Text forms and choice lists shared by the data, enumeration, UID and asset UID elements.
#pragma once

#include "torvodatamodel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CEnumDataElement;

namespace torvo {
namespace valueeditor {

// An accessor of kind A over source's context (interface refreshed when
// source has a context); not valid unless the item is of that kind.
template <class A>
A AccessorOver(const datamodel::BaseAccessor& source)
{
    A accessor;
    accessor.ResetContext(source);
    if (source.GetContext())
        accessor.RefreshInterfacePointer();
    return accessor;
}

// The key of an enumeration choice: the integer in decimal ("7", "-12").
std::string EnumKeyText(int value);

// The key text of an int32 value; "" for an invalid value or one of another type.
std::string EnumKeyTextOf(const datamodel::CSimpleValue& value);

// A value's text form; "" for an invalid value or one without a type.
std::string ValueText(const datamodel::CSimpleValue& value);

// A new choice list holding the definition's entries in ascending order of
// their integers (key text, name). An empty definition leaves the list alone.
void SetEnumChoices(CEnumDataElement& element, const std::map<int, std::string>& definition);

// Bytes as two upper-case hexadecimal digits each, with "-" after the 4th,
// 6th, 8th and 10th byte (sixteen bytes give the 8-4-4-4-12 UID text).
std::string UIDTextFromBytes(const std::vector<std::uint8_t>& bytes);

// A new choice list: "None" (the null identifier's text), then the items of
// library's table of contents of type itemType, in table order, keyed by
// their UID text and labelled by their display names.
void SetItemChoices(CEnumDataElement& element, const datamodel::ItemLibraryAccessor& library, const char* itemType);

} // namespace valueeditor
} // namespace torvo
