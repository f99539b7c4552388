// A selection of nodes in one inspector: fill, a refresh of mixed values, one edit written to every node.
#include "benchregistration.h"

#include "cbenchcontroller.h"
#include "cbenchfixtures.h"
#include "cbenchgraph.h"
#include "citemlibrarybaseelement.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"
#include "ctorvoselectioncontroller.h"
#include "cundostackcommandmanager.h"

#include <benchmark/benchmark.h>

#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

using torvo::datamodel::UnspecifiedAccessor;

namespace {

// Every node has this many ports; the cases run at several node counts.
const int kSelectionPortCount = 100;
// The value reaches a case as state.range(0), and MakeInspector passes it on as the node count of
// the generated graph.
const int kSelectionNodeCounts[] = {1, 10, 100};

// A host's inspector on a selection of every node of the graph.
struct sSelectionInspector {
    // Declaration order matters: members are destroyed in reverse, so the manager goes before the
    // stack it points to, and the graph outlives everything that works on its nodes.
    CBenchGraph graph;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager{&stack};
    CTorvoSelectionController controller;
    std::unique_ptr<CQTInspectorView> view;

    // The view is a child of the shared host window but owned by the unique_ptr, so it must be
    // deleted here before that window goes. View and controller are linked in both directions
    // before the selection is set.
    explicit sSelectionInspector(int nodeCount)
        : graph(kSelectionPortCount, nodeCount)
        , view(new CQTInspectorView(CBenchFixtures::GetHost().GetWindow()))
    {
        view->setGeometry(0, 0, CBenchHost::kWidth, CBenchHost::kHeight);
        view->show();
        view->SetController(&controller);
        controller.SetView(view.get());
        Select();
    }
    // The explicit reset deletes the view while the controller it points to still exists, and lets
    // Settle run between the end of the view and the end of the controller, stack and graph.
    ~sSelectionInspector()
    {
        view.reset();
        CBenchHost::Settle();
    }
    // Only hands the nodes to the controller, each wrapped in an UnspecifiedAccessor. Filling is a
    // separate call, which lets SelectionFill keep this step out of its time.
    void Select()
    {
        std::vector<UnspecifiedAccessor> items;
        for (const torvo::datamodel::NodeAccessor& node : graph.GetNodes())
            items.emplace_back(node);
        controller.SetSelection(&manager, items, nullptr);
    }
    // The untimed start of the refresh and edit cases, so that their loops meet rows that already
    // exist and have been painted.
    void FillAndPresent()
    {
        controller.FillInspectorView();
        CBenchFixtures::GetHost().Present(view.get());
        CBenchHost::Settle();
    }
    int RowCount() const { return static_cast<int>(controller.GetRows().size()); }
    // A row for which the controller has no state counts as not mixed.
    int MixedRowCount() const
    {
        int mixed = 0;
        for (const CInspectorController::sInspectorControllerData* row : controller.GetRows()) {
            const sSelectionRowState* state = controller.GetRowState(row->m_pElement);
            mixed += state && state->m_bMixed ? 1 : 0;
        }
        return mixed;
    }
    // Finds the row by the port its element targets, not by label or position. The result is null
    // when no element targets the edit port, and also when the matching row's widget is not a
    // CQTSimpleDataWidget.
    CQTSimpleDataWidget* FindEditRow() const
    {
        for (const CInspectorController::sInspectorControllerData* row : controller.GetRows()) {
            const auto* element = dynamic_cast<CItemLibraryBaseElement*>(row->m_pElement);
            if (element && element->GetTarget() == graph.GetEditPort())
                return dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
        }
        return nullptr;
    }
};

// On null the state already carries the graph's error, so the caller only has to return before it
// enters its loop.
std::unique_ptr<sSelectionInspector> MakeInspector(benchmark::State& state)
{
    auto inspector = std::make_unique<sSelectionInspector>(static_cast<int>(state.range(0)));
    if (!inspector->graph.GetError().empty()) {
        state.SkipWithError(inspector->graph.GetError().c_str());
        return nullptr;
    }
    return inspector;
}

// The expected row count depends on the ports per node alone: 1, 10 and 100 nodes must all give
// RowCountFor(100), because rows are shared and not repeated per node. Any other count turns the
// case into an error, so no time is reported for a wrong set of rows.
void Counters(benchmark::State& state, const sSelectionInspector& inspector)
{
    state.counters["rows"] = inspector.RowCount();
    state.counters["mixed_rows"] = inspector.MixedRowCount();
    if (inspector.RowCount() != CBenchGraph::RowCountFor(kSelectionPortCount))
        state.SkipWithError("the selection does not show every row its nodes share");
}

// (9) A fill of the rows every selected node shares, with their mixed
// states, until laid out and painted.
void SelectionFill(benchmark::State& state)
{
    std::unique_ptr<sSelectionInspector> inspector = MakeInspector(state);
    if (!inspector)
        return;
    CBenchHost& host = CBenchFixtures::GetHost();
    for (auto _ : state) {
        // Set again for each iteration but before the clock starts, so the figure covers the fill
        // and the painting only.
        inspector->Select();
        const auto start = std::chrono::steady_clock::now();
        inspector->controller.FillInspectorView();
        host.Present(inspector->view.get());
        // The time is handed over before Settle, which keeps the work done there out of the
        // figure.
        state.SetIterationTime(SecondsSince(start));
        CBenchHost::Settle();
    }
    Counters(state, *inspector);
}

// (10) A refresh of every row's value and mixed state over every node (what
// a delivered override change does), until painted.
void SelectionRefresh(benchmark::State& state)
{
    std::unique_ptr<sSelectionInspector> inspector = MakeInspector(state);
    if (!inspector)
        return;
    inspector->FillAndPresent();
    CBenchHost& host = CBenchFixtures::GetHost();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The post and its delivery are both inside the timed span. Without the explicit delivery
        // the painting could be measured before the refresh had run.
        inspector->controller.PostRowRefresh();
        CInspectorController::DeliverDirtyRecords();
        host.Present(inspector->view.get());
        state.SetIterationTime(SecondsSince(start));
        CBenchHost::Settle();
    }
    Counters(state, *inspector);
}

