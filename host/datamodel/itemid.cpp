// ItemID: the identifier of an item in its library.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

ItemID::ItemID() = default;

ItemID::ItemID(const std::string& text)
    : m_text(text)
{
}

} // namespace datamodel
} // namespace torvo
