// ICompoundModifierSink: out-of-line destructor.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

ICompoundModifierSink::~ICompoundModifierSink() = default;

} // namespace datamodel
} // namespace torvo
