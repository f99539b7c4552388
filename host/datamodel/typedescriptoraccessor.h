// TypeDescriptorAccessor: the kind of the type of a port or a type.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// The type seen through a port or a type: GetKind of the port's type.
class TORVO_DATAMODEL_EXPORT TypeDescriptorAccessor : public BaseAccessor {
public:
    TypeDescriptorAccessor();
    explicit TypeDescriptorAccessor(const BaseAccessor& other);
    int GetKind() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
