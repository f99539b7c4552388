// CTorvoRowModel: a row's kind, text, override, writes and removal, from its element and binding.
#include "ctorvorowmodel.h"

#include "cbooldataelement.h"
#include "cenumdataelement.h"
#include "choicelisthelpers.h"
#include "cinspectorcontroller.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cinspectorelementcall.h"
#include "citemlibrarybaseelement.h"
#include "csimpledataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvocontroller.h"
#include "ctorvodynarrayelement.h"
#include "ctorvorowdescription.h"
#include "ctorvorowreset.h"
#include "ctorvonestedelement.h"
#include "icommandmanager.h"
#include "itorvorowbinding.h"

#include <QWidget>

#include <map>

using torvo::datamodel::CSimpleValue;
using torvo::datamodel::DataAccessor;
using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::TypeAccessor;
using torvo::datamodel::UnspecifiedAccessor;
using torvo::valueeditor::AccessorOver;

namespace {

// The value's text, with the name of an enumeration's choice before its key.
std::string DescribeValue(const PortDescriptorAccessor& port, const CSimpleValue& value)
{
    const std::string text = torvo::valueeditor::ValueText(value);
    std::map<int, std::string> definition;
    port.GetEnumDefinition(definition);
    // The lookup runs for a value of any type, but its result counts only for an int32 value,
    // which the next test checks. With 2 named "High" in the definition, an int32 value of 2 reads
    // "High (2)"; an int32 value with no entry falls through to its plain text.
    auto it = definition.find(value.GetInt32Value());
    if (value.GetType() == CSimpleValue::eInt32 && it != definition.end())
        return it->second + " (" + text + ")";
    // Quotes keep an empty string visible: it reads "" instead of leaving nothing after the colon
    // in the override text.
    if (value.GetType() == CSimpleValue::eString)
        return "\"" + text + "\"";
    return text;
}

// Removes the overrides of the leaf ports at or below port, depth first;
// false once one is refused.
bool RemoveLeafOverrides(torvo::datamodel::CompoundModifierAccessor& modifier, const PortDescriptorAccessor& port,
                         pkf::fwk::ICommandManager* manager, int depth)
{
    // Types cannot nest without end, but a guard costs nothing.
    if (depth > 32)
        return true;
    torvo::datamodel::PortDescriptorIterator parts = port.GetChildPorts();
    // A port without child ports is a leaf. One that carries no override of its own counts as
    // done, so false from here means that the modifier turned a removal down, not that there was
    // nothing to remove.
    if (parts.IsDone())
        return !port.HasNodeOverrideValue(false) || modifier.RemoveNodeOverrideValue(port, manager);
    for (; !parts.IsDone(); parts.Next()) {
        // The first refusal ends the walk. Removals made before it are not taken back here; they
        // stay part of the command the caller has open.
        if (!RemoveLeafOverrides(modifier, parts.Get(), manager, depth + 1))
            return false;
    }
    return true;
}

// The port as the history names it, as the data model's own steps do: the
// node and the port's labels down to it ("Mixer.material.roughness").
std::string HistoryLabel(const PortDescriptorAccessor& port)
{
    // Drops a leading "m_", so "m_roughness" reads "roughness". A name shorter than two characters
    // fails the comparison and stays as it is.
    const auto label = [](const std::string& name) { return name.compare(0, 2, "m_") == 0 ? name.substr(2) : name; };
    std::string path;
    // Climbs from the port to its topmost parent and puts each name in front: ".roughness" first,
    // then ".material.roughness". The leading dot that remains joins the path to the node's name
    // below.
    for (PortDescriptorAccessor at = port; at.IsValid(); at = at.GetParentPort())
        path = "." + label(at.GetName()) + path;
    return label(port.GetNode().GetName()) + path;
}

CTorvoController* TorvoControllerOf(CInspectorDataElement* element)
{
    // Null for a null element as well as for a controller of another kind, so callers need one
    // test for "not bound to the graph".
    return element ? dynamic_cast<CTorvoController*>(element->GetController()) : nullptr;
}

bool Refuse(std::string* why, const std::string& text)
{
    // Always returns false, so a bool caller can give its reason and refuse in one return
    // statement; why may be null when nobody wants the reason.
    if (why)
        *why = text;
    return false;
}

// The key of the choice named text (its key or its label); empty when none.
bool FindChoiceKey(const CEnumDataElement& choices, const std::string& text, std::string* key)
{
    // Labels are compared only when FindEnum finds nothing, so its match wins over a label with
    // the same text. Among equal labels the first one is taken, because the loop stops once index
    // is set. key is left untouched when nothing matches.
    int index = choices.FindEnum(text);
    for (int i = 0; index < 0 && i < choices.GetEnumCount(); ++i) {
        if (choices.GetEnumLabel(i) == text)
            index = i;
    }
    if (index < 0)
        return false;
    *key = choices.GetEnumValue(index);
    return true;
}

std::string ChoiceList(const CEnumDataElement& choices)
{
    std::string list;
    // The separator goes before each label except the first, giving "Low, High" with no trailing
    // comma.
    for (int i = 0; i < choices.GetEnumCount(); ++i)
        list += (i ? ", " : "") + choices.GetEnumLabel(i);
    return list.empty() ? "none" : list;
}

} // namespace

