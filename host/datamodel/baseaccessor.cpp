// BaseAccessor: context sharing, validity and identity of accessors.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include <functional>

namespace torvo {
namespace datamodel {

BaseAccessor::BaseAccessor() = default;
BaseAccessor::BaseAccessor(const BaseAccessor& other) = default;
BaseAccessor& BaseAccessor::operator=(const BaseAccessor& other) = default;
BaseAccessor::~BaseAccessor() = default;

BaseAccessor::BaseAccessor(std::shared_ptr<AccessorContext> context)
    : m_context(std::move(context))
{
}

bool BaseAccessor::IsValidContext() const
{
    return LiveItem(m_context) != nullptr;
}

bool BaseAccessor::IsValid() const
{
    std::shared_ptr<GraphItem> item = LiveItem(m_context);
    return item && AcceptsKind(item->kind);
}

bool BaseAccessor::operator==(const BaseAccessor& other) const
{
    if (!m_context || !other.m_context)
        return !m_context && !other.m_context;
    // Same item, even once it is removed or gone: compare ownership, not addresses.
    const std::weak_ptr<GraphItem>& mine = m_context->item;
    const std::weak_ptr<GraphItem>& theirs = other.m_context->item;
    return !mine.owner_before(theirs) && !theirs.owner_before(mine);
}

std::size_t BaseAccessor::GetHash() const
{
    return std::hash<const void*>()(m_context ? m_context->identity : nullptr);
}

void BaseAccessor::Clear()
{
    m_context.reset();
}

void BaseAccessor::ResetContext(const BaseAccessor& other)
{
    m_context = other.m_context;
}

void BaseAccessor::RefreshInterfacePointer()
{
    // Accessors look their item up on every call, so there is nothing to cache.
}

void BaseAccessor::CopyFromOtherBaseAccessor(const BaseAccessor& other)
{
    ResetContext(other);
    RefreshInterfacePointer();
}

ItemKind BaseAccessor::GetItemKind() const
{
    std::shared_ptr<GraphItem> item = LiveItem(m_context);
    return item ? item->kind : ItemKind::None;
}

bool BaseAccessor::AcceptsKind(ItemKind) const
{
    return true;
}

} // namespace datamodel
} // namespace torvo
