// The rows an inspector shows for a node, as a plain tree read from the graph.
#include "cbenchrowplan.h"

#include "cgraph.h"

#include <map>

using namespace torvo::datamodel;

// Walks the ports of a node depth first and turns them into a tree of items, counting as it goes.
// The constructor makes the root group, which counts as a group itself, and hands each top port to
// AddPort. AddPort drops the port, passes it to AddLeaf for one row, or builds a container and
// calls itself for the children.
CBenchRowPlan::CBenchRowPlan(const NodeAccessor& node)
{
    m_root.m_Type = sItem::eGroup;
    m_root.m_Label = node.GetName();
    ++m_groups;
    PortDescriptorIterator ports = node.HasAlternatePorts() ? node.GetAlternatePorts() : node.GetPorts();
    for (; !ports.IsDone(); ports.Next())
        AddPort(ports.Get(), m_root);
}

std::string CBenchRowPlan::Label(const std::string& name)
{
    return name.compare(0, 2, "m_") == 0 ? name.substr(2) : name;
}

void CBenchRowPlan::AddPort(const PortDescriptorAccessor& port, sItem& parent)
{
    if (port.TestPortState(true, true, nullptr))
        return;
    const int kind = port.GetKind();
    if (kind == 0 || kind == 5)
        return;
    const std::string key = port.GetType().GetTypeAsString(false);
    std::map<int, std::string> choices;
    port.GetEnumDefinition(choices);
    // Checked before the child ports are read: a bool, text, asset reference or enum port becomes
    // one row whatever its kind.
    const bool leaf = key == BuiltinTypes::gBool || key == BuiltinTypes::gText || key == BuiltinTypes::gAssetRef ||
                      !choices.empty() || kind == 1;
    if (leaf) {
        AddLeaf(port, Label(port.GetName()), parent);
        return;
    }

    PortDescriptorIterator children = port.GetChildPorts();
    bool singleLine = kind == 3;
    // One child of another kind ends the loop and makes the container a group. With no children
    // the loop never runs and a kind 3 port stays a line.
    for (; singleLine && !children.IsDone(); children.Next())
        singleLine = TypeDescriptorAccessor(children.Get()).GetKind() == 1;
    sItem container;
    container.m_Type = singleLine ? sItem::eLine : sItem::eGroup;
    container.m_Label = Label(port.GetName());
    ++(singleLine ? m_lines : m_groups);
    if (kind == 4) {
        sItem size;
        size.m_Type = sItem::eEdit;
        size.m_Label = "ArraySize";
        size.m_Text = std::to_string(port.GetArraySize());
        container.m_Children.push_back(size);
        ++m_rows;
    }
    // The check above may have left the iterator partway or at its end, so it must restart.
    for (children.Restart(); !children.IsDone(); children.Next())
        AddPort(children.Get(), container);
    parent.m_Children.push_back(std::move(container));
}

void CBenchRowPlan::AddLeaf(const PortDescriptorAccessor& port, const std::string& label, sItem& parent)
{
    sItem row;
    row.m_Label = label;
    const CSimpleValue value = port.GetValue();
    std::map<int, std::string> choices;
    port.GetEnumDefinition(choices);
    if (port.GetType().GetTypeAsString(false) == BuiltinTypes::gBool) {
        row.m_Type = sItem::eCheck;
        row.m_bChecked = value.GetBoolValue();
    } else if (!choices.empty()) {
        row.m_Type = sItem::eCombo;
        for (const auto& choice : choices) {
            // The size before the push is the index of this choice: with keys 0, 5, 9 and value 5,
            // m_Current becomes 1. A value without a key leaves -1.
            if (choice.first == value.GetInt32Value())
                row.m_Current = static_cast<int>(row.m_Choices.size());
            row.m_Choices.push_back(choice.second);
        }
    } else {
        row.m_Type = sItem::eEdit;
        row.m_Text = value.GetStringRepresentation(-1);
    }
    parent.m_Children.push_back(std::move(row));
    ++m_rows;
}