// The element may be null, and the methods below allow for that. The binding is taken from a
// reference and is used without a null test.
CTorvoRowModel::CTorvoRowModel(CInspectorDataElement* element)
    : m_pElement(element)
    , m_pBinding(&ITorvoRowBinding::For(element))
{
}

CTorvoRowModel::eKind CTorvoRowModel::GetKind() const
{
    if (!m_pElement)
        return eNoValue;
    // The specific classes are tested before CSimpleDataElement, so an element that matches both
    // keeps its specific kind and does not end up as plain text or a number.
    if (dynamic_cast<CTorvoInspectorElement*>(m_pElement))
        return eNested;
    if (dynamic_cast<CBoolDataElement*>(m_pElement))
        return eCheck;
    if (dynamic_cast<CEnumDataElement*>(m_pElement))
        return eChoice;
    if (dynamic_cast<CTorvoDynArrayElement*>(m_pElement))
        return eCount;
    if (!dynamic_cast<CSimpleDataElement*>(m_pElement))
        return eNoValue;
    // Text rows hold string values; every other simple row a number.
    const UnspecifiedAccessor target = GetTarget();
    const PortDescriptorAccessor port = AccessorOver<PortDescriptorAccessor>(target);
    // The target is read as a port first and as a data value only when it is no valid port. The
    // type of the current value then decides, so anything but a string is an eValue row.
    const CSimpleValue value
        = port.IsValid() ? port.GetValue() : AccessorOver<torvo::datamodel::DataAccessor>(target).GetValue();
    return value.GetType() == CSimpleValue::eString ? eText : eValue;
}

UnspecifiedAccessor CTorvoRowModel::GetTarget() const
{
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(m_pElement);
    return bound ? bound->GetTarget() : UnspecifiedAccessor();
}

PortDescriptorAccessor CTorvoRowModel::PortOf(CInspectorDataElement* element)
{
    // The size of a dynamic array is not a value that a node overrides.
    if (!element || dynamic_cast<CTorvoDynArrayElement*>(element))
        return PortDescriptorAccessor();
    // Returned as the element holds it, valid or not, so callers test the port themselves.
    // Elements that are not port elements can still stand on a port through their target, which
    // the lines below handle.
    if (auto* portElement = dynamic_cast<CTorvoBaseElement*>(element))
        return portElement->GetPort();
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    if (!bound || !bound->GetTarget().IsValidContext())
        return PortDescriptorAccessor();
    return PortDescriptorAccessor(bound->GetTarget());
}

bool CTorvoRowModel::IsPortOverridden(const PortDescriptorAccessor& port)
{
    if (!port.IsValid())
        return false;
    // Starts true so that a port needing no check goes straight to the override test;
    // CheckOverride can clear it. Passing true below includes sub-ports, so a structure counts as
    // overridden when just one of its parts is.
    bool goOn = true;
    if (port.NeedsOverrideCheck())
        port.CheckOverride(goOn);
    return goOn && port.HasNodeOverrideValue(true);
}

std::string CTorvoRowModel::GetShownText() const
{
    if (auto* boolean = dynamic_cast<CBoolDataElement*>(m_pElement))
        return boolean->GetValue() ? "true" : "false";
    if (auto* choice = dynamic_cast<CEnumDataElement*>(m_pElement))
        return choice->GetDisplayString();
    if (auto* simple = dynamic_cast<CSimpleDataElement*>(m_pElement))
        return simple->GetValueString();
    return std::string();
}