// (11) One edit typed into a value row of the selection: every node written
// in one command on the undo stack, the merged refresh of the rows delivered
// and the view painted.
void SelectionEdit(benchmark::State& state)
{
    std::unique_ptr<sSelectionInspector> inspector = MakeInspector(state);
    if (!inspector)
        return;
    inspector->FillAndPresent();
    CBenchHost& host = CBenchFixtures::GetHost();
    bool ok = true;
    // Incremented before use, so the iterations type 1001, 1002 and so on. Each text differs from
    // the one before, which makes every edit a real change that can add its own undo step.
    int value = 1000;
    for (auto _ : state) {
        // Looked up again in each iteration, outside the timed span, so that no widget pointer has
        // to survive the refresh delivered by the previous edit.
        CQTSimpleDataWidget* field = inspector->FindEditRow();
        if (!field) {
            state.SkipWithError("no value row for the edited port");
            // SkipWithError does not leave a range-based loop by itself, so the break is needed to
            // keep the null field from being used.
            break;
        }
        const QString text = QString::number(++value);
        const int stepsBefore = inspector->stack.count();
        const auto start = std::chrono::steady_clock::now();
        const bool typed = CBenchController::TypeValue(field, text) != nullptr;
        CInspectorController::DeliverDirtyRecords();
        host.Present(inspector->view.get());
        state.SetIterationTime(SecondsSince(start));
        // Once false, ok stays false. The stack must grow by exactly one step, also with 100
        // nodes, which shows that the write is one command. The last node is read back because a
        // write that reached only the first node would otherwise pass unnoticed.
        ok = ok && typed && inspector->stack.count() == stepsBefore + 1
            && inspector->graph.GetNodes().back().FindPort("m_count0").GetValue().GetStringRepresentation(-1)
                   == text.toStdString();
        CBenchHost::Settle();
    }
    Counters(state, *inspector);
    state.counters["ok"] = ok ? 1.0 : 0.0;
}

