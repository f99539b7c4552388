// The controller's rows: recording, connecting in order, deletion, detaching from its view, focus order.
#include "frameworktestdoubles.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An element and a widget that log the calls the controller makes on them.
struct CallLog {
    // Elements and widgets of one test append to the same list, so a comparison also checks how
    // their calls interleave, not just the order within one object.
    std::vector<std::string> m_Calls;
};

class CLoggingElement : public CSimpleDataElement {
public:
    // The log is kept by reference and must outlive the element. A null counter means the
    // destruction is not counted; otherwise the destructor adds one to it.
    CLoggingElement(CallLog& log, std::string name, int* deleted = nullptr)
        : m_Log(log), m_Name(std::move(name)), m_pDeleted(deleted) {}
    ~CLoggingElement() override
    {
        if (m_pDeleted)
            ++*m_pDeleted;
    }
    // A call with null is logged with the suffix " null", so a detach cannot pass for an attach.
    // The entry is written before the base class runs, so it marks the start of the call.
    void SetDataControl(CInspectorDataWidget* widget) override
    {
        m_Log.m_Calls.push_back("control " + m_Name + (widget ? "" : " null"));
        CSimpleDataElement::SetDataControl(widget);
    }
    void Connect() override
    {
        // The widget knows us already when we connect.
        const bool linked = GetDataControl() && GetDataControl()->GetDataElement() == this;
        // A row linked on one side only, or not at all, yields "connect a unlinked" and so breaks
        // the comparison with the expected list.
        m_Log.m_Calls.push_back("connect " + m_Name + (linked ? "" : " unlinked"));
    }

private:
    CallLog& m_Log;
    std::string m_Name;
    int* m_pDeleted;
};

class CLoggingWidget : public CQTSimpleDataWidget {
public:
    CLoggingWidget(CallLog& log, std::string name) : m_Log(log), m_Name(std::move(name)) {}
    void SetDataElement(CInspectorDataElement* element) override
    {
        if (element)
            m_Log.m_Calls.push_back("element " + m_Name);
        CQTSimpleDataWidget::SetDataElement(element);
    }
    void InitFromElement() override
    {
        m_Log.m_Calls.push_back("init " + m_Name);
        CQTSimpleDataWidget::InitFromElement();
    }

private:
    CallLog& m_Log;
    std::string m_Name;
};

TEST(ControllerTest, ConnectsEveryRowInOrder)
{
    CallLog log;
    CInspectorController controller;
    for (const char* name : {"a", "b"})
        controller.AddItem(new CLoggingElement(log, name), new CLoggingWidget(log, name), nullptr);
    EXPECT_EQ(controller.GetRows().front()->m_pElement->GetController(), &controller);
    controller.ConnectDataElements();
    // Each row runs through all four steps before the next row starts. Both links are set before
    // Connect, which is what the linked check relies on, and the widget is initialised last, when
    // its element is already connected. No view is needed for this.
    EXPECT_EQ(log.m_Calls, (std::vector<std::string>{"control a", "element a", "connect a", "init a", "control b",
                                                     "element b", "connect b", "init b"}));
}

TEST(ControllerTest, ClearAllDataDeletesEveryRowAndEmptiesTheView)
{
    CallLog log;
    // One counter serves the element and the row data: each destructor adds one, so 2 is the
    // expected total.
    int deleted = 0;
    struct CountedData : CInspectorController::IControllerData {
        explicit CountedData(int& count) : m_Count(count) {}
        ~CountedData() override { ++m_Count; }
        int& m_Count;
    };
    CQTInspectorView view;
    CTestController controller;
    controller.SetView(&view);
    EXPECT_EQ(view.GetController(), &controller);
    auto* widget = new CLoggingWidget(log, "a");
    // Becomes null when Qt destroys the widget, so the test can ask about it without touching a
    // deleted object.
    QPointer<QWidget> watched(widget);
    auto* element = new CLoggingElement(log, "a", &deleted);
    controller.AddItem(element, widget, new CountedData(deleted));
    // The row is registered twice: AddItem puts it in the controller, which deletes it, and
    // AddElement gives it a place in the view, here under a group. Clearing has to undo both.
    view.AddElement(element, widget, "A", nullptr, view.AddGroup("G", nullptr));
    EXPECT_EQ(CQTInspectorView::TreeParent(widget), &view) << "the view owns it, in itself or among its far rows";

    controller.ClearAllData();
    EXPECT_TRUE(controller.GetRows().empty());
    EXPECT_TRUE(view.GetTopLevel().empty());
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(deleted, 2) << "element and row data";
}

TEST(ControllerTest, RemoveItemDeletesOneRowAndTakesItOutOfTheView)
{
    CQTInspectorView view;
    CTestController controller;
    controller.SetView(&view);
    auto* kept = new CTestTextElement("1");
    auto* removed = new CTestTextElement("2");
    auto* removedWidget = new CQTSimpleDataWidget;
    QPointer<QWidget> watched(removedWidget);
    AddRow(&view, &controller, kept, new CQTSimpleDataWidget, "kept");
    AddRow(&view, &controller, removed, removedWidget, "removed");
    // The row is looked up by its element, and its widget and its node in the view go with it. The
    // other row stays in both lists, which the checks below confirm by element and by label.
    controller.RemoveItem(removed);
    EXPECT_TRUE(watched.isNull());
    ASSERT_EQ(controller.GetRows().size(), 1u);
    EXPECT_EQ(controller.GetRows().front()->m_pElement, kept);
    ASSERT_EQ(view.GetTopLevel().size(), 1u);
    EXPECT_EQ(view.GetTopLevel().front()->m_Label, "kept");
}

