// The strongest peer of the window's inspector: a QTreeView over a QStandardItemModel of the same rows.
#include "benchregistration.h"

#include "cbenchfixtures.h"
#include "cbenchitemmodel.h"
#include "cbenchmainwindow.h"
#include "cfilltally.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QTreeView>
#include <QUndoStack>

#include <memory>

namespace {

const int kItemViewPortCounts[] = {100, 1000, 10000, 100000};

// The tree view on the inspector's page of a window shaped like the demo
// host's; the window owns the view, the view its model.
struct sItemViewWindow {
    QUndoStack stack;
    QTreeView* tree = new QTreeView;
    CBenchMainWindow window{&stack, tree};

    sItemViewWindow() { tree->setUniformRowHeights(false); }
    // The rows of the plan into a new model, the groups expanded as the
    // inspector shows them, the page switched in.
    void Select(const CBenchRowPlan& plan)
    {
        QStandardItemModel* model = CBenchItemModel::Build(plan);
        model->setParent(tree);
        tree->setModel(model);
        tree->expandAll();
        window.ShowInspectorPage(true);
    }
    QStandardItemModel* Model() const { return static_cast<QStandardItemModel*>(tree->model()); }
};

// A selection: the model built and shown in a shown window whose page shows
// the hint, until the window is painted. A new window for every iteration.
void ItemViewFill(benchmark::State& state)
{
    if (!CBenchFixtures::GetCaseGraph(state))
        return;
    const CBenchRowPlan& plan = CBenchFixtures::GetPlan(static_cast<int>(state.range(0)));
    CFillTally tally;
    double timedSeconds = 0.0;
    bool painted = true;
    for (auto _ : state) {
        sItemViewWindow view;
        tally.Start();
        const auto start = std::chrono::steady_clock::now();
        view.Select(plan);
        painted = view.window.WaitForPaint() && painted;
        const double seconds = SecondsSince(start);
        state.SetIterationTime(seconds);
        timedSeconds += seconds;
        tally.Finish(plan.GetRowCount());
    }
    if (!painted)
        state.SkipWithError("the window was not painted");
    const int rows = plan.GetRowCount();
    const int iterations = tally.GetIterations();
    state.counters["rows"] = rows;
    state.counters["us_per_row"] = iterations && rows ? 1e6 * timedSeconds / iterations / rows : 0.0;
    tally.Report(state);
}

// One edit of the first int32 row's value: F2 on it opens the delegate's
// editor, the new number is typed, Return commits it to the model, until
// the window is painted. ok: every edit reached the model.
void ItemViewEdit(benchmark::State& state)
{
    CBenchGraph* graph = CBenchFixtures::GetCaseGraph(state);
    if (!graph)
        return;
    const CBenchRowPlan& plan = CBenchFixtures::GetPlan(static_cast<int>(state.range(0)));
    sItemViewWindow view;
    view.Select(plan);
    view.window.GetWindow()->activateWindow();
    bool painted = view.window.WaitForPaint();
    CBenchHost::Settle();
    QStandardItem* value = CBenchItemModel::FindValue(view.Model(), plan.GetRoot().m_Children.front().m_Label);
    if (!value) {
        state.SkipWithError("no value item for the edited row");
        return;
    }
    const QModelIndex index = value->index();
    int iterations = 0;
    int written = 0;
    for (auto _ : state) {
        const QString text = QString::number(value->text().toLongLong() + 1);
        const auto start = std::chrono::steady_clock::now();
        view.tree->setCurrentIndex(index);
        QTest::keyClick(view.tree, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(view.tree->indexWidget(index));
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        painted = view.window.WaitForPaint() && painted;
        state.SetIterationTime(SecondsSince(start));
        written += value->text() == text ? 1 : 0;
        ++iterations;
        CBenchHost::Settle();
    }
    if (!painted)
        state.SkipWithError("the window was not painted");
    state.counters["rows"] = plan.GetRowCount();
    state.counters["ok"] = written == iterations ? 1.0 : 0.0;
}

} // namespace

void RegisterItemViewBenchmarks()
{
    RegisterFamily("ItemViewFill", ItemViewFill, kItemViewPortCounts);
    RegisterFamily("ItemViewEdit", ItemViewEdit, kItemViewPortCounts);
}
