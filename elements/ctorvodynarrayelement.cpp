// CTorvoDynArrayElement: the element count of a dynamic-array port, shown and set.
#include "ctorvodynarrayelement.h"

#include "ctorvocontroller.h"
#include "entryrefusal.h"

#include <cstdint>
#include <string>

namespace {

// Shows how many elements a dynamic-array port has and resizes the array when a new count is
// entered. An entry passes three tests in turn, int32 parse, sign and upper limit, and the first
// failure refuses it with its own reason before anything is written. An accepted size goes through
// a compound modifier, then the count is read back from the port.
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
    torvo::datamodel::CSimpleValue value;
    if (!value.SetFromStringRepresentation(m_Value, torvo::datamodel::CSimpleValue::eInt32)) {
        // An entry such as 3000000000 ends here with "out of range for int32", because it is a
        // whole number that int32 cannot hold; it does not reach the size limit test below.
        RefuseEntry(torvo::valueeditor::EntryRefusalReason(m_Value, torvo::datamodel::CSimpleValue::eInt32));
        return;
    }
    // A negative entry must never turn into a huge unsigned count, and a size
    // the data model refuses anyway is not sent.
    const std::int32_t entered = value.GetInt32ValueWithDefault(0);
    if (entered < 0) {
        RefuseEntry("a size is not negative");
        return;
    }
    // The cast keeps the number only because of the sign test: 12 stays 12, while -1 would become
    // 18446744073709551615.
    const std::uint64_t size = static_cast<std::uint64_t>(entered);
    // A size equal to the limit is accepted.
    if (size > torvo::datamodel::CompoundModifierAccessor::kMaxDynamicArraySize) {
        RefuseEntry("larger than the largest size, "
                    + std::to_string(torvo::datamodel::CompoundModifierAccessor::kMaxDynamicArraySize));
        return;
    }

    RunRowWrite(this, [&]() {
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        torvo::datamodel::PortDescriptorAccessor port;
        port.CopyFromOtherBaseAccessor(m_port);
        return modifier.SetNodeDynamicPortSize(port, size, controller->GetCommandManager());
    });
    UpdateData();
}

std::string CTorvoDynArrayElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    // Other port kinds give empty text, which keeps them apart from an empty array, shown as "0".
    if (m_port.GetKind() != kKindDynamicArray)
        return std::string();
    return std::to_string(m_port.GetArraySize());
}
