// ItemIDUnlock: the text of an item identifier.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

std::string ItemIDUnlock::GetItemIDUID(const ItemID& id)
{
    return id.GetText();
}

} // namespace datamodel
} // namespace torvo