std::string CTorvoRowModel::GetShownKey() const
{
    auto* choice = dynamic_cast<CEnumDataElement*>(m_pElement);
    return choice ? choice->GetValueString() : std::string();
}

bool CTorvoRowModel::IsMixed() const
{
    return m_pBinding->IsMixed(m_pElement);
}

std::vector<std::string> CTorvoRowModel::GetMixedValues() const
{
    return m_pBinding->GetMixedValues(m_pElement);
}

int CTorvoRowModel::GetItemCount() const
{
    return m_pBinding->GetItemCount(m_pElement);
}

int CTorvoRowModel::GetOverrideCount() const
{
    return m_pBinding->GetOverrideCount(m_pElement);
}

bool CTorvoRowModel::IsOverridden() const
{
    // The count comes from the binding, so the same test serves a single target and a selection:
    // one changed item among several is enough.
    return GetOverrideCount() > 0;
}

std::string CTorvoRowModel::DescribeOverride() const
{
    const int overrides = GetOverrideCount();
    if (overrides == 0)
        return std::string();
    const std::string items = m_pBinding->GetItemsLabel();
    // A non-empty items label marks a selection, which gets a count instead of values. With 2
    // overrides and a label such as "5 nodes" the text starts "Changed on 2 of 5 nodes".
    if (!items.empty()) {
        return "Changed on " + std::to_string(overrides) + " of " + items
            + (CanRemoveOverride() ? "\nPress the mark to remove the changes." : "\nRead-only here.");
    }
    const PortDescriptorAccessor port = PortOf(m_pElement);
    std::string text = "Changed on this node";
    const CSimpleValue value = port.GetValue();
    // A port with no valid value of its own, such as a composite one, has nothing to print, so the
    // text only says that the change lies in its parts.
    if (value.IsValid()) {
        text += ": " + DescribeValue(port, value);
        const CSimpleValue own = port.GetOwnValue();
        if (own.IsValid())
            text += "\nWithout the change: " + DescribeValue(port, own);
    } else {
        text += " (in its parts)";
    }
    // CanRemoveOverride includes CanWrite, so a row disabled by a locked port also reads
    // "Read-only here."
    text += CanRemoveOverride() ? "\nPress the mark to remove the change." : "\nRead-only here.";
    return text;
}

std::string CTorvoRowModel::GetOwnValueText() const
{
    return torvo::valueeditor::ValueText(PortOf(m_pElement).GetOwnValue());
}

TypeAccessor CTorvoRowModel::GetDataType() const
{
    auto* portElement = dynamic_cast<CTorvoBaseElement*>(m_pElement);
    // The port's type comes first. Without a valid port the target is tried as a data value, and
    // the context test comes before any accessor is made over it.
    if (portElement && portElement->GetPort().IsValid())
        return portElement->GetPort().GetType();
    const UnspecifiedAccessor target = GetTarget();
    if (!target.IsValidContext())
        return TypeAccessor();
    const DataAccessor data = AccessorOver<DataAccessor>(target);
    return data.IsValid() ? data.GetDataType() : TypeAccessor();
}

std::string CTorvoRowModel::GetTypeText() const
{
    // A count says what it counts rather than the array's type.
    const TypeAccessor type = GetKind() == eCount ? TypeAccessor() : GetDataType();
    if (type.IsValid()) {
        const std::string name = type.GetTypeAsString(true);
        // An unnamed type falls through to the words for the row's kind. A count row always gets
        // there, since its type was left empty above.
        if (!name.empty())
            return name;
    }
    switch (GetKind()) {
    case eCheck:
        return "on or off";
    case eCount:
        return "number of elements";
    case eChoice:
        return "choice";
    case eText:
        return "text";
    case eValue:
        return "value";
    default:
        return std::string();
    }
}

bool CTorvoRowModel::IsPortBound() const
{
    return dynamic_cast<CTorvoBaseElement*>(m_pElement) != nullptr;
}

