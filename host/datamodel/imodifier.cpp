// IModifier: out-of-line destructor.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

IModifier::~IModifier() = default;

} // namespace datamodel
} // namespace torvo
