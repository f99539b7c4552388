// Steps of number rows with real events: exact reversal, one undo step per gesture, and the override kept.
#include "appwindowfixture.h"

#include "capprowextension.h"
#include "citempath.h"

#include <QApplication>
#include <QWheelEvent>

#include <functional>
#include <vector>

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::UnspecifiedAccessor;

namespace {

// Adds two helpers to the window fixture: OwnValue looks beneath an override, and Focus puts the
// keyboard focus on a row before wheel events go to it. Scene/Mixer/gain, the port most tests here
// use, starts overridden: it shows 0.5 while its own value is 0.75, so an edit that went to the
// wrong one of the two would show.
class Stepping : public AppWindow {
protected:
    // Reads the value that an override covers, where PortValue reads the one in effect: for
    // Scene/Mixer/gain "0.75" against "0.5".
    QString OwnValue(const QString& path)
    {
        return QString::fromStdString(Port(path).GetOwnValue().GetStringRepresentation(-1));
    }
    // The assertion in here leaves this helper alone, so after a missing row the calling test
    // still runs on.
    void Focus(const QString& row)
    {
        QWidget* widget = RowWidget(row);
        ASSERT_NE(widget, nullptr) << row.toStdString();
        widget->setFocus();
        m_window.FlushPendingWork();
    }
};

// The signs in notches give the direction, so "up" means the way out from the start: { -1, -1, -1
// } from 1 goes through 0 and -1 to -2, and top is "-2".
struct StepCase {
    const char* name;
    const char* row;
    const char* port;
    const char* typed; // entered first (one step of its own), or null
    std::vector<int> notches; // one wheel event each, one notch per event
    const char* top;   // the value after the steps up
};

} // namespace

// n notches up and n down return exactly to the start, whatever the digits
// shown on the way; the steps up are one undo step named with the value, and
// the way back leaves none.
TEST_F(Stepping, StepsUpAndDownComeBackExactlyAndLeaveNoStep)
{
    // The first case crosses a change of digits: 0.9, then 1, then 1.1. A float shown as a whole
    // number steps by 1 when a gesture starts there, so the step of 0.1 has to be remembered from
    // the first notch; otherwise the second would reach 2.
    const StepCase cases[] = {
        { "float from 0.9 past 1", "Mixer/gain", "Scene/Mixer/gain", "0.9", { 1, 1 }, "1.1" },
        { "float from 0.7, five notches", "Mixer/gain", "Scene/Mixer/gain", "0.7", { 1, 1, 1, 1, 1 }, "1.2" },
        { "float overridden", "Mixer/gain", "Scene/Mixer/gain", nullptr, { 1, 1, 1 }, "0.8" },
        { "int32", "Mixer/voices", "Scene/Mixer/voices", nullptr, { 1, 1, 1 }, "7" },
        { "int32 below zero", "Mixer/voices", "Scene/Mixer/voices", "1", { -1, -1, -1 }, "-2" },
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(QStringLiteral("Scene/Mixer"));
        const QString row = QString::fromLatin1(c.row);
        const QString port = QString::fromLatin1(c.port);
        if (c.typed)
            Type(row, QString::fromLatin1(c.typed));
        // Read after the optional typing, so the way back must end at the typed value and not at
        // the sample's.
        const QString start = PortValue(port);
        // Counts the typed step if there is one. It is also the index of the step the wheel is
        // about to add, which is why the text is read at this index below.
        const int before = Stack()->count();
        Focus(row);
        for (int notch : c.notches)
            Wheel(RowWidget(row), notch);
        EXPECT_EQ(PortValue(port), QLatin1String(c.top));
        ASSERT_EQ(Stack()->count(), before + 1) << "the gesture's steps are one undo step";
        // replace() changes the string in place, so it works on a copy of row: "Mixer/gain"
        // becomes "Mixer.gain" for the step's name, while row itself is still needed as a path.
        EXPECT_EQ(Stack()->text(before), QStringLiteral("Set %1 to %2").arg(QString(row).replace('/', '.'), QLatin1String(c.top)));
        // The same notches in reverse order with the sign turned, so the way back passes the same
        // values.
        for (auto it = c.notches.rbegin(); it != c.notches.rend(); ++it)
            Wheel(RowWidget(row), -*it);
        // Both sides are the text of the value, so a rounding remainder that reached the digits
        // would fail here.
        EXPECT_EQ(PortValue(port), start);
        EXPECT_EQ(Stack()->count(), before) << "steps that came back leave nothing";
        // Back to the sample's state for the next case.
        while (Stack()->canUndo())
            Stack()->undo();
        m_window.FlushPendingWork();
        // count() includes steps that were undone. Without the clear, the third case would start
        // at 1 from the second case's typed step; its first notch would replace that step, and the
        // count would stay 1 instead of becoming 2.
        Stack()->clear();
    }
}