PortDescriptorAccessor CTorvoRowModel::GetSource() const
{
    auto* portElement = dynamic_cast<CTorvoBaseElement*>(m_pElement);
    return portElement ? portElement->GetPort().GetSource() : PortDescriptorAccessor();
}

std::string CTorvoRowModel::GetSourceText() const
{
    return GetSource().GetPath();
}

bool CTorvoRowModel::IsOutput() const
{
    auto* portElement = dynamic_cast<CTorvoBaseElement*>(m_pElement);
    // Validity is tested before the direction, so a port that is not valid is never reported as an
    // output merely because it is not an input.
    return portElement && portElement->GetPort().IsValid() && !portElement->GetPort().IsInput();
}

std::string CTorvoRowModel::GetFlowText() const
{
    const std::string source = GetSourceText();
    // The source is asked first, so "Driven by" wins whenever there is one; "Output of the node"
    // is left for output ports without a source.
    if (!source.empty())
        return "Driven by " + source;
    return IsOutput() ? "Output of the node" : std::string();
}

std::string CTorvoRowModel::GetDescription() const
{
    return CTorvoRowDescription::Description(m_pElement);
}

std::string CTorvoRowModel::GetAboutText() const
{
    const std::string flow = GetFlowText();
    const std::string about = CTorvoRowDescription::About(m_pElement);
    // With one part empty, joining them yields the other part alone, without a stray line break;
    // with both empty the result is empty.
    if (flow.empty() || about.empty())
        return flow + about;
    return flow + "\n" + about;
}

bool CTorvoRowModel::CanWrite(std::string* whyNot) const
{
    // The tests run in a fixed order and whyNot gets the first reason that applies: a row that is
    // both disabled and read-only reports the disabled state. Later tests use the element freely,
    // because a null element ends here with no widget.
    CInspectorDataWidget* widget = m_pElement ? m_pElement->GetDataControl() : nullptr;
    if (!widget)
        return Refuse(whyNot, "the row has no value");
    // A locked port's row is disabled (the compound controller keeps it so).
    if (QWidget* control = widget->GetQWidget(); control && !control->isEnabled())
        return Refuse(whyNot, "the row is disabled (its port is locked)");
    if (m_pElement->IsReadOnly())
        return Refuse(whyNot, "the row is read-only");
    if (!TorvoControllerOf(m_pElement))
        return Refuse(whyNot, "the row is not bound to the graph");
    const eKind kind = GetKind();
    // These two kinds are refused here, so Write's switch only meets kinds that take an entry, and
    // its default case covers values, counts and texts.
    if (kind == eNoValue || kind == eNested)
        return Refuse(whyNot, std::string("the row takes no typed value (") + widget->GetType() + ")");
    return true;
}

CTorvoRowModel::eWrite CTorvoRowModel::Write(const std::string& text, std::string* why)
{
    if (!CanWrite(why))
        return eRefused;
    // The text goes to the widget as given, except for a choice, where FindChoiceKey replaces it
    // with the key. A label is therefore accepted but never entered.
    std::string entry = text;
    switch (GetKind()) {
    case eCheck:
        if (text != "true" && text != "false") {
            Refuse(why, "a check box takes true or false, not \"" + text + "\"");
            return eRefused;
        }
        // A mixed check box shows one state although its items differ, so a matching text is still
        // entered there rather than answered as unchanged.
        if (!IsMixed() && GetShownText() == text)
            return eUnchanged;
        break;
    case eChoice: {
        const auto& choices = *dynamic_cast<CEnumDataElement*>(m_pElement);
        if (!FindChoiceKey(choices, text, &entry)) {
            Refuse(why, "no choice \"" + text + "\" (choices: " + ChoiceList(choices) + ")");
            return eRefused;
        }
        // Compared by key, because entry holds a key by now, even when the caller passed the
        // label.
        if (entry == GetShownKey())
            return eUnchanged;
        break;
    }
    default:
        // This compares text, not numbers: "0.50" on a row showing "0.5" is entered, while "0.5"
        // is answered as unchanged.
        if (GetShownText() == text)
            return eUnchanged;
        break;
    }
    // The write may refill the view: the element stays until this call ends.
    CInspectorElementCall call(m_pElement);
    if (!m_pElement->GetDataControl()->EnterValue(entry)) {
        Refuse(why, "the row did not take the entry");
        return eRefused;
    }
    auto* simple = dynamic_cast<CSimpleDataElement*>(m_pElement);
    // EnterValue returning true only means that the widget took the entry. Whether the row
    // accepted it is read from the element afterwards, which is why the element has to survive the
    // write.
    if (simple && simple->IsEntryRefused()) {
        const std::string& reason = simple->GetRefusalReason();
        Refuse(why, "\"" + text + "\" was not taken" + (reason.empty() ? std::string() : ": " + reason));
        return eNotTaken;
    }
    return eWritten;
}

