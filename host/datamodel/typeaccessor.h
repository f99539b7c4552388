// TypeAccessor: a data type.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "csimplevalue.h"
#include "torvo_datamodel_export.h"

#include <cstdint>
#include <map>
#include <string>

namespace torvo {
namespace datamodel {

// A data type. Kinds (GetKind): 0 none, 1 simple, 2 composite, 3 composite
// shown on one line when all its parts are simple, 4 dynamic array, 5 never
// shown. Content type (GetContentType): 0 plain, 1 enumeration, 2 alias.
// An alias behaves as the type it names (kind, value type, members,
// default); only GetTypeAsString, GetContentType, GetAliasedType and
// GetEnumDefinition tell it apart. Enumerations are simple types of value
// type int32.
class TORVO_DATAMODEL_EXPORT TypeAccessor : public BaseAccessor {
public:
    TypeAccessor();
    explicit TypeAccessor(const BaseAccessor& other);
    // false: the type key (36-character upper-case UID); true: the type's name.
    std::string GetTypeAsString(bool displayName) const;
    int GetKind() const;
    int GetContentType() const;
    TypeAccessor GetAliasedType() const; // empty unless an alias
    // Integer value to name; empty unless this type is an enumeration (an
    // alias is not followed). The map is cleared first.
    void GetEnumDefinition(std::map<int, std::string>& definition) const;
    int GetValueType() const; // CSimpleValue type of a simple type, else 0
    int GetNbMembers() const; // composite kinds
    std::string GetMemberName(int index) const;
    TypeAccessor GetMemberType(int index) const;
    TypeAccessor GetElementType() const; // dynamic arrays
    std::uint64_t GetDefaultSize() const; // dynamic arrays: the elements a new value starts with; else 0
    CSimpleValue GetDefaultValue() const; // simple types; invalid otherwise
    // A default was given for the type (or the type it names); otherwise
    // GetDefaultValue answers the value type's zero.
    bool HasGivenDefault() const;
    // What the type is for (its "description"); empty when none was given.
    // An alias answers its own, not the aliased type's.
    std::string GetDescription() const;
    ItemAccessor GetItem() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