// Covers both limits of merging: two notches in a row make one step, and an edit of another row
// closes that step for later notches.
TEST_F(Stepping, TheMergedStepUndoesAtOnceAndAnotherEditInBetweenEndsIt)
{
    Select(QStringLiteral("Scene/Mixer"));
    const QString gain = QStringLiteral("Mixer/gain");
    Focus(gain);
    Wheel(RowWidget(gain), 1);
    Wheel(RowWidget(gain), 1);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->text(0), QStringLiteral("Set Mixer.gain to 0.7"));

    // One undo goes back over both notches, from 0.7 to 0.5 and not to 0.6. The port and the row
    // are checked separately, as the row has to be refilled from the port.
    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.5"));
    EXPECT_EQ(Shown(gain), QStringLiteral("0.5"));
    Stack()->redo();
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.7"));

    // Another row's edit in between: the next step is a step of its own.
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("9"));
    Focus(gain);
    Wheel(RowWidget(gain), 1);
    // The three steps are the merged 0.7, the voices edit and the new 0.8. Had the last notch
    // merged into the first step, undoing would no longer follow the order of the edits.
    ASSERT_EQ(Stack()->count(), 3);
    EXPECT_EQ(Stack()->text(2), QStringLiteral("Set Mixer.gain to 0.8"));
}

// Up and Down in the open editor keep the step size of their first step.
TEST_F(Stepping, ArrowsInTheEditorComeBackExactly)
{
    // The last digit typed sets the step: "0.9" moves by 0.1, "9" by 1 and "-0.05" by 0.01, which
    // gives "-0.04" after one Up.
    const struct {
        const char* typed;
        int ups;
        const char* top;
    } cases[] = { { "0.9", 2, "1.1" }, { "0.7", 5, "1.2" }, { "9", 2, "11" }, { "-0.05", 1, "-0.04" } };
    Select(QStringLiteral("Scene/Mixer"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CQTSimpleDataWidget* field = Field(QStringLiteral("Mixer/gain"));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, field->height() / 2));
        QLineEdit* editor = field->GetEditor();
        ASSERT_NE(editor, nullptr);
        // Selects what the editor opened with, so the typed text replaces it instead of being
        // added to it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        for (int i = 0; i < c.ups; ++i)
            QTest::keyClick(editor, Qt::Key_Up);
        EXPECT_EQ(editor->text(), QLatin1String(c.top));
        for (int i = 0; i < c.ups; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        // Compares with the typed text itself: "0.9" has to return as those characters after
        // passing through "1".
        EXPECT_EQ(editor->text(), QLatin1String(c.typed));
        // Escape drops the text without committing it, so the cases don't affect one another and
        // the history is still empty after the loop.
        QTest::keyClick(editor, Qt::Key_Escape);
        m_window.FlushPendingWork();
    }
    EXPECT_EQ(Stack()->count(), 0);
}