bool CTorvoRowModel::CanRemoveOverride() const
{
    return IsOverridden() && CanWrite();
}

bool CTorvoRowModel::RemoveOverride()
{
    if (!CanRemoveOverride())
        return false;
    // Taken before anything is removed, because the last line checks this port again when the row
    // may already be gone.
    const PortDescriptorAccessor port = PortOf(m_pElement);
    auto* portElement = dynamic_cast<CTorvoBaseElement*>(m_pElement);
    if (portElement && port.GetChildPorts().IsDone()) {
        // The element's own removal, as a press on the mark of its widget.
        portElement->RemoveValueOverride();
        return !IsPortOverridden(port);
    }
    // A row over a composite value (an asset reference) holds its overrides
    // in its parts: all of them go, as one step.
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(m_pElement);
    if (!bound)
        return false;
    const auto removeParts = [this]() {
        // Made per item: in a selection each item's compound has its own modifier.
        auto modifier = MakeModifier();
        pkf::fwk::ICommandManager* manager = GetCommandManager();
        // Read inside the lambda rather than captured from port above, so each run works on the
        // port the element is bound to at that moment.
        const PortDescriptorAccessor target = PortOf(m_pElement);
        // Begin and end must stay paired. A refusal is kept in removed instead of returning early,
        // so the command is closed in that case too. Without a manager the removals run ungrouped.
        if (manager)
            manager->BeginComplexCommand("Remove override of " + HistoryLabel(target));
        const bool removed = RemoveLeafOverrides(modifier, target, manager, 0);
        if (manager)
            manager->EndComplexCommand();
        return removed;
    };
    CInspectorElementCall call(m_pElement);
    m_pBinding->WriteRow(m_pElement, *bound, removeParts, "Remove override of");
    // Success is judged by the port's state after the write, not by what removeParts returned, so
    // a removal that stopped halfway and left an override in a part yields false.
    return !IsPortOverridden(port);
}

bool CTorvoRowModel::CanResetToDefault() const
{
    // CanWrite comes first, so the value is compared with its default only for rows that could be
    // reset at all.
    return CanWrite() && CTorvoRowReset::Differs(*this);
}

bool CTorvoRowModel::ResetToDefault()
{
    return CTorvoRowReset::Reset(*this);
}

void CTorvoRowModel::Reset()
{
    if (m_pElement)
        m_pBinding->RefreshRow(m_pElement);
}

CInspectorController* CTorvoRowModel::GetNestedController() const
{
    auto* nested = dynamic_cast<CTorvoInspectorElement*>(m_pElement);
    return nested ? nested->GetInternalController() : nullptr;
}

CInspectorView* CTorvoRowModel::GetNestedView() const
{
    CInspectorController* nested = GetNestedController();
    // Null both for rows that are not nested and for a nested element that has no controller yet
    // to ask.
    return nested ? nested->GetView() : nullptr;
}

torvo::datamodel::CompoundModifierAccessor CTorvoRowModel::MakeModifier() const
{
    CTorvoController* controller = TorvoControllerOf(m_pElement);
    // Without a port controller an empty accessor goes back, not initialised. Otherwise each call
    // makes and initialises a new one from the controller's current modifier, so a caller should
    // not keep it across items of a selection.
    if (!controller)
        return torvo::datamodel::CompoundModifierAccessor();
    auto modifier = AccessorOver<torvo::datamodel::CompoundModifierAccessor>(controller->GetModifier());
    modifier.Initialize();
    return modifier;
}

pkf::fwk::ICommandManager* CTorvoRowModel::GetCommandManager() const
{
    CTorvoController* controller = TorvoControllerOf(m_pElement);
    // May be null, so callers test it before they open or close a command.
    return controller ? controller->GetCommandManager() : nullptr;
}