// Two nodes that each hold a dynamic array of this many float elements.
const int kArrayElementCounts[] = {1000, 10000, 100000};

// Both nodes have a port of the same array type, and the size is given once, in that type. The key
// must therefore be identical in the type and in the ports. The node fragment starts with the
// comma after the name and closes the port list and the node, so only the name is put in front of
// it.
std::string TwoNodesWithArrays(int elements)
{
    const std::string key = "5A7E0C11-2B3D-4E5F-8A9B-0C1D2E3F4A5B";
    const std::string node = R"(,"ports":[{"name":"list","type":")" + key + R"(","direction":"input"}]})";
    return R"({"format":"torvo-graph","version":1,"libraries":[{"name":"Bench","types":[{"key":")" + key
        + R"(","name":"FloatList","kind":4,"elementType":"float","size":)" + std::to_string(elements)
        + R"(}],"compounds":[{"id":"6B8F1D22-3C4E-4F60-9BAC-1D2E3F4A5B6C","name":"Main","nodes":[{"name":"A")" + node
        + R"(,{"name":"B")" + node + "]}]}]}";
}

// (12) A selection of two nodes with large arrays: set, filled (every
// element row and its counterpart on the other node), laid out and painted.
void SelectionOfArrays(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    std::unique_ptr<torvo::datamodel::CGraph> graph = CBenchFixtures::ReadGraph(state, TwoNodesWithArrays(elements), "arrays.json");
    if (!graph)
        return;
    // The same set-up as sSelectionInspector, in the same order, but on a graph read from JSON.
    // The graph is declared earlier and so outlives these objects.
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager(&stack);
    CTorvoSelectionController controller;
    std::unique_ptr<CQTInspectorView> view(new CQTInspectorView(CBenchFixtures::GetHost().GetWindow()));
    view->setGeometry(0, 0, CBenchHost::kWidth, CBenchHost::kHeight);
    view->show();
    view->SetController(&controller);
    controller.SetView(view.get());
    std::vector<UnspecifiedAccessor> items;
    for (const torvo::datamodel::CompoundAccessor& compound : graph->GetCompounds()) {
        // The document has one compound with two nodes, so items ends up with two entries.
        for (torvo::datamodel::NodeIterator it = compound.GetNodes(); !it.IsDone(); it.Next())
            items.emplace_back(it.Get());
    }
    CBenchHost& host = CBenchFixtures::GetHost();
    for (auto _ : state) {
        // Unlike in SelectionFill, the clock starts before SetSelection, so the cost of setting
        // the selection is part of this figure.
        const auto start = std::chrono::steady_clock::now();
        controller.SetSelection(&manager, items, nullptr);
        controller.FillInspectorView();
        host.Present(view.get());
        state.SetIterationTime(SecondsSince(start));
        CBenchHost::Settle();
    }
    state.counters["rows"] = static_cast<double>(controller.GetRows().size());
    // One row per element plus one for the size: 1000 elements give 1001 rows. The second node
    // adds none, since its elements are merged into the rows of the first.
    if (controller.GetRows().size() != static_cast<std::size_t>(elements) + 1)
        state.SkipWithError("the selection does not show every element and the size");
    // The controller is moved to an empty selection and filled once more while the view and the
    // graph still exist. Only then is the view deleted, ahead of the controller it points to.
    controller.SetSelection(nullptr, {}, nullptr);
    controller.FillInspectorView();
    view.reset();
    CBenchHost::Settle();
}

// For the cases whose argument is a node count. SelectionOfArrays is registered directly because
// its argument is the number of array elements, always on two nodes.
void Register(const char* name, void (*function)(benchmark::State&))
{
    RegisterFamily(name, function, kSelectionNodeCounts);
}

} // namespace

void RegisterSelectionBenchmarks()
{
    Register("SelectionFill", SelectionFill);
    Register("SelectionRefresh", SelectionRefresh);
    Register("SelectionEdit", SelectionEdit);
    RegisterFamily("SelectionOfArrays", SelectionOfArrays, kArrayElementCounts);
}