TEST(ControllerTest, DestroyingTheViewFirstDeletesTheRowsOnce)
{
    // The widgets are children of the view; the view has the controller delete them.
    CTestController controller;
    auto* view = new CQTInspectorView;
    controller.SetView(view);
    controller.m_Build = [](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("x"), new CQTSimpleDataWidget, "x");
        AddRow(v, c, new CTestBoolElement, new CQTSimpleBoolWidget, "b");
    };
    controller.FillInspectorView();
    // QWidget deletes its remaining children, so rows still held by the controller after this
    // would point to deleted widgets. The controller must therefore have dropped both the rows and
    // its view pointer by the time this returns.
    delete view;
    EXPECT_TRUE(controller.GetRows().empty());
    EXPECT_EQ(controller.GetView(), nullptr);
}

TEST(ControllerTest, DestroyingTheControllerFirstDetachesTheView)
{
    CQTInspectorView view;
    auto* controller = new CTestController;
    controller->SetView(&view);
    controller->m_Build = [](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("x"), new CQTSimpleDataWidget, "x");
    };
    controller->FillInspectorView();
    // The reverse order: the view lives on and must not keep a pointer to the deleted controller,
    // nor nodes or widgets of its rows.
    delete controller;
    EXPECT_EQ(view.GetController(), nullptr);
    EXPECT_TRUE(view.GetTopLevel().empty());
    EXPECT_TRUE(view.findChildren<CQTSimpleDataWidget*>().isEmpty());
}

TEST(ControllerTest, ARefillDuringConnectStopsTheOldWalk)
{
    // An element whose connect makes its controller rebuild every row.
    class CRefillingElement : public CTestTextElement {
    public:
        explicit CRefillingElement(CTestController* controller) : m_pOwner(controller) {}
        void Connect() override
        {
            if (m_pOwner->m_Fills++ == 0)
                m_pOwner->FillInspectorView();
        }
        CTestController* m_pOwner;
    };
    CQTInspectorView view;
    CTestController controller;
    controller.SetView(&view);
    controller.m_Build = [](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CRefillingElement(c), new CQTSimpleDataWidget, "refill");
        AddRow(v, c, new CTestTextElement("y"), new CQTSimpleDataWidget, "y");
    };
    controller.FillInspectorView();
    EXPECT_EQ(controller.GetRows().size(), 2u);
}

TEST(ControllerTest, BaseAnswersAndSettings)
{
    CInspectorController controller;
    EXPECT_TRUE(controller.WantGroupAroundRoot());
    EXPECT_FALSE(controller.IsPreviewMode());
    controller.SetPreviewMode(true);
    EXPECT_TRUE(controller.IsPreviewMode());
    controller.CallCommand("anything", 7);
    // The caller owns the new controller. Preview mode was switched on above, so a copy of the
    // settings would show up in the last check.
    std::unique_ptr<CInspectorController> made(controller.CreateNewControllerFromSelf());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made.get(), &controller);
    EXPECT_FALSE(made->IsPreviewMode()) << "a new controller starts in the default state";
}

TEST(ControllerTest, AnItemWithoutElementIsNotKept)
{
    CInspectorController controller;
    auto* widget = new CQTSimpleDataWidget;
    QPointer<QWidget> watched(widget);
    // Without an element there is no row, but the widget has already changed hands: the controller
    // deletes it here, and the caller must not use or delete it afterwards.
    controller.AddItem(nullptr, widget, nullptr);
    EXPECT_TRUE(controller.GetRows().empty());
    EXPECT_TRUE(watched.isNull()) << "ownership was handed over, so the widget is deleted";
}

TEST(ControllerTest, FocusGoesToTheNextAndPreviousRowsThatTakeItAndWrapsAround)
{
    QWidget window;
    CQTInspectorView* view = new CQTInspectorView(&window);
    CTestController controller;
    controller.SetView(view);
    std::vector<CQTSimpleDataWidget*> widgets;
    controller.m_Build = [&](CInspectorView* v, CTestController* c) {
        widgets.clear();
        for (const char* label : {"a", "b", "c"}) {
            widgets.push_back(new CQTSimpleDataWidget);
            AddRow(v, c, new CTestTextElement(label), widgets.back(), label);
        }
    };
    controller.FillInspectorView();
    widgets[1]->setEnabled(false);
    window.show();
    window.activateWindow();
    // QApplication reports a focus widget only while one of its windows is active, so the checks
    // have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    controller.GiveFocusToNextElement(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), widgets[0]);
    // From index 0 the next row is 1, which is disabled, so the search goes on to 2.
    controller.GiveFocusToNextElement(widgets[0]);
    EXPECT_EQ(QApplication::focusWidget(), widgets[2]) << "a disabled row is skipped";
    controller.GiveFocusToNextElement(widgets[2]);
    EXPECT_EQ(QApplication::focusWidget(), widgets[0]) << "wraps around";
    controller.GiveFocusToPrevElement(widgets[0]);
    EXPECT_EQ(QApplication::focusWidget(), widgets[2]);
    controller.GiveFocusToPrevElement(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), widgets[2]);
}

} // namespace
