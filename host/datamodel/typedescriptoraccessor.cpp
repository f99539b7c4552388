// TypeDescriptorAccessor: the kind of the type of a port or a type.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

// Reads the kind of the type behind a port or type item. Each GetKind call fetches the item anew
// through LiveItem, then takes typeKind from the Resolved() form of the item's type.
TypeDescriptorAccessor::TypeDescriptorAccessor() = default;

TypeDescriptorAccessor::TypeDescriptorAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

int TypeDescriptorAccessor::GetKind() const
{
    std::shared_ptr<GraphItem> item = LiveItem(m_context);
    if (!item)
        return 0;
    if (item->kind == ItemKind::Type)
        return static_cast<const TypeItem&>(*item).Resolved()->typeKind;
    if (item->kind == ItemKind::Port)
        return static_cast<const PortItem&>(*item).type->Resolved()->typeKind;
    // Any other item kind gives 0 too, the same answer as a missing item.
    return 0;
}

bool TypeDescriptorAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Port || kind == ItemKind::Type;
}

} // namespace datamodel
} // namespace torvo