// Every way of editing a row whose value is overridden on its node changes
// the override value, whatever the row's kind: the mark stays and the own
// value underneath; a check box or a choice on a port not overridden makes
// an override, as before.
TEST_F(Stepping, EditsOfAnOverriddenRowKeepTheOverride)
{
    const QString gain = QStringLiteral("Mixer/gain");
    const auto paste = [this](const QString& row, const QString& text) {
        QString error;
        EXPECT_TRUE(m_window.GetRowExtension()->GetMenu().Paste(Row(row), text, &error)) << error.toStdString();
        m_window.FlushPendingWork();
    };
    // shown is the value in effect after the edit and own the one beneath it. In the check box
    // case nothing is overridden beforehand: the edit itself makes the override "true" and leaves
    // the own value at "false".
    const struct {
        const char* name;
        const char* port;
        const char* overrideFirst; // written as the node's override before the edit, or null
        std::function<void()> edit;
        const char* shown;
        const char* own;
    } cases[] = {
        { "typed", "Scene/Mixer/gain", nullptr, [&]() { Type(gain, QStringLiteral("0.9")); }, "0.9", "0.75" },
        { "pasted", "Scene/Mixer/gain", nullptr, [&]() { paste(gain, QStringLiteral("0.25")); }, "0.25", "0.75" },
        { "wheel", "Scene/Mixer/gain", nullptr,
          [&]() {
              Focus(gain);
              Wheel(RowWidget(gain), 2);
          },
          "0.7", "0.75" },
        { "text pasted", "Scene/Mixer/label", "Side mix",
          [&]() { paste(QStringLiteral("Mixer/label"), QStringLiteral("Bus")); }, "Bus", "Main mix" },
        { "check box", "Scene/Mixer/bypass", nullptr,
          [&]() { paste(QStringLiteral("Mixer/bypass"), QStringLiteral("true")); }, "true", "false" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(QStringLiteral("Scene/Mixer"));
        const QString port = QString::fromLatin1(c.port);
        // The override is written through the document's command manager, which puts it in the
        // history as a step. The undo loop at the end of the case therefore takes it back too.
        if (c.overrideFirst) {
            PortDescriptorAccessor target = Port(port);
            torvo::datamodel::CSimpleValue value;
            value.SetStringValue(c.overrideFirst);
            torvo::datamodel::CompoundModifierAccessor modifier(target.GetNode().GetParentCompound());
            modifier.Initialize();
            ASSERT_TRUE(modifier.AddNodeOverrideValue(target, value, m_window.GetDocument().GetCommandManager()));
            m_window.FlushPendingWork();
        }
        const QString before = PortValue(port);
        c.edit();
        EXPECT_EQ(PortValue(port), QLatin1String(c.shown));
        EXPECT_TRUE(Port(port).HasNodeOverrideValue(false));
        EXPECT_EQ(OwnValue(port), QLatin1String(c.own));
        while (Stack()->canUndo())
            Stack()->undo();
        m_window.FlushPendingWork();
        // Compared with the edited value rather than with before: in the "text pasted" case the
        // undo also removes the "Side mix" override, so the port ends at "Main mix" and not at
        // what before holds.
        EXPECT_NE(PortValue(port), QLatin1String(c.shown)) << before.toStdString();
    }
}

// A drag over a row's label edits its number, so one that ends at its starting point has to leave
// no step, and has to keep both the override and the own value as they were.
TEST_F(Stepping, ADragReleasedWhereItStartedChangesNothing)
{
    Select(QStringLiteral("Scene/Mixer"));
    const QString gain = QStringLiteral("Mixer/gain");
    CInspectorView::sInspectorHolder* row = Row(gain);
    ASSERT_NE(row, nullptr);
    CQTInspectorView* view = m_window.GetInspectorView();
    const QRect label = view->GetLabelRect(row);
    const QPoint start(label.left() + 10, label.center().y());
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
    // Moves out to 25 pixels, back to 3 and then to 0, with a flush after each so that the values
    // in between are applied. The last move is at the press position, which is what brings the
    // value back before the release.
    for (int offset : { 10, 25, 3, 0 }) {
        const QPoint at = start + QPoint(offset, 0);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        m_window.FlushPendingWork();
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, start);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->count(), 0);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.5"));
    EXPECT_EQ(OwnValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.75"));
    EXPECT_TRUE(Port(QStringLiteral("Scene/Mixer/gain")).HasNodeOverrideValue(false));
}

TEST_F(Stepping, StepsOfASelectionMergeIntoOneStepNamedWithTheValue)
{
    // A fatal assertion inside SelectAll would leave that helper alone; this wrapper makes the
    // test stop as well.
    ASSERT_NO_FATAL_FAILURE(SelectAll({ QStringLiteral("Scene/Mixer/gain"), QStringLiteral("Scene/Compressor/threshold") }));
    const QString row = QStringLiteral("gain");
    // Gives both ports the same number as a first step, so the wheel starts from one known value
    // for the whole selection.
    Type(row, QStringLiteral("0.5"));
    ASSERT_EQ(Stack()->count(), 1);
    Focus(row);
    Wheel(RowWidget(row), 1);
    Wheel(RowWidget(row), 1);
    ASSERT_EQ(Stack()->count(), 2);
    EXPECT_EQ(Stack()->text(1), QStringLiteral("Set gain on 2 ports to 0.7"));
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Compressor/threshold")), QStringLiteral("0.7"));
    // Undoes the two notches together and stops at the typed 0.5 on both ports, so the wheel did
    // not merge into the typed step before it.
    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.5"));
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Compressor/threshold")), QStringLiteral("0.5"));
}
