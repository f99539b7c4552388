// The inspector's fill, visible refill, notification burst, edit, scroll, accessible walk and memory per row.
#include "benchregistration.h"

#include "cbenchcontroller.h"
#include "cbenchfixtures.h"
#include "cfilltally.h"
#include "cinspectordataelement.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"
#include "cundostackcommandmanager.h"

#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QUndoStack>

#include <memory>
#include <string>

using torvo::datamodel::CompoundModifierAccessor;
using torvo::datamodel::UnspecifiedAccessor;

namespace {

const int kBurstNotifications = 10000;

// A host's inspector: a view shown in the host window and its controller on
// the generated node, with a real undo stack behind the command manager.
// The view goes first on destruction (it deletes the controller's rows).
struct sInspector {
    CBenchGraph& graph;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager{&stack};
    CBenchController controller;
    std::unique_ptr<CQTInspectorView> view;

    explicit sInspector(CBenchGraph& node)
        : graph(node)
        , view(new CQTInspectorView(CBenchFixtures::GetHost().GetWindow()))
    {
        view->setGeometry(0, 0, CBenchHost::kWidth, CBenchHost::kHeight);
        view->show();
        view->SetController(&controller);
        controller.SetView(view.get());
        controller.SetTarget(&manager, UnspecifiedAccessor(graph.GetNode()), nullptr);
    }
    ~sInspector()
    {
        view.reset();
        CBenchHost::Settle();
    }
    int RowCount() const { return static_cast<int>(controller.GetRows().size()); }
    // Fills and paints once, untimed.
    void FillAndPresent()
    {
        controller.FillInspectorView();
        CBenchFixtures::GetHost().Present(view.get());
        CBenchHost::Settle();
    }
};

// The case's node in an inspector filled and painted once, untimed; null,
// with the case skipped, when the node could not be built.
std::unique_ptr<sInspector> FilledInspector(benchmark::State& state)
{
    CBenchGraph* graph = CBenchFixtures::GetCaseGraph(state);
    if (!graph)
        return nullptr;
    auto inspector = std::make_unique<sInspector>(*graph);
    inspector->FillAndPresent();
    return inspector;
}

// The rows the inspector built must be the rows the baseline builds.
void CheckRows(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    if (rows != CBenchFixtures::GetPlan(static_cast<int>(state.range(0))).GetRowCount())
        state.SkipWithError("the inspector and the baseline do not show the same number of rows");
}

// (1) A full fill of a fresh top-level inspector, until laid out and painted.
void InspectorFill(benchmark::State& state)
{
    CBenchGraph* graph = CBenchFixtures::GetCaseGraph(state);
    if (!graph)
        return;
    CBenchHost& host = CBenchFixtures::GetHost();
    CFillTally tally;
    for (auto _ : state) {
        sInspector inspector(*graph);
        CBenchHost::Settle();
        tally.Start();
        const auto start = std::chrono::steady_clock::now();
        inspector.controller.FillInspectorView();
        host.Present(inspector.view.get());
        state.SetIterationTime(SecondsSince(start));
        tally.Finish(inspector.RowCount());
    }
    CheckRows(state, tally.GetRows());
    tally.Report(state);
}

// (7) A refill of a visible, filled inspector delivered through the dirty
// queue, until laid out and painted again.
void InspectorRefill(benchmark::State& state)
{
    std::unique_ptr<sInspector> inspector = FilledInspector(state);
    if (!inspector)
        return;
    CBenchHost& host = CBenchFixtures::GetHost();
    int refills = 0;
    int iterations = 0;
    for (auto _ : state) {
        inspector->controller.ResetFillCount();
        const auto start = std::chrono::steady_clock::now();
        inspector->controller.PostRefillInspector();
        CInspectorController::DeliverDirtyRecords();
        host.Present(inspector->view.get());
        state.SetIterationTime(SecondsSince(start));
        refills += inspector->controller.GetFillCount();
        ++iterations;
        CBenchHost::Settle();
    }
    CheckRows(state, inspector->RowCount());
    state.counters["refills"] = iterations ? static_cast<double>(refills) / iterations : 0.0;
}

// (4) A burst of graph notifications that each queue a refill (the size of a
// dynamic-array port toggled between 3 and 2), then one delivery.
void InspectorBurst(benchmark::State& state)
{
    std::unique_ptr<sInspector> inspector = FilledInspector(state);
    if (!inspector)
        return;
    CBenchHost& host = CBenchFixtures::GetHost();
    CompoundModifierAccessor modifier(inspector->graph.GetCompound());
    modifier.Initialize();
    double postSeconds = 0.0;
    double deliverSeconds = 0.0;
    int refillsDuringBurst = 0;
    int refillsOnDelivery = 0;
    int iterations = 0;
    bool written = true;
    for (auto _ : state) {
        inspector->controller.ResetFillCount();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBurstNotifications; ++i)
            written = modifier.SetNodeDynamicPortSize(inspector->graph.GetArrayPort(), i % 2 ? 2 : 3, nullptr) && written;
        const double post = SecondsSince(start);
        refillsDuringBurst += inspector->controller.GetFillCount();
        inspector->controller.ResetFillCount();
        const auto deliverStart = std::chrono::steady_clock::now();
        CInspectorController::DeliverDirtyRecords();
        host.Present(inspector->view.get());
        const double deliver = SecondsSince(deliverStart);
        state.SetIterationTime(post + deliver);
        postSeconds += post;
        deliverSeconds += deliver;
        refillsOnDelivery += inspector->controller.GetFillCount();
        ++iterations;
        CBenchHost::Settle();
    }
    if (!written)
        state.SkipWithError("a dynamic-array size change was refused");
    CheckRows(state, inspector->RowCount());
    state.counters["notifications"] = kBurstNotifications;
    state.counters["refills"] = iterations ? static_cast<double>(refillsOnDelivery) / iterations : 0.0;
    state.counters["refills_in_burst"] = iterations ? static_cast<double>(refillsDuringBurst) / iterations : 0.0;
    state.counters["post_ms"] = iterations ? 1e3 * postSeconds / iterations : 0.0;
    state.counters["deliver_ms"] = iterations ? 1e3 * deliverSeconds / iterations : 0.0;
}

