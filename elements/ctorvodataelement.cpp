// CTorvoDataElement: reading a port's value as text and writing an entry back.
#include "ctorvodataelement.h"

#include "choicelisthelpers.h"
#include "ctorvocontroller.h"
#include "ctorvovalueentry.h"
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
    // The entry is read as the type the port holds now; never converted. A
    // relative edit gives each item of a selection its own result, so every
    // item is checked before any is written.
    const CTorvoValueEntry entry(m_Value);
    std::string reason;
    const auto valueOfEntry = [&](std::string* why) {
        const torvo::datamodel::CSimpleValue current = m_port.GetValue();
        return entry.Evaluate(current.GetType(), current, why);
    };
    if (!RunRowCheck(this, [&]() { return valueOfEntry(&reason).IsValid(); })) {
        RefuseEntry(reason);
        return;
    }
    const std::string verb = entry.GetCommandVerb(m_port.GetValue().GetType());
    RunRowWrite(this, [&]() {
        const torvo::datamodel::CSimpleValue value = valueOfEntry(nullptr);
        if (!value.IsValid())
            return false;
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        return modifier.SetPortValue(m_port, value, controller->GetCommandManager());
    }, verb.c_str());
    UpdateData();
}

std::string CTorvoDataElement::PreviewEntry(const std::string& entry)
{
    return PreviewOfEntry(this, entry, m_port.GetValue());
}

std::string CTorvoDataElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    return torvo::valueeditor::ValueText(m_port.GetValue());
}
