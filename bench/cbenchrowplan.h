// The rows an inspector shows for a node, as a plain tree read from the graph.
#pragma once

#include "torvodatamodel.h"

#include <string>
#include <vector>

// Mirrors the decisions of the port builder (which ports are shown, as a
// row, a group, a single-line container or a dynamic array with its
// "ArraySize" row, and which control each row gets) so that the bare-Qt
// baseline builds exactly the rows the inspector builds, with the same
// labels and values.
class CBenchRowPlan {
public:
    struct sItem {
        enum eType { eGroup, eLine, eCheck, eEdit, eCombo };
        eType m_Type = eGroup;
        std::string m_Label;
        std::string m_Text;                 // eEdit: the value text
        bool m_bChecked = false;            // eCheck
        std::vector<std::string> m_Choices; // eCombo, in key order
        int m_Current = -1;                 // eCombo: index of the value's key
        std::vector<sItem> m_Children;      // eGroup, eLine
    };

    // A group labelled with the node's name holding one item per shown port.
    explicit CBenchRowPlan(const torvo::datamodel::NodeAccessor& node);

    const sItem& GetRoot() const { return m_root; }
    int GetRowCount() const { return m_rows; }
    int GetGroupCount() const { return m_groups; }
    int GetLineCount() const { return m_lines; }

private:
    void AddPort(const torvo::datamodel::PortDescriptorAccessor& port, sItem& parent);
    void AddLeaf(const torvo::datamodel::PortDescriptorAccessor& port, const std::string& label, sItem& parent);
    static std::string Label(const std::string& name);

    sItem m_root;
    int m_rows = 0;
    int m_groups = 0;
    int m_lines = 0;
};
