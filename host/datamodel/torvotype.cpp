// TorvoType: the names of the graph item types.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

const char* const TorvoType::gCompound = "Compound";
const char* const TorvoType::gType = "Type";
const char* const TorvoType::gValue = "Value";

} // namespace datamodel
} // namespace torvo
