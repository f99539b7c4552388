// CTorvoDynArrayElement: the element count of a dynamic-array port, shown and set.
#include "ctorvodynarrayelement.h"

#include "ctorvocontroller.h"
#include "ctorvovalueentry.h"

#include <algorithm>

#include <cstdint>
#include <string>

namespace {

// Shows the element count of a dynamic-array port as text and turns an entered text into a resize.
// Connect and UpdateData fill the text from the port. An edit passes through SizeOfEntry twice,
// first as a check that writes nothing and then again inside the write, which hands the size to a
// compound modifier. PreviewEntry uses SizeOfEntry too, so an entry that would be refused gets no
// preview.
const int kKindDynamicArray = 4;

} // namespace

CTorvoDynArrayElement::CTorvoDynArrayElement() = default;
CTorvoDynArrayElement::CTorvoDynArrayElement(const CTorvoDynArrayElement& other) = default;
CTorvoDynArrayElement& CTorvoDynArrayElement::operator=(const CTorvoDynArrayElement& other) = default;
CTorvoDynArrayElement::~CTorvoDynArrayElement() = default;

const char* CTorvoDynArrayElement::GetType()
{
    return "torvo.kelbase.dynarray";
}

void CTorvoDynArrayElement::Connect()
{
    CSimpleDataElement::Connect();
    m_Value = BuildStringFromTarget();
}

void CTorvoDynArrayElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void CTorvoDynArrayElement::RemoveValueOverride()
{
    CTorvoBaseElement::RemoveValueOverride(GetController());
}

void CTorvoDynArrayElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    CTorvoController* controller = GetTorvoController(this);
    if (!controller)
        return;
    const CTorvoValueEntry entry(m_Value);
    std::string reason;
    std::uint64_t size = 0;
    // The check comes first and covers the whole selection, so one refused item stops the edit
    // before any array is resized.
    if (!RunRowCheck(this, [&]() { return SizeOfEntry(entry, size, &reason); })) {
        RefuseEntry(reason);
        return;
    }
    RunRowWrite(this, [&]() {
        // The size is worked out again for the item bound now, since after the check it still
        // holds the result of the item checked last. With "+=1" on arrays of 3 and 5, the writes
        // must use 4 and 6.
        if (!SizeOfEntry(entry, size, nullptr))
            return false;
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        torvo::datamodel::PortDescriptorAccessor port;
        port.CopyFromOtherBaseAccessor(m_port);
        return modifier.SetNodeDynamicPortSize(port, size, controller->GetCommandManager());
    }, entry.GetCommandVerb(torvo::datamodel::CSimpleValue::eInt32).c_str());
    UpdateData();
}

std::string CTorvoDynArrayElement::PreviewEntry(const std::string& entry)
{
    const CTorvoValueEntry read(entry);
    if (read.GetOperation(torvo::datamodel::CSimpleValue::eInt32) != CTorvoValueEntry::eAssign && IsSelectionRow(this))
        return std::string();
    std::uint64_t size = 0;
    // A preview that only repeats what was typed is left out: "4" shows nothing, while "2*2" shows
    // "= 4".
    if (!SizeOfEntry(read, size, nullptr) || std::to_string(size) == read.GetOperand())
        return std::string();
    return "= " + std::to_string(size);
}

bool CTorvoDynArrayElement::SizeOfEntry(const CTorvoValueEntry& entry, std::uint64_t& size, std::string* reason) const
{
    // A size is read as an int32 entry: a number, an expression or a
    // relative edit of the port's size.
    torvo::datamodel::CSimpleValue current;
    // The count is capped at INT32_MAX before the cast, because a larger one would not fit the
    // int32 that relative edits start from.
    current.SetInt32Value(static_cast<std::int32_t>(std::min<std::uint64_t>(m_port.GetArraySize(), INT32_MAX)));
    const torvo::datamodel::CSimpleValue value = entry.Evaluate(torvo::datamodel::CSimpleValue::eInt32, current, reason);
    if (!value.IsValid())
        return false;
    // A negative entry must never turn into a huge unsigned count, and a size
    // the data model refuses anyway is not sent.
    const std::int32_t entered = value.GetInt32ValueWithDefault(0);
    if (entered < 0) {
        if (reason)
            *reason = "a size is not negative";
        return false;
    }
    // The size is stored before the upper limit is tested, so after a refusal it may hold the
    // refused number. Callers must go by the return value alone.
    size = static_cast<std::uint64_t>(entered);
    if (size > torvo::datamodel::CompoundModifierAccessor::kMaxDynamicArraySize) {
        if (reason)
            *reason = "larger than the largest size, "
                + std::to_string(torvo::datamodel::CompoundModifierAccessor::kMaxDynamicArraySize);
        return false;
    }
    return true;
}

std::string CTorvoDynArrayElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    // Other kinds of port give an empty text rather than a number, so "0" stands only for a
    // dynamic array without elements.
    if (m_port.GetKind() != kKindDynamicArray)
        return std::string();
    return std::to_string(m_port.GetArraySize());
}
