// LoopCompoundAccessor: never valid (the model has no loop compounds).
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

LoopCompoundAccessor::LoopCompoundAccessor() = default;

bool LoopCompoundAccessor::AcceptsKind(ItemKind) const
{
    return false;
}

} // namespace datamodel
} // namespace torvo
