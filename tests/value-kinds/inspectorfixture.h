// Test fixture: a graph loaded from a JSON file, a real undo stack and an inspector view with its controller.
#pragma once

#include "cgraph.h"
#include "cinspectorview.h"
#include "cqtinspectorview.h"
#include "ctorvocontroller.h"
#include "cundostackcommandmanager.h"

#include <QString>
#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

class CInspectorDataElement;
class CInspectorDataWidget;
class CQTEnumDataWidget;

// One node of a view's tree, with its label path ("Shapes/quality").
struct ViewItem {
    std::string path;
    CInspectorView::sInspectorElement* item = nullptr;
    CInspectorDataElement* element = nullptr; // rows only
    CInspectorDataWidget* widget = nullptr;   // rows only
};

// The text of a file under tests/value-kinds.
std::string ReadFixtureFile(const std::string& name);

// Depth-first list of every group, container and row of view.
std::vector<ViewItem> ListView(const CInspectorView& view);
// The row with that label path, or a ViewItem without item.
ViewItem FindRow(const CInspectorView& view, const std::string& path);
// The tree as text: rows by label, "group:label{...}", "line:label{...}".
std::string DescribeView(const CInspectorView& view);

// What a row shows: "true"/"false" for a check box, else the value text.
std::string ShownValue(CInspectorDataElement* element);
// The choices of an enumeration element as "key=label".
std::vector<std::string> ShownChoices(CInspectorDataElement* element);

// Opens the popup of widget with a mouse press and clicks the first item
// whose text is label. Answers false when the popup or the item is missing.
bool PickChoice(CQTEnumDataWidget* widget, const QString& label);
// Opens the popup with a mouse press, types text (into the filter field of a
// searchable popup, else into the list as key presses) and presses Return.
bool PickChoiceByKeys(CQTEnumDataWidget* widget, const QString& text);
// Opens the popup, moves down steps rows from the current choice and presses Return.
bool PickChoiceByArrows(CQTEnumDataWidget* widget, int steps);

class InspectorFixture {
public:
    // Loads tests/value-kinds/<file>; the graph is null when it is refused.
    explicit InspectorFixture(const std::string& file = "valuekinds.json");
    ~InspectorFixture();

    torvo::datamodel::CompoundAccessor Compound(const std::string& name = "Main") const;
    torvo::datamodel::NodeAccessor Node(const std::string& name) const;
    torvo::datamodel::PortDescriptorAccessor Port(const std::string& node, const std::string& port) const;
    // A sub-port by a path of names ("asset/m_objectId/m_bytes").
    torvo::datamodel::PortDescriptorAccessor SubPort(const torvo::datamodel::PortDescriptorAccessor& port,
                                                     const std::string& name) const;
    torvo::datamodel::DataAccessor Value(const std::string& name) const;
    // A modifier of the compound, for edits made outside the inspector.
    torvo::datamodel::CompoundModifierAccessor Modifier(const std::string& compound = "Main") const;

    // SetTarget with the fixture's command manager, then FillInspectorView.
    void Show(const torvo::datamodel::UnspecifiedAccessor& target);
    ViewItem Row(const std::string& path) const { return FindRow(view, path); }

    std::unique_ptr<torvo::datamodel::CGraph> graph;
    std::string loadError;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager{&stack};
    CQTInspectorView view;
    CTorvoController controller;
};
