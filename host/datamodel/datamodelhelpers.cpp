// Helpers: small tests on accessors.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include <cstring>

namespace torvo {
namespace datamodel {

namespace Helpers {

// Predicates over accessors that turn bad input into false: both test validity before they read
// the item, so callers can pass an accessor they have not checked.
bool IsGetSetDataNode(const NodeAccessor& node)
{
    if (!node.IsValid())
        return false;
    int kind = node.GetNodeKind();
    return kind == NodeAccessor::eSetData || kind == NodeAccessor::eGetData;
}

bool IsValidGraphItemType(const ItemAccessor& item, const char* itemType)
{
    // The null test on itemType comes first, so strcmp is not reached without a name.
    return itemType && item.IsValid() && std::strcmp(item.GetItemType(), itemType) == 0;
}

} // namespace Helpers

} // namespace datamodel
} // namespace torvo
