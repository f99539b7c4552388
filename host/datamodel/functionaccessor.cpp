// FunctionAccessor: a compound seen as a function.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

namespace {

// Presents a compound through a function handle: LiveCompound turns the handle's context into the
// live compound or null, and GetItem wraps that same compound in an ItemAccessor.
std::shared_ptr<CompoundItem> LiveCompound(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<CompoundItem>(context, ItemKind::Compound);
}

} // namespace

FunctionAccessor::FunctionAccessor() = default;

FunctionAccessor::FunctionAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

ItemAccessor FunctionAccessor::GetItem() const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    // Without a live compound the answer is a default ItemAccessor, not one made from null.
    return compound ? MakeAccessor<ItemAccessor>(compound) : ItemAccessor();
}

bool FunctionAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Compound;
}

} // namespace datamodel
} // namespace torvo
