// CTorvoDataElement: reading a port's value as text and writing an entry back.
#include "ctorvodataelement.h"

#include "choicelisthelpers.h"
#include "ctorvocontroller.h"
#include "entryrefusal.h"

// Moves a port's value between the data model and an editable line of text. Reading turns the
// port's current value into m_Value; an accepted entry is parsed, written through a compound
// modifier and then read back. The port decides what is shown: text and override flag are both
// recomputed from it on connect and on refresh.
CTorvoDataElement::CTorvoDataElement() = default;
CTorvoDataElement::CTorvoDataElement(const CTorvoDataElement& other) = default;
CTorvoDataElement& CTorvoDataElement::operator=(const CTorvoDataElement& other) = default;
CTorvoDataElement::~CTorvoDataElement() = default;

const char* CTorvoDataElement::GetType()
{
    return "torvo.kelbase.data";
}

void CTorvoDataElement::Connect()
{
    CSimpleDataElement::Connect();
    ComputeValueOverride();
    m_Value = BuildStringFromTarget();
}

void CTorvoDataElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    ComputeValueOverride();
    CInspectorDataElement::UpdateData();
}

void CTorvoDataElement::RemoveValueOverride()
{
    CTorvoBaseElement::RemoveValueOverride(GetController());
}

void CTorvoDataElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    CTorvoController* controller = GetTorvoController(this);
    if (!controller)
        return;
    // The entry is parsed as the type the port holds now; never converted.
    const int type = m_port.GetValue().GetType();
    torvo::datamodel::CSimpleValue value;
    // Parsing against the held type decides what counts as an entry: on an int32 port, "2.5" is
    // refused as "not a whole number" and the port is left alone.
    value.SetFromStringRepresentation(m_Value, type);
    if (!value.IsValid()) {
        RefuseEntry(torvo::valueeditor::EntryRefusalReason(m_Value, type));
        return;
    }
    RunRowWrite(this, [&]() {
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        return modifier.SetPortValue(m_port, value, controller->GetCommandManager());
    });
    // Runs whether or not the write succeeded, so the row shows what the port holds now.
    UpdateData();
}

std::string CTorvoDataElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    return torvo::valueeditor::ValueText(m_port.GetValue());
}
