// DictionaryElement: the entry name of a set/get data node, picked from the global dictionary.
#include "dictionaryelement.h"

#include "choicelisthelpers.h"
#include "ctorvocontroller.h"

using torvo::datamodel::PortDescriptorAccessor;
using torvo::valueeditor::AccessorOver;

// Offers the entry names of the global blackboard dictionary as choices for a port that holds a
// string. Connecting reads the port's text and rebuilds the list; a refresh re-reads the text
// alone, so dictionary changes appear with the next connect. A pick is written as a plain string
// through a compound modifier, and the row is then read back from the port.
DictionaryElement::DictionaryElement()
{
    CreateEnum();
}

DictionaryElement::DictionaryElement(const DictionaryElement& other) = default;
DictionaryElement& DictionaryElement::operator=(const DictionaryElement& other) = default;
DictionaryElement::~DictionaryElement() = default;

const char* DictionaryElement::GetType()
{
    return "torvo.dictionary.data";
}

void DictionaryElement::Connect()
{
    CSimpleDataElement::Connect();
    m_Value = BuildStringFromTarget();
    // A fresh list on every connect, so that connecting again never doubles it.
    CreateEnum();
    const auto port = AccessorOver<PortDescriptorAccessor>(m_target);
    const torvo::datamodel::DictionaryAccessor dictionary
        = torvo::datamodel::GetGlobalBlackboardDictionary(port.GetTypeItem().GetItemLibrary(), false);
    // Without a dictionary the list stays empty, but m_Value, read above, still holds the port's
    // text.
    if (!dictionary.IsValid())
        return;
    for (torvo::datamodel::DictionaryEntryIterator it = dictionary.GetEntries(); !it.IsDone(); it.Next()) {
        if (!it.Get().IsValid())
            continue;
        const std::string name = it.Get().GetName();
        // The name is passed for both arguments, so the picked text is the very string
        // InternalValueChanged writes and no key needs translating.
        AddEnum(name, name);
    }
}

void DictionaryElement::Disconnect()
{
    CSimpleDataElement::Disconnect();
    ClearEnum();
}

void DictionaryElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void DictionaryElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    CTorvoController* controller = dynamic_cast<CTorvoController*>(GetController());
    if (!controller)
        return;
    // A target that is not a port ends here, before a modifier is made and without a refresh.
    if (!AccessorOver<PortDescriptorAccessor>(m_target).IsValid())
        return;
    torvo::datamodel::CSimpleValue value;
    value.SetStringValue(m_Value);
    RunRowWrite(this, [&]() {
        // The compound modifier over the UI controller's context, so that the
        // write guard is asked first.
        auto modifier = AccessorOver<torvo::datamodel::CompoundModifierAccessor>(controller->GetModifier());
        modifier.Initialize();
        // The port accessor is built from m_target inside the callback, so each run uses the
        // target as it is then.
        return modifier.SetPortValue(AccessorOver<PortDescriptorAccessor>(m_target), value,
                                     controller->GetCommandManager());
    });
    UpdateData();
}

std::string DictionaryElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    const auto port = AccessorOver<PortDescriptorAccessor>(m_target);
    // A valid m_target is not taken as proof of a port, so the accessor is tested too before its
    // value is read.
    if (!port.IsValid())
        return std::string();
    return port.GetValue().GetStringValue();
}
