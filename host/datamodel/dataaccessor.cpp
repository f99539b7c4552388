// DataAccessor and the modifier of a plain data value.
#include "accessorcontext.h"
#include "graphcommands.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include "icommandmanager.h"

namespace torvo {
namespace datamodel {

namespace {

// Reads a data value and its members from the item the accessor's context refers to, and hands out
// a modifier for leaf values. Each getter looks the item up anew through LiveData and answers
// zero, null or something empty when there is none. Writing takes its own path: GetModifier ties a
// CDataValueModifier to the item, and WriteValue turns each accepted value into a
// DataValueCommand.
std::shared_ptr<DataItem> LiveData(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<DataItem>(context, ItemKind::Data);
}

// Writes one leaf data value; holds it weakly, so it outlives nothing.
class CDataValueModifier : public IModifier {
public:
    explicit CDataValueModifier(std::weak_ptr<DataItem> data)
        : m_data(std::move(data))
    {
    }

    bool WriteValue(const CSimpleValue& value, pkf::fwk::ICommandManager* manager) override
    {
        std::shared_ptr<DataItem> data = m_data.lock();
        // Checked at each write, because the item may have gone since the modifier was made. The
        // types must match exactly and nothing is converted: an int32 value is refused for an
        // int64 leaf.
        if (!data || !data->IsAlive() || !data->type->IsLeaf() || !value.IsValid()
            || value.GetType() != data->type->Resolved()->valueType)
            return false;
        // The current value is read before the command runs and is passed along with the new one.
        pkf::fwk::ExecuteCommand(manager, new DataValueCommand(data, data->value, value));
        return true;
    }

private:
    std::weak_ptr<DataItem> m_data;
};

} // namespace

DataAccessor::DataAccessor() = default;

DataAccessor::DataAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

int DataAccessor::GetType() const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    // The kind comes from the resolved type, whereas GetDataType answers the type just as the item
    // holds it.
    return data ? data->type->Resolved()->typeKind : 0;
}

TypeAccessor DataAccessor::GetDataType() const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    return data ? MakeAccessor<TypeAccessor>(data->type) : TypeAccessor();
}

int DataAccessor::GetNbMembers() const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    return data ? static_cast<int>(data->members.size()) : 0;
}

DataAccessor DataAccessor::GetMemberAt(int index) const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    if (!data || index < 0 || index >= static_cast<int>(data->members.size()))
        return DataAccessor();
    return MakeAccessor<DataAccessor>(data->members[static_cast<std::size_t>(index)]);
}

std::string DataAccessor::GetDisplayName() const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    return data ? data->name : std::string();
}

CSimpleValue DataAccessor::GetValue() const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    return data ? data->value : CSimpleValue();
}

IModifier* DataAccessor::GetModifier() const
{
    std::shared_ptr<DataItem> data = LiveData(m_context);
    if (!data || !data->type->IsLeaf())
        return nullptr;
    return new CDataValueModifier(data);
}

ItemAccessor DataAccessor::GetItem() const
{
    std::shared_ptr<GraphItem> item = LiveData(m_context);
    // Climbs the parent links until a data item marked topLevel is reached; a member whose parent
    // is marked takes one step. The kind is tested before the cast, so a parent of another kind
    // ends the climb and the answer is empty.
    while (item && item->kind == ItemKind::Data && !static_cast<const DataItem&>(*item).topLevel)
        item = item->parent.lock();
    if (!item || item->kind != ItemKind::Data)
        return ItemAccessor();
    return MakeAccessor<ItemAccessor>(item);
}

bool DataAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Data;
}

} // namespace datamodel
} // namespace torvo
