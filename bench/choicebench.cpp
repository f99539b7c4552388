// Choice popups of many keys: an enumeration row's popup opened and painted.
#include "benchregistration.h"

#include "cbenchfixtures.h"
#include "cbenchhost.h"
#include "cqtenumdatawidget.h"
#include "cqtinspectorview.h"
#include "ctorvocontroller.h"
#include "cundostackcommandmanager.h"

#include <benchmark/benchmark.h>

#include <QListWidget>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <string>

namespace {

// Keys of the enumeration, up to the file format's limit of 10,000.
const int kChoiceCounts[] = {100, 1000, 10000};

// Builds a graph file as text: one enumeration type, and a compound with node N, whose single
// input port has that type. The type and the port carry the same key, which links them. For keys =
// 2 the entries are value 0 named "Choice 0" and value 1 named "Choice 1", with a comma before
// each entry but the first.
std::string NodeWithAnEnumeration(int keys)
{
    const std::string key = "7D9A1E44-5F60-4A71-8BCD-3E4F5A6B7C8D";
    std::string entries;
    for (int i = 0; i < keys; ++i)
        entries += (i ? "," : "") + std::string(R"({"value":)") + std::to_string(i) + R"(,"name":"Choice )"
            + std::to_string(i) + R"("})";
    return R"({"format":"torvo-graph","version":1,"libraries":[{"name":"Bench","types":[{"key":")" + key
        + R"(","name":"Many","kind":1,"contentType":"enum","enum":[)" + entries
        + R"(]}],"compounds":[{"id":"8E0B2F55-6071-4B82-9CDE-4F5A6B7C8D9E","name":"Main","nodes":[)"
        + R"({"name":"N","ports":[{"name":"choice","type":")" + key + R"(","direction":"input"}]}]}]}]})";
}

// (13) A press on an enumeration row: the popup built with every key,
// placed, shown and painted; then closed.
void ChoicePopupOpen(benchmark::State& state)
{
    const int keys = static_cast<int>(state.range(0));
    std::unique_ptr<torvo::datamodel::CGraph> graph = CBenchFixtures::ReadGraph(state, NodeWithAnEnumeration(keys), "choices.json");
    if (!graph)
        return;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager(&stack);
    CTorvoController controller;
    // Declared after the controller, graph and undo stack, so an early return destroys the view
    // before them. Deleting it also takes it out of the host window's children, so the window does
    // not delete it again.
    std::unique_ptr<CQTInspectorView> view(new CQTInspectorView(CBenchFixtures::GetHost().GetWindow()));
    view->setGeometry(0, 0, CBenchHost::kWidth, CBenchHost::kHeight);
    view->show();
    view->SetController(&controller);
    controller.SetView(view.get());
    controller.SetTarget(&manager, graph->GetCompounds().front().FindNode("N"), nullptr);
    controller.FillInspectorView();
    CBenchFixtures::GetHost().Present(view.get());
    CBenchHost::Settle();
    CQTEnumDataWidget* picker = nullptr;
    // Keeps the first row whose widget is an enumeration picker; other widgets cast to null and
    // are passed over.
    for (CInspectorController::sInspectorControllerData* row : controller.GetRows())
        picker = picker ? picker : dynamic_cast<CQTEnumDataWidget*>(row->m_pWidget);
    if (!picker) {
        state.SkipWithError("no choice row");
        return;
    }
    int shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // QTest delivers the press and release directly, so the handling of the click lies inside
        // the timed span.
        QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(10, picker->height() / 2));
        QListWidget* list = picker->GetPopupList();
        // repaint() paints at once, where update() would leave the painting to the event loop,
        // after the clock has stopped.
        if (list)
            list->window()->repaint();
        state.SetIterationTime(SecondsSince(start));
        shown = list ? list->count() : 0;
        // Closing and settling come after the time is taken, so neither is measured and the next
        // click finds the popup closed.
        if (picker->IsPopupOpen())
            picker->FinishValueEdit(false);
        CBenchHost::Settle();
    }
    state.counters["choices"] = shown;
    // A popup that did not open counts as 0 choices, so it fails this check as well as one with
    // keys missing.
    if (shown != keys)
        state.SkipWithError("the popup does not offer every key");
    // An empty target and a fill take the node away from the controller while graph, manager and
    // view still exist; only then is the view deleted.
    controller.SetTarget(nullptr, torvo::datamodel::UnspecifiedAccessor(), nullptr);
    controller.FillInspectorView();
    view.reset();
    CBenchHost::Settle();
}

} // namespace

void RegisterChoiceBenchmarks()
{
    RegisterFamily("ChoicePopupOpen", ChoicePopupOpen, kChoiceCounts);
}
