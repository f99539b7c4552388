// DataAccessor: a plain data value or a member of one.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "csimplevalue.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

// A plain data value of an item library, or a member of one.
class TORVO_DATAMODEL_EXPORT DataAccessor : public BaseAccessor {
public:
    DataAccessor();
    explicit DataAccessor(const BaseAccessor& other);
    int GetType() const; // kind of the value's data type
    TypeAccessor GetDataType() const;
    int GetNbMembers() const;
    DataAccessor GetMemberAt(int index) const; // empty when out of range
    std::string GetDisplayName() const;
    CSimpleValue GetValue() const; // invalid for structured values
    // Members: one per member of a structure (named after it), one per
    // element of a dynamic array (named "[0]", "[1]", ...).
    // A new modifier owned by the caller for a leaf value, null otherwise.
    IModifier* GetModifier() const;
    ItemAccessor GetItem() const; // the library item of the top-level value

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
