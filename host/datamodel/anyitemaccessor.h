// UnspecifiedAccessor: an accessor on any item.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// Any item.
class TORVO_DATAMODEL_EXPORT UnspecifiedAccessor : public BaseAccessor {
public:
    UnspecifiedAccessor();
    UnspecifiedAccessor(const BaseAccessor& other); // NOLINT: any accessor is an unspecified one
    UnspecifiedAccessor& operator=(const BaseAccessor& other);
    // Out of line, so that the class's type information lives in this library only.
    ~UnspecifiedAccessor() override;
};

} // namespace datamodel
} // namespace torvo
