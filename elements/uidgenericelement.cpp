// UIDGenericElement: a plain data value holding a UID byte array, shown as UID text.
#include "uidgenericelement.h"

#include "applicationcomplexcommandmaker.h"
#include "choicelisthelpers.h"
#include "ctorvocontroller.h"
#include "dbobjectid.h"

#include <algorithm>
#include <vector>

using torvo::datamodel::DataAccessor;

// Keeps a UID text and an array of byte members in step, for a data value whose byte array lies
// two member levels down. UpdateData builds m_Value from the bytes before the base class update
// runs. InternalValueChanged goes the other way: it turns m_Value into an id, writes the bytes,
// then calls UpdateData so that the text again comes from the data. Both directions find the array
// through GetByteArrayDataAccessor.
UIDGenericElement::UIDGenericElement()
{
    CreateEnum();
}

UIDGenericElement::UIDGenericElement(const UIDGenericElement& other) = default;
UIDGenericElement& UIDGenericElement::operator=(const UIDGenericElement& other) = default;
UIDGenericElement::~UIDGenericElement() = default;

const char* UIDGenericElement::GetType()
{
    return "torvo.generic.uid";
}

void UIDGenericElement::Disconnect()
{
    CSimpleDataElement::Disconnect();
    ClearEnum();
}

void UIDGenericElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void UIDGenericElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    // A plain data value has no compound modifier: each byte is written
    // through its own modifier, with the controller's command manager.
    CTorvoController* controller = dynamic_cast<CTorvoController*>(GetController());
    if (!controller || !kel4::DbObjectId::IsUID(m_Value))
        return;
    const kel4::DbObjectId id(m_Value);
    RunRowWrite(this, [&]() {
        pkf::fwk::ApplicationComplexCommandMaker command(controller->GetCommandManager(), "Set UID");
        const DataAccessor bytes = GetByteArrayDataAccessor();
        // The smaller count bounds both sides: an array of 4 members gets bytes 0 to 3, and a
        // longer array keeps its members past kSize untouched.
        const int count = std::min(bytes.GetNbMembers(), static_cast<int>(kel4::DbObjectId::kSize));
        bool wrote = false;
        for (int index = 0; index < count; ++index) {
            torvo::datamodel::CSimpleValue value;
            value.SetUInt8Value(id.GetByte(index));
            // The write stands left of || so that it runs for each byte; the other way round, the
            // first success would skip the rest.
            wrote = WriteDataValue(this, bytes.GetMemberAt(index), value, true) || wrote;
        }
        return wrote;
    });
    UpdateData();
}

std::string UIDGenericElement::BuildStringFromTarget()
{
    if (!m_data.IsValid())
        return std::string();
    const DataAccessor array = GetByteArrayDataAccessor();
    std::vector<std::uint8_t> bytes;
    const int count = array.GetNbMembers();
    for (int index = 0; index < count; ++index)
        bytes.push_back(array.GetMemberAt(index).GetValue().GetUInt8Value());
    return torvo::valueeditor::UIDTextFromBytes(bytes);
}

DataAccessor UIDGenericElement::GetByteArrayDataAccessor()
{
    return m_data.GetMemberAt(0).GetMemberAt(0);
}
