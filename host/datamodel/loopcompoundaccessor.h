// LoopCompoundAccessor: the never-valid accessor on loop compounds.
#pragma once

#include "datamodelfwd.h"
#include "compoundaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// Loop compounds do not exist in this model; the type is declared for the
// notification that names it and is never valid.
class TORVO_DATAMODEL_EXPORT LoopCompoundAccessor : public CompoundAccessor {
public:
    LoopCompoundAccessor();

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
