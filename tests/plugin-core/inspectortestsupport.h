// Test fixtures of the plug-in: a graph from JSON, a real view, undo stack and a counting controller.
#pragma once

#include "cgraph.h"
#include "cgraphfile.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"
#include "ctorvocontroller.h"
#include "cundostackcommandmanager.h"
#include "torvodatamodel.h"

#include <QUndoStack>

#include <memory>
#include <string>

namespace torvotest {

// Ids used by the documents that MakeDocument builds.
extern const char* const kCompoundId;
extern const char* const kOtherCompoundId;
// Keys of the types that QualityAndListTypes defines.
extern const char* const kQualityType;
extern const char* const kFloatListType;

// Type definitions for MakeDocument: an enumeration "Quality" (0 Low, 2 High)
// and a dynamic array "FloatList" of floats with listSize elements.
std::string QualityAndListTypes(int listSize);
// Port definitions (a JSON array body) of the four rows that show or lack the
// override mark: "flag" (bool, overridden), "plainFlag" (bool), "gain" (0.5,
// overridden with 0.75) and "plainGain" (0.25).
std::string OverrideMarkPorts();

// A graph document with one library "Test": the given type definitions (a
// JSON array body, may be empty), a compound "Main" (kCompoundId) with the
// given nodes and connections (JSON array bodies), an empty compound "Other"
// (kOtherCompoundId), the given plain data values (a JSON array body), a
// dictionary ["Speed", "Health"] and the given assets.
std::string MakeDocument(const std::string& types, const std::string& nodes, const std::string& connections = "",
                         const std::string& assets = "", const std::string& values = "");

// Loads a document; fails the current test (and answers null) if it is refused.
std::unique_ptr<torvo::datamodel::CGraph> LoadGraph(const std::string& json);

// A CTorvoController that counts its fills.
class CountingController : public CTorvoController {
public:
    void FillInspectorView() override;
    int m_Fills = 0;
};

// A view that counts its layouts (every fill makes one).
class CountingView : public CQTInspectorView {
public:
    void RecomputeLayout() override;
    int m_Layouts = 0;
};

// A controller bound to a view over a graph, with a real undo stack.
// Members are declared so that the view goes first and the graph last.
struct InspectorFixture {
    explicit InspectorFixture(const std::string& json);
    ~InspectorFixture();

    torvo::datamodel::CompoundAccessor Main() const;
    torvo::datamodel::NodeAccessor Node(const std::string& name) const;
    // A top-level port by name, or a sub-port by path ("offset/m_x").
    torvo::datamodel::PortDescriptorAccessor Port(const std::string& node, const std::string& path) const;
    // A modifier over the compound, without the inspector's guard.
    torvo::datamodel::CompoundModifierAccessor Modifier() const;
    // SetTarget with the fixture's manager, then FillInspectorView.
    void Show(const torvo::datamodel::UnspecifiedAccessor& target);
    // Show, with the view of that size on screen: false when it is not exposed.
    bool ShowOnScreen(const torvo::datamodel::UnspecifiedAccessor& target, int width, int height);
    // The framework's delivery of the dirty queue.
    static void Deliver();

    std::unique_ptr<torvo::datamodel::CGraph> m_graph;
    QUndoStack m_stack;
    pkf::fwk::CUndoStackCommandManager m_manager{&m_stack};
    CountingController m_controller;
    CountingView m_view;
};

// The view's tree as text, one line per group, line container or row,
// indented by two spaces per level:
//   group "label"
//   line "label"
//   row "label" <element type>/<widget type>[ disabled][ read-only]
std::string DumpTree(const CInspectorView& view);

// The row with that label path ("Mixer/offset/x") or null.
CInspectorView::sInspectorHolder* FindRow(const CInspectorView& view, const std::string& path);

// Types text into a value field as a user would: a press on the field opens
// its editor, Ctrl+A selects the old text, the keys replace it, Enter commits.
// Answers false (and fails the test) when no editor opened.
bool TypeInto(CQTSimpleDataWidget* field, const std::string& text);

} // namespace torvotest
