// TypeAccessor: reading a data type.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

namespace {

// Describes a data type by reading the live TypeItem behind the accessor. Kind, value type,
// members and element type are taken from Resolved, so an alias answers like its target, while the
// type string, content type, alias target and enumeration names come from the item itself. A type
// that is no longer alive gives empty or zero answers.
std::shared_ptr<TypeItem> LiveType(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<TypeItem>(context, ItemKind::Type);
}

} // namespace

TypeAccessor::TypeAccessor() = default;

TypeAccessor::TypeAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string TypeAccessor::GetTypeAsString(bool displayName) const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    if (!type)
        return std::string();
    return displayName ? type->name : type->key;
}

int TypeAccessor::GetKind() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type ? type->Resolved()->typeKind : 0;
}

int TypeAccessor::GetContentType() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type ? type->contentType : 0;
}

TypeAccessor TypeAccessor::GetAliasedType() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    // Content type 2 marks an alias. One step is taken here, so for an alias of an alias the
    // caller has to ask again.
    if (!type || type->contentType != 2)
        return TypeAccessor();
    return MakeAccessor<TypeAccessor>(type->alias);
}

void TypeAccessor::GetEnumDefinition(std::map<int, std::string>& definition) const
{
    definition.clear();
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    // Content type 1 marks an enumeration. An alias of one has content type 2 and leaves the map
    // empty.
    if (type && type->contentType == 1)
        definition = type->enumDefinition;
}

int TypeAccessor::GetValueType() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    // The leaf test comes first, so composites and arrays report 0.
    return type && type->IsLeaf() ? type->Resolved()->valueType : 0;
}

int TypeAccessor::GetNbMembers() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type ? static_cast<int>(type->Resolved()->members.size()) : 0;
}

std::string TypeAccessor::GetMemberName(int index) const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    // The bounds come from the resolved type, the same list GetNbMembers counts. With 2 members, 0
    // and 1 are accepted; -1 and 2 give an empty string.
    if (!type || index < 0 || index >= static_cast<int>(type->Resolved()->members.size()))
        return std::string();
    return type->Resolved()->members[static_cast<std::size_t>(index)].first;
}

TypeAccessor TypeAccessor::GetMemberType(int index) const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    if (!type || index < 0 || index >= static_cast<int>(type->Resolved()->members.size()))
        return TypeAccessor();
    // The conversion to an unsigned index is valid only because negative values were rejected
    // above.
    return MakeAccessor<TypeAccessor>(type->Resolved()->members[static_cast<std::size_t>(index)].second);
}

TypeAccessor TypeAccessor::GetElementType() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type ? MakeAccessor<TypeAccessor>(type->Resolved()->element) : TypeAccessor();
}

std::uint64_t TypeAccessor::GetDefaultSize() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type && type->Resolved()->typeKind == 4 ? type->Resolved()->defaultSize : 0;
}

CSimpleValue TypeAccessor::GetDefaultValue() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    // Only leaf types have a default to hand out; otherwise the value is a default-constructed,
    // invalid one.
    return type && type->IsLeaf() ? type->DefaultLeafValue() : CSimpleValue();
}

bool TypeAccessor::HasGivenDefault() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type && type->IsLeaf() && type->Resolved()->defaultValue.IsValid();
}

std::string TypeAccessor::GetDescription() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type ? type->description : std::string();
}

// Gives the same type as a library entry. An alias is not resolved, so its own item is returned.
ItemAccessor TypeAccessor::GetItem() const
{
    std::shared_ptr<TypeItem> type = LiveType(m_context);
    return type ? MakeAccessor<ItemAccessor>(type) : ItemAccessor();
}

bool TypeAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Type;
}

} // namespace datamodel
} // namespace torvo
