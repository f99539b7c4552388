// The view's row extension with real events: marks, label drags, the wheel, the context menu, highlights.
#include "hostfixture.h"

#include "iinspectorrowextension.h"

#include <QContextMenuEvent>
#include <QWheelEvent>

namespace {

// Records what the view asks and tells; marks and scrubs the row "B" only.
struct CRecordingExtension : IInspectorRowExtension {
    // The tool tip is filled in for unmarked rows too, so the return value alone says whether a
    // row has a mark. The pointer may be null.
    bool HasLabelMark(Holder* row, QString* toolTip) override
    {
        if (toolTip)
            *toolTip = QStringLiteral("changed");
        return row->m_Label == "B";
    }
    void PressLabelMark(Holder* row) override { m_Log.push_back("mark " + row->m_Label); }
    bool CanScrub(Holder* row) override { return row->m_Label == "B"; }
    bool BeginScrub(Holder* row) override
    {
        m_Log.push_back("begin " + row->m_Label);
        return true;
    }
    // dx is logged exactly as received, which lets the drag test tell a step since the last move
    // from a total since the press.
    void Scrub(Holder*, int dx, Qt::KeyboardModifiers modifiers) override
    {
        m_Log.push_back("scrub " + std::to_string(dx) + (modifiers & Qt::ShiftModifier ? " shift" : ""));
    }
    // The row is null when it was removed during the drag, so the label is read only after a check
    // and "gone" stands in for it.
    void EndScrub(Holder* row, bool keep) override
    {
        m_Log.push_back(std::string(keep ? "keep " : "restore ") + (row ? row->m_Label : "gone"));
    }
    bool WheelStep(Holder* row, int steps, Qt::KeyboardModifiers) override
    {
        m_Log.push_back("wheel " + row->m_Label + " " + std::to_string(steps));
        return true;
    }
    // This takes a plain node where the other calls take a row holder, so a group header can get a
    // menu as well.
    void ShowContextMenu(CQTInspectorView*, Node* node, const QPoint&) override { m_Log.push_back("menu " + node->m_Label); }