// (5) One edit typed into a value row: a press opens the field's editor, the
// new text is typed and Return commits it; the write goes to the undo stack,
// the graph notifies, the rows are refreshed and the view painted again.
void InspectorEdit(benchmark::State& state)
{
    std::unique_ptr<sInspector> inspector = FilledInspector(state);
    if (!inspector)
        return;
    CBenchHost& host = CBenchFixtures::GetHost();
    bool ok = true;
    bool rebuilt = false;
    int value = 1000;
    for (auto _ : state) {
        CQTSimpleDataWidget* field = inspector->controller.FindValueRow(inspector->graph.GetEditPort());
        if (!field) {
            state.SkipWithError("no value row for the edited port");
            break;
        }
        const QString text = QString::number(++value);
        const int stepsBefore = inspector->stack.count();
        const auto start = std::chrono::steady_clock::now();
        const QLineEdit* editor = CBenchController::TypeValue(field, text);
        host.Present(inspector->view.get());
        state.SetIterationTime(SecondsSince(start));

        CQTSimpleDataWidget* after = inspector->controller.FindValueRow(inspector->graph.GetEditPort());
        rebuilt = rebuilt || after != field;
        ok = ok && editor && inspector->stack.count() == stepsBefore + 1 &&
             inspector->graph.GetEditPort().GetValue().GetStringRepresentation(-1) == text.toStdString() && after &&
             after->GetDisplayText() == text;
        CBenchHost::Settle();
    }
    CheckRows(state, inspector->RowCount());
    state.counters["ok"] = ok ? 1.0 : 0.0;
    state.counters["rebuilt"] = rebuilt ? 1.0 : 0.0;
}

// Rows of the view that are shown.
int ShownRows(const sInspector& inspector)
{
    int shown = 0;
    for (const CInspectorController::sInspectorControllerData* row : inspector.controller.GetRows()) {
        QWidget* widget = row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr;
        if (widget && widget->isVisible())
            ++shown;
    }
    return shown;
}

// (8) A scroll of a filled view by one window height, as a scroll area
// scrolls (by moving the view), until painted: the rows that come near are
// shown on the way, the rows left far behind go back out. At the end of the
// content the view is filled afresh, untimed, so that every scroll meets rows
// never shown.
void InspectorScroll(benchmark::State& state)
{
    std::unique_ptr<sInspector> inspector = FilledInspector(state);
    if (!inspector)
        return;
    CBenchHost& host = CBenchFixtures::GetHost();
    int offset = 0;
    double shown = 0.0;
    int iterations = 0;
    for (auto _ : state) {
        if (offset + 2 * CBenchHost::kHeight > inspector->view->height()) {
            state.PauseTiming();
            offset = 0;
            inspector->view->move(0, 0);
            inspector->FillAndPresent();
            state.ResumeTiming();
        }
        offset += CBenchHost::kHeight;
        const auto start = std::chrono::steady_clock::now();
        inspector->view->move(0, -offset);
        host.Paint();
        state.SetIterationTime(SecondsSince(start));
        shown += ShownRows(*inspector);
        ++iterations;
        CBenchHost::Settle();
    }
    CheckRows(state, inspector->RowCount());
    state.counters["rows_shown"] = iterations ? shown / iterations : 0.0;
}

// (9) What a screen reader's first walk costs on a filled view that keeps far
// rows hidden: the view's accessible children, each one's interface, name,
// role and value. Every row is reached, shown or not.
void InspectorAccessibleWalk(benchmark::State& state)
{
    std::unique_ptr<sInspector> inspector = FilledInspector(state);
    if (!inspector)
        return;
    int reached = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(inspector->view.get());
        reached = 0;
        const int count = view ? view->childCount() : 0;
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = view->child(i);
            if (!child)
                continue;
            benchmark::DoNotOptimize(child->text(QAccessible::Name));
            benchmark::DoNotOptimize(child->text(QAccessible::Value));
            benchmark::DoNotOptimize(child->role());
            if (child->role() != QAccessible::TreeItem)
                ++reached;
        }
        state.SetIterationTime(SecondsSince(start));
    }
    CheckRows(state, reached);
}

} // namespace

void RegisterInspectorBenchmarks()
{
    RegisterFamily("InspectorFill", InspectorFill, kBenchPortCounts);
    RegisterFamily("InspectorRefill", InspectorRefill, kBenchPortCounts);
    RegisterFamily("InspectorBurst", InspectorBurst, kBenchPortCounts);
    RegisterFamily("InspectorEdit", InspectorEdit, kBenchPortCounts);
    RegisterFamily("InspectorScroll", InspectorScroll, kBenchPortCounts);
    RegisterFamily("InspectorAccessibleWalk", InspectorAccessibleWalk, kBenchPortCounts);
}

void WarmUpInspector(const QString& snapshotDirectory)
{
    CBenchGraph graph(20);
    if (!graph.GetError().empty())
        return;
    sInspector inspector(graph);
    inspector.FillAndPresent();
    if (!snapshotDirectory.isEmpty())
        CBenchFixtures::GetHost().GetPixmap().save(snapshotDirectory + QStringLiteral("/inspector.png"));
}
