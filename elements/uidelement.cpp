// UIDElement: a port holding a UID byte array, shown as UID text and written as one command.
#include "uidelement.h"

#include "applicationcomplexcommandmaker.h"
#include "choicelisthelpers.h"
#include "ctorvocontroller.h"
#include "dbobjectid.h"

#include <vector>

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;

namespace {

PortDescriptorAccessor FirstChildPort(const PortDescriptorAccessor& port)
{
    PortDescriptorIterator children = port.GetChildPorts();
    return children.IsDone() ? PortDescriptorAccessor() : children.Get();
}

} // namespace

UIDElement::UIDElement()
{
    CreateEnum();
}

UIDElement::UIDElement(const UIDElement& other) = default;
UIDElement& UIDElement::operator=(const UIDElement& other) = default;
UIDElement::~UIDElement() = default;

const char* UIDElement::GetType()
{
    return "qt.brantol.uid";
}

void UIDElement::Disconnect()
{
    CSimpleDataElement::Disconnect();
    ClearEnum();
}

void UIDElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void UIDElement::RemoveValueOverride()
{
    CTorvoBaseElement::RemoveValueOverride(GetController());
}

void UIDElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    CTorvoController* controller = GetTorvoController(this);
    if (!controller)
        return;
    if (!kel4::DbObjectId::IsUID(m_Value))
        return;
    pkf::fwk::ICommandManager* manager = controller->GetCommandManager();
    const kel4::DbObjectId id(m_Value);
    RunRowWrite(this, [&]() {
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        const PortDescriptorAccessor byteArray = GetByteArrayPortAccessor();
        std::vector<torvo::datamodel::CSimpleValue> values;
        PortDescriptorIterator bytes = byteArray.GetChildPorts();
        for (int index = 0; index < kel4::DbObjectId::kSize && !bytes.IsDone(); ++index, bytes.Next()) {
            torvo::datamodel::CSimpleValue value;
            value.SetUInt8Value(id.GetByte(index));
            values.push_back(value);
        }
        // Every byte lands in this one command, so one undo restores the whole
        // UID; the bytes go in one write, so the guard is asked once and a
        // refusal leaves every byte (and the history) as it was.
        pkf::fwk::ApplicationComplexCommandMaker command(manager, "Set UID");
        return modifier.SetChildPortValues(byteArray, values, manager);
    });
    UpdateData();
}

std::string UIDElement::BuildStringFromTarget()
{
    if (!m_port.IsValid())
        return std::string();
    std::vector<std::uint8_t> bytes;
    for (PortDescriptorIterator it = GetByteArrayPortAccessor().GetChildPorts(); !it.IsDone(); it.Next())
        bytes.push_back(it.Get().GetValue().GetUInt8Value());
    return torvo::valueeditor::UIDTextFromBytes(bytes);
}

PortDescriptorAccessor UIDElement::GetByteArrayPortAccessor()
{
    const PortDescriptorAccessor first = FirstChildPort(m_port);
    if (!first.IsValid())
        return PortDescriptorAccessor();
    return FirstChildPort(first);
}