    // Entries are in call order. Most tests compare the whole list, so an unexpected extra call
    // fails them just as a missing one does.
    std::vector<std::string> m_Log;
};

struct RowExtensionFixture : HostFixture {
    // The extension is a member of this struct and does not exist yet while the base constructor
    // runs, so it is attached in the body. The fill after it builds the rows with the extension in
    // place.
    RowExtensionFixture()
        : HostFixture([](CInspectorView* v, CTestController* c) {
              Node* group = v->AddGroup("G", nullptr);
              AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "A", group);
              AddRow(v, c, new CTestTextElement("2"), new CQTSimpleDataWidget, "B", group);
          })
    {
        m_pView->SetRowExtension(&m_Extension);
        m_Controller.FillInspectorView();
    }
    Node* RowB() const { return Group("G/B"); }
    // The point is six pixels inside the label and has to stay clear of the mark, because the drag
    // test starts here and expects no mark entry.
    QPoint LabelOfB() const
    {
        const QRect label = m_pView->GetLabelRect(RowB());
        return QPoint(label.left() + 6, label.center().y());
    }
    // The event is built by hand so that it can carry a held left button and modifiers. The button
    // is reported as held even for the plain hovers in the tests, so a drag has to depend on an
    // earlier press, not on the button state.
    void Move(const QPoint& pos, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent move(QEvent::MouseMove, pos, m_pView->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(m_pView, &move);
    }
    void Wheel(QWidget* widget)
    {
        // An angle of 240 is two wheel notches of 120 each, which the extension should receive as
        // 2 steps.
        const QPoint pos(4, 4);
        QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
    CRecordingExtension m_Extension;
};

} // namespace

TEST(RowExtensionTest, MarkIsDrawnOnlyOnMarkedRowsAndAPressOnItReachesTheExtension)
{
    RowExtensionFixture f;
    EXPECT_TRUE(f.m_pView->GetLabelMarkRect(f.Group("G/A")).isEmpty());
    const QRect mark = f.m_pView->GetLabelMarkRect(f.RowB());
    // An empty rectangle has no usable centre, so the test stops here before aiming the mouse at
    // it.
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_TRUE(f.m_pView->GetLabelRect(f.RowB()).contains(mark));
    f.Move(mark.center(), Qt::NoModifier);
    EXPECT_EQ(f.m_pView->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(f.m_pView, Qt::LeftButton, Qt::NoModifier, mark.center());
    // A click is a press and a release, yet one entry is expected: the release adds nothing and
    // the press on the mark does not begin a label drag.
    EXPECT_EQ(f.m_Extension.m_Log, std::vector<std::string>{"mark B"});
}

TEST(RowExtensionTest, LabelDragStartsPastTheDragDistanceAndEscapeRestores)
{
    RowExtensionFixture f;
    const QPoint start = f.LabelOfB();
    f.Move(start, Qt::NoModifier);
    EXPECT_EQ(f.m_pView->cursor().shape(), Qt::SizeHorCursor);

    QTest::mousePress(f.m_pView, Qt::LeftButton, Qt::NoModifier, start);
    f.Move(start + QPoint(1, 0), Qt::NoModifier); // within the drag distance: nothing yet
    EXPECT_TRUE(f.m_Extension.m_Log.empty());
    // Two pixels past the limit: with a drag distance of 10, far is 12. The first scrub then
    // reports the full 12 since the press, and the next move reports just its own 5.
    const int far = QApplication::startDragDistance() + 2;
    f.Move(start + QPoint(far, 0), Qt::NoModifier);
    f.Move(start + QPoint(far + 5, 0), Qt::ShiftModifier);
    QTest::mouseRelease(f.m_pView, Qt::LeftButton, Qt::NoModifier, start + QPoint(far + 5, 0));
    EXPECT_EQ(f.m_Extension.m_Log,
              (std::vector<std::string>{"begin B", "scrub " + std::to_string(far), "scrub 5 shift", "keep B"}));

    f.m_Extension.m_Log.clear();
    QTest::mousePress(f.m_pView, Qt::LeftButton, Qt::NoModifier, start);
    f.Move(start + QPoint(far, 0), Qt::NoModifier);
    // Escape ends the drag while the button is still down. The further move and the release must
    // add nothing after "restore B".
    QTest::keyClick(f.m_pView, Qt::Key_Escape);
    f.Move(start + QPoint(far + 9, 0), Qt::NoModifier);
    QTest::mouseRelease(f.m_pView, Qt::LeftButton, Qt::NoModifier, start + QPoint(far + 9, 0));
    EXPECT_EQ(f.m_Extension.m_Log,
              (std::vector<std::string>{"begin B", "scrub " + std::to_string(far), "restore B"}));

    // A refill in the middle of a drag ends it without the row.
    f.m_Extension.m_Log.clear();
    QTest::mousePress(f.m_pView, Qt::LeftButton, Qt::NoModifier, start);
    f.Move(start + QPoint(far, 0), Qt::NoModifier);
    // The refill removes the row being dragged, so the drag is closed with a null row and with
    // keep set, which is logged as "keep gone".
    f.m_Controller.FillInspectorView();
    ASSERT_FALSE(f.m_Extension.m_Log.empty());
    EXPECT_EQ(f.m_Extension.m_Log.back(), "keep gone");
    QTest::mouseRelease(f.m_pView, Qt::LeftButton, Qt::NoModifier, start + QPoint(far, 0));
}

TEST(RowExtensionTest, WheelReachesOnlyTheFocusedRow)
{
    RowExtensionFixture f;
    QWidget* a = f.Row("G/A");
    QWidget* b = f.Row("G/B");
    b->setFocus();
    // The wheel goes to the unfocused row first. Had it been passed on, the log would start with
    // "wheel A 2".
    f.Wheel(a);
    f.Wheel(b);
    EXPECT_EQ(f.m_Extension.m_Log, std::vector<std::string>{"wheel B 2"});
}

TEST(RowExtensionTest, ContextMenuComesFromTheRightButtonTheMenuKeyAndShiftF10)
{
    RowExtensionFixture f;
    const QPoint label = f.LabelOfB();
    QContextMenuEvent request(QContextMenuEvent::Mouse, label, f.m_pView->mapToGlobal(label));
    QApplication::sendEvent(f.m_pView, &request);
    // The request on the label also moves the focus to that row's widget, and the Shift+F10 press
    // that follows is sent to the same widget.
    EXPECT_EQ(QApplication::focusWidget(), f.Row("G/B"));

    QTest::keyClick(f.Row("G/B"), Qt::Key_F10, Qt::ShiftModifier);
    // Moving to the other row makes the entry for the menu key differ from the two before it.
    f.Row("G/A")->setFocus();
    QTest::keyClick(f.Row("G/A"), Qt::Key_Menu);
    const QRect header = f.m_pView->GetLabelRect(f.Group("G"));
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, header.center(), f.m_pView->mapToGlobal(header.center()));
    QApplication::sendEvent(f.m_pView, &onHeader);
    EXPECT_EQ(f.m_Extension.m_Log, (std::vector<std::string>{"menu B", "menu B", "menu A", "menu G"}));
}

TEST(RowExtensionTest, HighlightTextRevealsItsFirstMatch)
{
    RowExtensionFixture f;
    EXPECT_FALSE(f.m_pView->RevealFirstMatch());
    // The lower-case text has to find the label "B", so matching ignores case. Without a text, or
    // with one that no label contains, there is nothing to reveal and the call returns false.
    f.m_pView->SetLabelHighlight(QStringLiteral("b"));
    EXPECT_EQ(f.m_pView->GetLabelHighlight(), QStringLiteral("b"));
    EXPECT_TRUE(f.m_pView->RevealFirstMatch());
    f.m_pView->SetLabelHighlight(QStringLiteral("zz"));
    EXPECT_FALSE(f.m_pView->RevealFirstMatch());
}
