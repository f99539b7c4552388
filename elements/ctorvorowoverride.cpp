// CTorvoRowOverride: the override test, its text and its removal for every port-bound row.
#include "ctorvorowoverride.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "citemlibrarybaseelement.h"
#include "ctorvobaseelement.h"
#include "ctorvocontroller.h"
#include "ctorvodynarrayelement.h"
#include "ctorvoselectioncontroller.h"
#include "icommandmanager.h"

#include <map>

using torvo::datamodel::CSimpleValue;
using torvo::datamodel::PortDescriptorAccessor;

namespace {

bool PortOverridden(const PortDescriptorAccessor& port)
{
    if (!port.IsValid())
        return false;
    bool goOn = true;
    if (port.NeedsOverrideCheck())
        port.CheckOverride(goOn);
    return goOn && port.HasNodeOverrideValue(true);
}

// The value's text, with the name of an enumeration's choice before its key.
std::string DescribeValue(const PortDescriptorAccessor& port, const CSimpleValue& value)
{
    const std::string text = torvo::valueeditor::ValueText(value);
    std::map<int, std::string> definition;
    port.GetEnumDefinition(definition);
    auto it = definition.find(value.GetInt32Value());
    if (value.GetType() == CSimpleValue::eInt32 && it != definition.end())
        return it->second + " (" + text + ")";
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
    if (parts.IsDone())
        return !port.HasNodeOverrideValue(false) || modifier.RemoveNodeOverrideValue(port, manager);
    for (; !parts.IsDone(); parts.Next()) {
        if (!RemoveLeafOverrides(modifier, parts.Get(), manager, depth + 1))
            return false;
    }
    return true;
}

// The selection element's row belongs to, with several items; else null.
CTorvoSelectionController* SelectionOf(CInspectorDataElement* element)
{
    auto* selection = element ? dynamic_cast<CTorvoSelectionController*>(element->GetController()) : nullptr;
    return selection && selection->GetRowState(element) ? selection : nullptr;
}

} // namespace

PortDescriptorAccessor CTorvoRowOverride::PortOf(CInspectorDataElement* element)
{
    // The size of a dynamic array is not a value that a node overrides.
    if (!element || dynamic_cast<CTorvoDynArrayElement*>(element))
        return PortDescriptorAccessor();
    if (auto* portElement = dynamic_cast<CTorvoBaseElement*>(element))
        return portElement->GetPort();
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    if (!bound || !bound->GetTarget().IsValidContext())
        return PortDescriptorAccessor();
    return PortDescriptorAccessor(bound->GetTarget());
}

bool CTorvoRowOverride::IsPortOverridden(const PortDescriptorAccessor& port)
{
    return PortOverridden(port);
}

bool CTorvoRowOverride::IsOverridden(CInspectorDataElement* element)
{
    // A selection's row is overridden when any of its items is.
    if (CTorvoSelectionController* selection = SelectionOf(element))
        return selection->GetRowState(element)->m_iOverrides > 0;
    return PortOverridden(PortOf(element));
}

std::string CTorvoRowOverride::Describe(CInspectorDataElement* element)
{
    if (CTorvoSelectionController* selection = SelectionOf(element)) {
        const sSelectionRowState& state = *selection->GetRowState(element);
        if (state.m_iOverrides == 0)
            return std::string();
        const std::string label = selection->GetSelectionLabel();
        return "Changed on " + std::to_string(state.m_iOverrides) + " of " + label
            + (CanRemove(element) ? "\nPress the mark to remove the changes." : "\nRead-only here.");
    }
    const PortDescriptorAccessor port = PortOf(element);
    if (!PortOverridden(port))
        return std::string();
    std::string text = "Changed on this node";
    const CSimpleValue value = port.GetValue();
    if (value.IsValid()) {
        text += ": " + DescribeValue(port, value);
        const CSimpleValue own = port.GetOwnValue();
        if (own.IsValid())
            text += "\nWithout the change: " + DescribeValue(port, own);
    } else {
        text += " (in its parts)";
    }
    text += CanRemove(element) ? "\nPress the mark to remove the change." : "\nRead-only here.";
    return text;
}

bool CTorvoRowOverride::CanRemove(CInspectorDataElement* element)
{
    if (!element || element->IsReadOnly())
        return false;
    if (!dynamic_cast<CTorvoController*>(element->GetController()))
        return false;
    return IsOverridden(element);
}

bool CTorvoRowOverride::Remove(CInspectorDataElement* element)
{
    if (!CanRemove(element))
        return false;
    const PortDescriptorAccessor port = PortOf(element);
    auto* portElement = dynamic_cast<CTorvoBaseElement*>(element);
    if (portElement && port.GetChildPorts().IsDone()) {
        // The same removal as a press on the widget's own mark.
        portElement->RemoveValueOverride();
        return !PortOverridden(port);
    }
    // A row over a composite value (an asset reference) holds its overrides
    // in its parts: all of them go, as one step.
    auto* controller = static_cast<CTorvoController*>(element->GetController());
    pkf::fwk::ICommandManager* manager = controller->GetCommandManager();
    const auto removeParts = [&]() {
        // Made per item: in a selection each item's compound has its own modifier.
        auto modifier =
            torvo::valueeditor::AccessorOver<torvo::datamodel::CompoundModifierAccessor>(controller->GetModifier());
        modifier.Initialize();
        if (manager)
            manager->BeginComplexCommand("Remove override");
        const bool removed = RemoveLeafOverrides(modifier, PortOf(element), manager, 0);
        if (manager)
            manager->EndComplexCommand();
        return removed;
    };
    // In a selection the same removal runs on every item, as one step.
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    if (CTorvoSelectionController* selection = SelectionOf(element); selection && bound)
        selection->WriteRow(element, *bound, removeParts, "Remove override of");
    else
        removeParts();
    // element may be gone with a refill the graph's notifications asked for.
    return !PortOverridden(port);
}
