// FunctionAccessor: a compound seen as a function.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// A compound seen as a function (every function here is a compound).
class TORVO_DATAMODEL_EXPORT FunctionAccessor : public BaseAccessor {
public:
    FunctionAccessor();
    explicit FunctionAccessor(const BaseAccessor& other);
    ItemAccessor GetItem() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
