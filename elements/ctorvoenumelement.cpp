// CTorvoEnumElement: an enumeration port as a choice list, picks written as node overrides.
#include "ctorvoenumelement.h"

#include "choicelisthelpers.h"
#include "ctorvocontroller.h"

#include <map>

// Presents an enumeration port as a list of choices whose working value is the key in decimal
// text, not the choice's name. Connecting loads the choices and the current key. A pick is parsed
// back to an int32 and added as a node override, and the row is then read again from the port.
CTorvoEnumElement::CTorvoEnumElement() = default;
CTorvoEnumElement::CTorvoEnumElement(const CTorvoEnumElement& other) = default;
CTorvoEnumElement& CTorvoEnumElement::operator=(const CTorvoEnumElement& other) = default;
CTorvoEnumElement::~CTorvoEnumElement() = default;

const char* CTorvoEnumElement::GetType()
{
    return "torvo.kelbase.enum";
}

void CTorvoEnumElement::Connect()
{
    CSimpleDataElement::Connect();
    if (m_port.IsValid()) {
        std::map<int, std::string> definition;
        m_port.GetEnumDefinition(definition);
        torvo::valueeditor::SetEnumChoices(*this, definition);
    }
    m_Value = BuildStringFromTarget();
}

// Reloads only the key, so a changed enum definition shows up after the next Connect.
void CTorvoEnumElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void CTorvoEnumElement::RemoveValueOverride()
{
    CTorvoBaseElement::RemoveValueOverride(GetController());
}

void CTorvoEnumElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    CTorvoController* controller = GetTorvoController(this);
    if (!controller)
        return;
    torvo::datamodel::CSimpleValue value;
    value.SetFromStringRepresentation(m_Value, torvo::datamodel::CSimpleValue::eInt32);
    // Text that does not parse as an int32 ends here, with no override added and no re-read of the
    // port.
    if (!value.IsValid())
        return;
    RunRowWrite(this, [&]() {
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        return modifier.AddNodeOverrideValue(m_port, value, controller->GetCommandManager());
    });
    UpdateData();
}

std::string CTorvoEnumElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    // A port holding key 2 yields "2", the same form InternalValueChanged parses, so reading and
    // writing agree.
    return torvo::valueeditor::EnumKeyTextOf(m_port.GetValue());
}
