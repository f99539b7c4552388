// Editing from the label column with real events: override marks, the context menu, scrubbing, the wheel, filters, aliases.
#include "appwindowfixture.h"

#include "capprowextension.h"
#include "citempath.h"
#include "croweditor.h"
#include "crowmenu.h"
#include "crevisioncontrolhelper.h"

#include "cqtsimpleboolwidget.h"
#include "ctorvodrivenlook.h"
#include "iinspectorrowextension.h"
#include "torvouibuilderregistry.h"

#include <QAccessible>
#include <QGraphicsEffect>
#include <QApplication>
#include <QHelpEvent>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <QWheelEvent>

#include <functional>

using torvo::datamodel::CompoundModifierAccessor;
using torvo::datamodel::CSimpleValue;
using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;
using torvo::datamodel::UnspecifiedAccessor;

namespace {

// Fixture for the tests below. It addresses rows by their label path ("Mixer/offset/y") and ports
// by their item path ("Scene/Mixer/m_offset/m_y"), and the two are not interchangeable. The
// helpers send real mouse and key events to the inspector view and then flush the window's pending
// work, so that a check after them reads the settled state.
class RowEditing : public AppWindow {
protected:
    CQTInspectorView* View() const { return m_window.GetInspectorView(); }

    // A node override written past the inspector, as another editor would.
    void Override(const QString& path, const CSimpleValue& value)
    {
        // The ASSERTs here end this helper and not the test that called it, so a failed override
        // shows up again in the caller's own checks.
        PortDescriptorAccessor port = Port(path);
        ASSERT_TRUE(port.IsValid()) << path.toStdString();
        // A composite port (an asset reference) is overridden in its first leaf.
        for (PortDescriptorIterator parts = port.GetChildPorts(); !parts.IsDone(); parts = port.GetChildPorts())
            port = parts.Get();
        // The modifier is built on the compound that contains the node, as an override belongs to
        // that compound and leaves the port's own value alone. The write goes through the
        // document's command manager, so tests read the undo index after this call instead of
        // assuming how far it moved.
        CompoundModifierAccessor modifier(port.GetNode().GetParentCompound());
        modifier.Initialize();
        ASSERT_TRUE(modifier.AddNodeOverrideValue(port, value, m_window.GetDocument().GetCommandManager()));
        m_window.FlushPendingWork();
    }

    // The rectangle of the row's override mark in view coordinates. It is empty for a row without
    // a mark and also for a row that is not shown, so a check for an empty mark does not prove
    // that the row exists.
    QRect Mark(const QString& row)
    {
        CInspectorView::sInspectorHolder* holder = Row(row);
        return holder ? View()->GetLabelMarkRect(holder) : QRect();
    }

    // A point on the label, 10 pixels in from its left edge and halfway down, used for presses,
    // drags and right clicks. The row has to be shown, because the holder is passed on without a
    // check.
    QPoint LabelPoint(const QString& row)
    {
        const QRect label = View()->GetLabelRect(Row(row));
        return QPoint(label.left() + 10, label.center().y());
    }

    // A right click at pos: the press and release, then the context-menu
    // request the platform sends; the menu that opens.
    QMenu* RightClickAt(const QPoint& pos)
    {
        // The click alone opens no menu here, since the test library sends just the mouse events.
        // sendEvent returns after the request was handled, so the menu has to be open without
        // blocking for OpenMenu to find it.
        QTest::mouseClick(View(), Qt::RightButton, Qt::NoModifier, pos);
        QContextMenuEvent request(QContextMenuEvent::Mouse, pos, View()->mapToGlobal(pos));
        QApplication::sendEvent(View(), &request);
        return OpenMenu();
    }
    QMenu* RightClick(const QString& row) { return RightClickAt(LabelPoint(row)); }

    // Null when no popup is open, and also when the active popup is something other than a menu,
    // such as the list of a choice field.
    QMenu* OpenMenu() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Finds the entry by its exact text among the menu's direct actions and gives null if there is
    // none. Submenus are not searched.
    QAction* Entry(QMenu* menu, const char* text) const
    {
        for (QAction* action : menu->actions()) {
            if (action->text() == QLatin1String(text))
                return action;
        }
        return nullptr;
    }

    // Picks the entry with a click, as the user does.
    void Pick(QMenu* menu, const char* text)
    {
        QAction* action = Entry(menu, text);
        ASSERT_NE(action, nullptr) << text;
        // The click lands in the middle of the entry's rectangle, in the menu's own coordinates,
        // so it takes the menu's normal path and a disabled entry does not fire. Triggering the
        // action directly would skip the menu's closing and the loss of activation that comes with
        // it.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        m_window.FlushPendingWork();
        Reactivate();
    }

    // The window is active again once a menu has closed.
    void Reactivate()
    {
        // The closed menu's own deactivation comes through the event loop first.
        QTest::qWait(10);
        // Focus and key events in the following steps need an active window. Without this,
        // setFocus would not give a widget the application's focus.
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    // Leaves the menu with Escape and picks nothing. With no menu open it just flushes and
    // activates the window, so it can be called either way.
    void CloseMenu()
    {
        if (QMenu* menu = OpenMenu())
            QTest::keyClick(menu, Qt::Key_Escape);
        m_window.FlushPendingWork();
        Reactivate();
    }

    // A pointer move with the left button held.
    void DragTo(const QPoint& pos, Qt::KeyboardModifiers modifiers)
    {
        // Built by hand because the test library's mouse move takes neither held buttons nor
        // modifiers. A move event reports no button of its own; the held one is in the buttons
        // argument, and without it the view would see a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, pos, View()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(View(), &move);
        m_window.FlushPendingWork();
    }

    // A press on the row's label, moves to each offset from it (keys held),
    // and the release there unless release is false; the press point.
    QPoint DragLabel(const QString& row, std::initializer_list<int> offsets, Qt::KeyboardModifiers modifiers,
                     bool release = true)
    {
        // Offsets count from this press point and do not add up: { 10, 20 } moves to 10 and then
        // to 20 pixels, not to 30. The press and the release carry no modifiers, so the keys act
        // through the moves alone.
        const QPoint start = LabelPoint(row);
        QTest::mousePress(View(), Qt::LeftButton, Qt::NoModifier, start);
        QPoint at = start;
        for (int offset : offsets) {
            at = start + QPoint(offset, 0);
            DragTo(at, modifiers);
        }
        // With release false the button is still down on return, and the caller has to send the
        // release itself, at the last position, to end the drag.
        if (release) {
            QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, at);
            m_window.FlushPendingWork();
        }
        return start;
    }


    // The paths of the shown rows in the order of the walk. Entries without a holder are left out,
    // and tests compare the whole list, so both the order and the absence of extra rows count.
    std::vector<QString> RowPaths()
    {
        std::vector<QString> rows;
        for (const CRowWalk::sEntry& entry : CRowWalk::Collect(View())) {
            if (entry.m_pHolder)
                rows.push_back(entry.m_Path);
        }
        return rows;
    }
};

// A port's path ("Scene/Mixer/m_offset/m_y") as the history names it: the
// node and the row labels, joined by dots ("Mixer.offset.y").
QString HistoryLabel(const char* port)
{
    // mid(1) drops the graph's name at the front. "Scene/Write tempo/m_entry" becomes "Write
    // tempo" and "m_entry", then loses the prefix and gives "Write tempo.entry".
    QStringList names = QString::fromLatin1(port).split(QLatin1Char('/')).mid(1);
    for (QString& name : names) {
        if (name.startsWith(QLatin1String("m_")))
            name.remove(0, 2);
    }
    return names.join(QLatin1Char('.'));
}

// Parses the text as the given type. The case tables also use a default-constructed value, which
// is invalid, to say that no override has to be written first.
CSimpleValue Value(const std::string& text, int type)
{
    CSimpleValue value;
    value.SetFromStringRepresentation(text, type);
    return value;
}

} // namespace

// Runs each row kind through the same round: override, press on the mark, undo. The table mixes
// plain values, a choice, a cell inside a line, an asset reference and a port on another node,
// because their rows are built differently but have to behave alike.
TEST_F(RowEditing, EveryKindOfOverriddenRowIsMarkedInItsLabelAndAPressOnTheMarkRemovesIt)
{
    const struct {
        const char* select;
        const char* row;
        const char* port;
        CSimpleValue value; // invalid: the sample overrides it already
    } cases[] = {
        { "Scene/Mixer", "Mixer/enabled", "Scene/Mixer/enabled", Value("false", CSimpleValue::eBool) },
        { "Scene/Mixer", "Mixer/voices", "Scene/Mixer/voices", Value("9", CSimpleValue::eInt32) },
        { "Scene/Mixer", "Mixer/label", "Scene/Mixer/label", Value("Side mix", CSimpleValue::eString) },
        { "Scene/Mixer", "Mixer/quality", "Scene/Mixer/quality", CSimpleValue() },
        { "Scene/Mixer", "Mixer/bypass", "Scene/Mixer/bypass", Value("true", CSimpleValue::eBool) },
        { "Scene/Mixer", "Mixer/offset/y", "Scene/Mixer/m_offset/m_y", Value("3", CSimpleValue::eFloat) },
        { "Scene/Mixer", "Mixer/preset", "Scene/Mixer/preset", Value("1", CSimpleValue::eUInt8) },
        { "Scene/Write tempo", "Write tempo/entry", "Scene/Write tempo/m_entry", Value("Volume", CSimpleValue::eString) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Select(QString::fromLatin1(c.select));
        const QString row = QString::fromLatin1(c.row);
        // The undo index to return to at the end of the case, so that the next case starts from
        // the sample's state whatever this one pushed.
        const int before = Stack()->index();
        if (c.value.IsValid()) {
            // Checked before the override is written. A mark that was there already would make the
            // check after it pass for the wrong reason.
            EXPECT_TRUE(Mark(row).isEmpty());
            Override(QString::fromLatin1(c.port), c.value);
        }
        const QRect mark = Mark(row);
        ASSERT_FALSE(mark.isEmpty());
        QString tip;
        ASSERT_TRUE(m_window.GetRowExtension()->HasLabelMark(Row(row), &tip));
        EXPECT_TRUE(tip.startsWith(QLatin1String("Changed on this node"))) << tip.toStdString();
        // The dump is narrowed to lines with the quoted last part of the row's path, so
        // "Mixer/offset/y" looks for "y" in quotes. The quotes keep it from matching longer names.
        EXPECT_TRUE(CRowDump::Build(View()).filter(QStringLiteral("\"") + row.section('/', -1) + "\"")
                        .join(' ').contains(QLatin1String("label-mark")));

        // Read after the override, because that write may have moved the index. It is also the
        // position at which the removal will be stored, which is why the step's text is read at
        // this index below.
        const int overridden = Stack()->index();
        QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, mark.center());
        m_window.FlushPendingWork();
        EXPECT_TRUE(Mark(row).isEmpty());
        EXPECT_EQ(Stack()->index(), overridden + 1);
        // The step is named after the row, whatever its kind.
        EXPECT_EQ(Stack()->text(overridden).toStdString(), "Remove override of " + HistoryLabel(c.port).toStdString());

        // Undoing the removal alone has to bring the mark back. The loop after it then takes back
        // what Override pushed, and does nothing for a row that the sample overrides.
        Stack()->undo();
        m_window.FlushPendingWork();
        EXPECT_FALSE(Mark(row).isEmpty());
        while (Stack()->index() > before)
            Stack()->undo();
        m_window.FlushPendingWork();
    }
}

// Each row goes through both ways of removing an override, from the same starting state. The two
// have to cost one step each and leave the port without an override, and the row has to accept an
// edit afterwards.
TEST_F(RowEditing, EveryKindOfOverriddenRowAnswersDeleteTheMenuTheDumpAndTheEditorAlike)
{
    enum eWay { eDelete, eMenu };
    const struct {
        const char* select;
        const char* row;
        const char* port;
        CSimpleValue value; // invalid: the sample overrides it already
        // It has to differ from what the row shows once the override is gone, or the edit would
        // change nothing. enabled falls back to true and so gets "false"; bypass falls back to
        // false and so gets "true".
        const char* edit;   // a value the editor writes
    } cases[] = {
        { "Scene/Mixer", "Mixer/enabled", "Scene/Mixer/enabled", Value("false", CSimpleValue::eBool), "false" },
        { "Scene/Mixer", "Mixer/gain", "Scene/Mixer/gain", CSimpleValue(), "0.25" },
        { "Scene/Mixer", "Mixer/quality", "Scene/Mixer/quality", CSimpleValue(), "Low" },
        { "Scene/Mixer", "Mixer/label", "Scene/Mixer/label", Value("Side mix", CSimpleValue::eString), "Bus" },
        { "Scene/Mixer", "Mixer/offset/y", "Scene/Mixer/m_offset/m_y", Value("3", CSimpleValue::eFloat), "4" },
        { "Scene/Mixer", "Mixer/material/roughness", "Scene/Mixer/material/m_roughness", CSimpleValue(), "0.5" },
        { "Scene/Mixer", "Mixer/samples/[1]", "Scene/Mixer/samples/[1]", Value("0.75", CSimpleValue::eFloat), "0.3" },
        { "Scene/Mixer", "Mixer/preset", "Scene/Mixer/preset", Value("1", CSimpleValue::eUInt8), "Echo" },
        { "Scene/Mixer", "Mixer/bypass", "Scene/Mixer/bypass", Value("true", CSimpleValue::eBool), "true" },
        { "Scene/Write tempo", "Write tempo/entry", "Scene/Write tempo/m_entry", Value("Volume", CSimpleValue::eString),
          "Cutoff" },
    };
    for (const auto& c : cases) {
        for (const eWay way : { eDelete, eMenu }) {
            const QString row = QString::fromLatin1(c.row);
            SCOPED_TRACE(row.toStdString() + (way == eDelete ? " by Delete" : " by the menu"));
            Select(QString::fromLatin1(c.select));
            const int before = Stack()->index();
            if (c.value.IsValid())
                Override(QString::fromLatin1(c.port), c.value);
            // The row's line in the dump is found by its last path part in quotes,
            // "Mixer/samples/[1]" by row "[1]". The same filter is used before and after the
            // removal, so the two checks read the same line.
            const QString name = QStringLiteral("row \"") + row.section('/', -1) + QLatin1Char('"');
            const QString line = CRowDump::Build(View()).filter(name).join(QLatin1Char('\n'));
            EXPECT_TRUE(line.contains(QLatin1String(" override label-mark"))) << line.toStdString();
            ASSERT_TRUE(Port(QString::fromLatin1(c.port)).HasNodeOverrideValue(true));

            const int overridden = Stack()->index();
            if (way == eDelete) {
                // The row's label takes the focus as a press on it gives it.
                QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, LabelPoint(row));
                // The key goes to whichever widget holds the focus after the press, not straight
                // to the view. That way the check also covers the press giving the focus to a
                // widget that passes Delete on to the row.
                QWidget* focused = QApplication::focusWidget();
                ASSERT_NE(focused, nullptr);
                QTest::keyClick(focused, Qt::Key_Delete);
                m_window.FlushPendingWork();
            } else {
                QMenu* menu = RightClick(row);
                ASSERT_NE(menu, nullptr);
                ASSERT_TRUE(Entry(menu, CRowMenu::kRemoveOverride)->isEnabled());
                Pick(menu, CRowMenu::kRemoveOverride);
            }
            EXPECT_EQ(Stack()->index(), overridden + 1);
            EXPECT_FALSE(Port(QString::fromLatin1(c.port)).HasNodeOverrideValue(true));
            EXPECT_FALSE(CRowDump::Build(View()).filter(name).join(' ').contains(QLatin1String("override")));

            // The editor writes every kind as a typed entry: one step.
            QString error;
            EXPECT_EQ(CRowEditor::Apply(Row(row), QString::fromLatin1(c.edit), &error), CRowEditor::eApplied)
                << error.toStdString();
            m_window.FlushPendingWork();
            // A choice is picked in its popup, which took the activation.
            Reactivate();
            // One step for the removal and one for the edit, counted from the index after the
            // override. An editor that wrote in two parts would give overridden + 3.
            EXPECT_EQ(Stack()->index(), overridden + 2);
            EXPECT_EQ(Shown(row), QString::fromLatin1(c.edit));
            // Back to the state before this round, so the menu round starts with the same row and
            // the same index as the Delete round.
            while (Stack()->index() > before)
                Stack()->undo();
            m_window.FlushPendingWork();
        }
    }
}

// In preview the mark stays visible but a press on it has no effect. quality is used because the
// sample overrides it already, so no setup step is on the stack and the index can be compared with
// 0.
TEST_F(RowEditing, MarkPressInPreviewWritesNothing)
{
    Select(QStringLiteral("Scene/Mixer"));
    m_window.SetPreview(true);
    m_window.FlushPendingWork();
    const QRect mark = Mark(QStringLiteral("Mixer/quality"));
    ASSERT_FALSE(mark.isEmpty());
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, mark.center());
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_FALSE(Mark(QStringLiteral("Mixer/quality")).isEmpty());
}

// Copy, a good paste and a refused paste on one row, with the menu opened by mouse, by Shift+F10
// and by the Menu key. The index stays at 1 after the refused paste, so one undo is enough to
// return from 12 to 4.
TEST_F(RowEditing, ContextMenuCopiesAndPastesAValueAsOneUndoStep)
{
    Select(QStringLiteral("Scene/Mixer"));
    QMenu* menu = RightClick(QStringLiteral("Mixer/voices"));
    ASSERT_NE(menu, nullptr);
    // voices has no override in the sample, so the entry is present but off.
    EXPECT_FALSE(Entry(menu, CRowMenu::kRemoveOverride)->isEnabled());
    Pick(menu, CRowMenu::kCopyValue);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4"));

    // Shift+F10 on the focused row opens the same menu.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QWidget* field = RowWidget(QStringLiteral("Mixer/voices"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Pick(menu, CRowMenu::kPasteValue);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("12"));
    EXPECT_EQ(Stack()->index(), 1);

    // Text that does not parse as an int32 writes nothing and says why.
    QApplication::clipboard()->setText(QStringLiteral("many"));
    field = RowWidget(QStringLiteral("Mixer/voices"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Menu);
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Pick(menu, CRowMenu::kPasteValue);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("12"));
    EXPECT_EQ(Stack()->index(), 1);
    // The message quotes the clipboard text, so the user sees which text was refused.
    EXPECT_TRUE(m_window.statusBar()->currentMessage().contains(QLatin1String("\"many\" was not taken")))
        << m_window.statusBar()->currentMessage().toStdString();

    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("4"));
}

// Walks through the menu on several kinds of rows. Each removal is undone before the next part,
// which keeps the index at 0 for the last check.
TEST_F(RowEditing, ContextMenuRemovesAnOverrideAndCopiesPathsAndGroups)
{
    Select(QStringLiteral("Scene/Mixer"));
    QMenu* menu = RightClick(QStringLiteral("Mixer/quality"));
    ASSERT_NE(menu, nullptr);
    // The entry names the key that does the same on the focused row.
    EXPECT_EQ(Entry(menu, CRowMenu::kRemoveOverride)->shortcut(), QKeySequence(Qt::Key_Delete));
    Pick(menu, CRowMenu::kRemoveOverride);
    EXPECT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/quality")), QStringLiteral("Medium"));
    EXPECT_TRUE(Mark(QStringLiteral("Mixer/quality")).isEmpty());
    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("Mixer/quality")), QStringLiteral("High"));

    // Del in the open menu picks the entry, once.
    menu = RightClick(QStringLiteral("Mixer/quality"));
    ASSERT_NE(menu, nullptr);
    // The undo above left one undone step on the stack. A new step replaces it, so index and count
    // are both 1 after a single removal; a key handled by both the menu and the row could push a
    // second one.
    QTest::keyClick(menu, Qt::Key_Delete);
    m_window.FlushPendingWork();
    Reactivate();
    EXPECT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/quality")), QStringLiteral("Medium"));
    Stack()->undo();
    m_window.FlushPendingWork();

    menu = RightClick(QStringLiteral("Mixer/material/roughness"));
    ASSERT_NE(menu, nullptr);
    Pick(menu, CRowMenu::kCopyPath);
    // The copied path uses the port's name, "m_roughness", and not the row's label, "roughness".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Scene/Mixer/material/m_roughness"));

    // A single-line container copies its cells as JSON.
    menu = RightClickAt(View()->GetLabelRect(Row(QStringLiteral("Mixer/offset/x"))->m_pParent).center());
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entry(menu, CRowMenu::kPasteValue)->isEnabled());
    Pick(menu, CRowMenu::kCopyValue);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("{\"x\":1,\"y\":2.5,\"z\":-0.25}"));
    // The value is on the clipboard in two forms, as plain text and as JSON, so both kinds of
    // readers find it.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/json")));

    // Preview: only the copies stay.
    m_window.SetPreview(true);
    m_window.FlushPendingWork();
    // "0.1" would be a good value for gain, and gain is overridden in the sample. Paste and Remove
    // Override would both be on outside preview, so their being off here comes from preview alone.
    QApplication::clipboard()->setText(QStringLiteral("0.1"));
    menu = RightClick(QStringLiteral("Mixer/gain"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Entry(menu, CRowMenu::kCopyValue)->isEnabled());
    EXPECT_FALSE(Entry(menu, CRowMenu::kPasteValue)->isEnabled());
    EXPECT_FALSE(Entry(menu, CRowMenu::kRemoveOverride)->isEnabled());
    EXPECT_TRUE(Entry(menu, CRowMenu::kCopyPath)->isEnabled());
    CloseMenu();
    EXPECT_EQ(Stack()->index(), 0);
}

// Two ports with different values, 0.5 and -12, share one row. It has no single value to copy
// until an edit makes them equal.
TEST_F(RowEditing, CopyValueIsDisabledOnAMixedRow)
{
    // The macro stops this test if an ASSERT inside SelectAll fails, which would otherwise end
    // just that helper. With several ports selected the row is called "gain", without the node in
    // front.
    ASSERT_NO_FATAL_FAILURE(SelectAll({ QStringLiteral("Scene/Mixer/gain"), QStringLiteral("Scene/Compressor/threshold") }));
    QMenu* menu = RightClick(QStringLiteral("gain"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entry(menu, CRowMenu::kCopyValue)->isEnabled()) << "a mixed row shows a placeholder, not a value";
    CloseMenu();
    // Ctrl+C on the field copies nothing either.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QWidget* field = RowWidget(QStringLiteral("gain"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // Once the values agree, the row copies its value again.
    Type(QStringLiteral("gain"), QStringLiteral("2"));
    menu = RightClick(QStringLiteral("gain"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Entry(menu, CRowMenu::kCopyValue)->isEnabled());
    Pick(menu, CRowMenu::kCopyValue);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2"));
    // The clipboard holds "2" from the menu's copy. Without setting the marker again, the check
    // after Ctrl+C would pass even if the key did nothing.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    field = RowWidget(QStringLiteral("gain"));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2"));
}

// Ties the two directions together: the path the menu gives for a row has to resolve to an item
// again. The cases cover a nested cell, a row seen from the graph above its node, and a member of
// a data value, whose path starts with "values".
TEST_F(RowEditing, CopyPathGivesWhatSelectTakes)
{
    const struct {
        const char* select;
        const char* row;
        const char* path;
    } cases[] = {
        { "Scene/Mixer", "Mixer/offset/z", "Scene/Mixer/m_offset/m_z" },
        { "Scene", "Oscillator/frequency", "Scene/Oscillator/frequency" },
        { "values/Default material", "Default material/tint/red", "values/Default material/m_tint/m_red" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Select(QString::fromLatin1(c.select));
        CInspectorView::sInspectorHolder* row = Row(QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr);
        // Asked from the menu object directly, since the text is what matters in these cases. The
        // group further down goes through the menu and the clipboard.
        EXPECT_EQ(m_window.GetRowExtension()->GetMenu().PathOf(row), QString::fromLatin1(c.path));
        QString error;
        EXPECT_TRUE(CItemPath::Resolve(*Graph(), QString::fromLatin1(c.path), &error).IsValidContext())
            << error.toStdString();
    }
    // A group: the item its rows belong to.
    Select(QStringLiteral("Scene/Mixer"));
    QMenu* menu = RightClickAt(View()->GetLabelRect(Row(QStringLiteral("Mixer/material/roughness"))->m_pParent).center());
    ASSERT_NE(menu, nullptr);
    Pick(menu, CRowMenu::kCopyPath);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Scene/Mixer/material"));
}

// Drags the label of voices, which starts at 4. The value follows each move in the graph and in
// the field, while the undo stack sees nothing until the release.
TEST_F(RowEditing, DraggingANumberLabelScrubsLiveAndMakesOneStep)
{
    Select(QStringLiteral("Scene/Mixer"));
    const QString voices = QStringLiteral("Mixer/voices");
    const QPoint start = LabelPoint(voices);
    QTest::mouseMove(View(), start);
    // The cursor shape tells the user before the press that this label can be dragged.
    EXPECT_EQ(View()->cursor().shape(), Qt::SizeHorCursor);

    const struct {
        Qt::KeyboardModifiers modifiers;
        // One pixel is 1 for this integer row, a tenth of that with Shift and ten times that with
        // Control. From 4, 20 pixels give 4 + 20 = 24, 4 + 2 = 6 and 4 + 200 = 204.
        const char* live; // after a drag of 20 pixels to the right
    } cases[] = {
        { Qt::NoModifier, "24" },
        { Qt::ShiftModifier, "6" },
        { Qt::ControlModifier, "204" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.live);
        DragLabel(voices, { 10, 20 }, c.modifiers, false);
        // The graph follows the pointer; nothing is recorded yet.
        EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QLatin1String(c.live));
        EXPECT_EQ(Shown(voices), QLatin1String(c.live));
        EXPECT_EQ(Stack()->index(), 0);
        // Released at the last position and without the modifier keys. The value has to stay as it
        // was during the drag: the release records it and does not work it out again from its own
        // modifiers, which would turn 6 into 24.
        QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, start + QPoint(20, 0));
        m_window.FlushPendingWork();
        EXPECT_EQ(Stack()->index(), 1);
        EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QLatin1String(c.live));
        Stack()->undo();
        m_window.FlushPendingWork();
        EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
    }

    // Escape restores the value and leaves no step.
    DragLabel(voices, { 30 }, Qt::NoModifier, false);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("34"));
    // Escape comes while the button is still down. The release after it then belongs to a drag
    // that has ended and must not write 34 again.
    QTest::keyClick(View(), Qt::Key_Escape);
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 0));
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
    EXPECT_EQ(Stack()->index(), 0);
    // Each case pushed a step over the undone one before it, so one undone step is left. A step
    // from the cancelled drag would have replaced it and put the index at 1.
    EXPECT_EQ(Stack()->count(), 1); // the undone steps of the cases above
}

// gain has the own value 0.75 and an override of 0.5. The drag has to change the value the row
// shows, the override, and leave the own value as it is.
TEST_F(RowEditing, ScrubbingAnOverriddenValueKeepsTheOverride)
{
    Select(QStringLiteral("Scene/Mixer"));
    const QString gain = QStringLiteral("Mixer/gain");
    const QPoint start = DragLabel(gain, { 10 }, Qt::NoModifier, false);
    // A float row moves by 0.01 per pixel, so 10 pixels take 0.5 to 0.6.
    EXPECT_EQ(Shown(gain), QStringLiteral("0.6"));
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::NoModifier, start + QPoint(10, 0));
    m_window.FlushPendingWork();
    ASSERT_EQ(Stack()->index(), 1);
    // Kept now, because the typed edit below replaces the undone scrub at position 0 and its text
    // is then gone from the stack.
    const QString scrubbed = Stack()->text(0);
    EXPECT_FALSE(Mark(gain).isEmpty()) << "the drag changed the override value, the port stays overridden";
    EXPECT_EQ(Port(QStringLiteral("Scene/Mixer/gain")).GetOwnValue().GetStringRepresentation(-1), "0.75");

    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(gain), QStringLiteral("0.5"));
    EXPECT_FALSE(Mark(gain).isEmpty());
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.5"));

    // The step is named as a typed edit of the row.
    Type(gain, QStringLiteral("0.6"));
    ASSERT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Stack()->text(0), scrubbed);
}

// The drag has two moves, and each would try to write. The refusal has to hold for the whole drag,
// so the user is asked once and not once per move.
TEST_F(RowEditing, ScrubbingARowOfAReadOnlyAssetIsRefusedOnceAndLeavesNoStep)
{
    Select(QStringLiteral("Reverb/Delay line"));
    const QString time = QStringLiteral("Delay line/time");
    DragLabel(time, { 10, 20 }, Qt::NoModifier);
    // A refusal may leave a message box open, which would get in the way of later events. It is
    // closed if it is there, and its absence is no failure.
    if (QMessageBox* box = OpenMessageBox())
        box->close();
    EXPECT_EQ(m_window.GetRevisionHelper().GetRefusalCount(), 1);
    EXPECT_EQ(PortValue(QStringLiteral("Reverb/Delay line/time")), QStringLiteral("0.3"));
    EXPECT_EQ(Shown(time), QStringLiteral("0.3"));
    // The count and not the index is compared, so a step that was pushed and then undone would be
    // noticed too.
    EXPECT_EQ(Stack()->count(), 0);
}

// The wheel changes a number just in the field that has the focus, so scrolling through the
// inspector with the pointer over the fields does not alter values on the way.
TEST_F(RowEditing, WheelStepsOnlyTheFocusedNumberField)
{
    Select(QStringLiteral("Scene/Mixer"));
    QWidget* voices = RowWidget(QStringLiteral("Mixer/voices"));
    voices->setFocus();
    m_window.FlushPendingWork();
    // Two notches take voices from 4 to 6 and are recorded as a single step.
    Wheel(voices, 2);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("6"));
    EXPECT_EQ(Stack()->index(), 1);

    // Over a field without the focus the wheel scrolls and changes nothing.
    Wheel(RowWidget(QStringLiteral("Mixer/gain")), 1);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/gain")), QStringLiteral("0.5"));
    EXPECT_EQ(Stack()->index(), 1);
}

// The check box and the text filter narrow the list together, and either works without the other.
// The sample has three overrides on this node: gain, quality and roughness.
TEST_F(RowEditing, OverriddenOnlyCombinesWithTheFilterOnTheSample)
{
    Select(QStringLiteral("Scene/Mixer"));
    QCheckBox* only = m_window.GetOverriddenOnlyBox();
    // A check box reacts to clicks on its box and text, not on empty space to the right of them,
    // so the click goes 8 pixels in from the left edge and not to the centre.
    QTest::mouseClick(only, Qt::LeftButton, Qt::NoModifier, QPoint(8, only->height() / 2));
    m_window.FlushPendingWork();
    EXPECT_EQ(RowPaths(), (std::vector<QString>{ QStringLiteral("Mixer/gain"), QStringLiteral("Mixer/quality"),
                                                 QStringLiteral("Mixer/material/roughness") }));

    QTest::keyClicks(m_window.GetFilterField(), QStringLiteral("rough"));

    QTest::keyClick(m_window.GetFilterField(), Qt::Key_Return);
    m_window.FlushPendingWork();
    EXPECT_EQ(RowPaths(), std::vector<QString>{ QStringLiteral("Mixer/material/roughness") });
    EXPECT_EQ(View()->GetLabelHighlight(), QStringLiteral("rough"));

    // With the check box off again, "rough" on its own still leaves this one row, as no other row
    // matches it.
    QTest::mouseClick(only, Qt::LeftButton, Qt::NoModifier, QPoint(8, only->height() / 2));
    m_window.FlushPendingWork();
    EXPECT_EQ(RowPaths(), std::vector<QString>{ QStringLiteral("Mixer/material/roughness") });

    // The other filter still applies alone; a removed override leaves the list.
    m_window.GetFilterField()->clear();
    QTest::mouseClick(only, Qt::LeftButton, Qt::NoModifier, QPoint(8, only->height() / 2));
    m_window.FlushPendingWork();
    QTest::mouseClick(View(), Qt::LeftButton, Qt::NoModifier, Mark(QStringLiteral("Mixer/quality")).center());
    m_window.FlushPendingWork();
    // Two toggles leave the box checked, as it was, but make the filter run again. The list is
    // compared after that, so quality does not have to vanish at the moment its mark is pressed.
    only->toggle();
    only->toggle();
    m_window.FlushPendingWork();
    EXPECT_EQ(RowPaths(), (std::vector<QString>{ QStringLiteral("Mixer/gain"), QStringLiteral("Mixer/material/roughness") }));
}

// Starts with the list scrolled to its end, so the first match can come into view just by the
// filter moving the scroll bar.
TEST_F(RowEditing, FilterScrollsItsFirstMatchIntoSight)
{
    // A low window, so that the rows do not fit and there is something to scroll. The ASSERT on
    // the bar's value further down makes sure of it.
    m_window.resize(900, 360);
    Select(QStringLiteral("Scene/Mixer"));
    QScrollArea* area = nullptr;
    // The scroll area is found by walking up from the view, so the test does not depend on how
    // many widgets lie between them.
    for (QWidget* w = View(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);

    // Many ports hold an "e": the list stays long, its first match is at the top.
    QTest::keyClicks(m_window.GetFilterField(), QStringLiteral("e"));
    QTest::keyClick(m_window.GetFilterField(), Qt::Key_Return);
    m_window.FlushPendingWork();
    QTest::qWait(20);
    QWidget* field = RowWidget(QStringLiteral("Mixer/enabled"));
    ASSERT_NE(field, nullptr);
    // The position is taken in the coordinates of the scrolled content. There the visible part
    // runs from the bar's value to that value plus the viewport's height, and the whole field has
    // to lie within it.
    const QPoint top = field->mapTo(area->widget(), QPoint(0, 0));
    EXPECT_GE(top.y(), bar->value());
    EXPECT_LE(top.y() + field->height(), bar->value() + area->viewport()->height());
    EXPECT_EQ(View()->GetLabelHighlight(), QStringLiteral("e"));
}

// A port whose type is another name for bool gets the same widget as a plain bool, and one click
// on it writes true in one step.
TEST_F(RowEditing, AnAliasOfBoolPortIsACheckBox)
{
    Select(QStringLiteral("Scene/Mixer"));
    auto* box = dynamic_cast<CQTSimpleBoolWidget*>(Row(QStringLiteral("Mixer/bypass"))->m_pWidget);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/bypass")), QStringLiteral("true"));
    EXPECT_EQ(Stack()->index(), 1);
    // The registry's lookup by key is as the plug-in made it.
    EXPECT_EQ(TorvoUIBuilderRegistry::GetRegistry().GetAccessorLeafUIBuilder(
                  std::string("7929E0D7-DEEE-4F6F-B2E2-8AA609E56F93")),
              nullptr);
}

namespace {

// One row to reset, with what it shows before and after. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct ResetCase {
    const char* name;
    const char* select; // the item shown
    const char* row;    // the row reset
    const char* before; // what the row shows before
    const char* after;  // and after the reset
    // The full text of the undo step, with the row named by its labels.
    const char* command;
    bool overridden;    // the port carries an override that the reset removes
};

// The test library looks this function up by the type's namespace, so it has to stay beside
// ResetCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResetCase& resetCase, std::ostream* out)
{
    *out << resetCase.name;
}

// Adds the parameter to the fixture, so the parameterised test has the same helpers as the plain
// ones.
class ResetToDefault : public RowEditing, public ::testing::WithParamInterface<ResetCase> {
};

TEST_P(ResetToDefault, TheMenuEntryWritesTheTypesDefaultAndRemovesTheOverrideInOneUndoStep)
{
    const ResetCase& c = GetParam();
    Select(QString::fromLatin1(c.select));
    const QString row = QString::fromLatin1(c.row);
    // A wrong starting value ends the test here, since a row that already showed its default could
    // not prove a reset.
    ASSERT_EQ(Shown(row), QString::fromLatin1(c.before));
    QMenu* menu = RightClick(row);
    ASSERT_NE(menu, nullptr);
    QAction* entry = Entry(menu, CRowMenu::kResetToDefault);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_Backspace));
    Pick(menu, CRowMenu::kResetToDefault);

    EXPECT_EQ(Shown(row), QString::fromLatin1(c.after));
    // The write of the default and the removal of the override have to be grouped. As two steps,
    // one undo would leave the row halfway, without its override but with its own value back.
    ASSERT_EQ(Stack()->count(), 1) << "one undo step";
    EXPECT_EQ(Stack()->text(0).toStdString(), c.command);
    if (c.overridden) {
        EXPECT_TRUE(Mark(row).isEmpty()) << "the override went in the same step";
    }
    // Nothing is left to reset: the entry is off.
    menu = RightClick(row);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entry(menu, CRowMenu::kResetToDefault)->isEnabled());
    CloseMenu();

    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(row), QString::fromLatin1(c.before));
    if (c.overridden) {
        EXPECT_FALSE(Mark(row).isEmpty()) << "undo brings the override back";
    }
}

// OverriddenFloat needs both halves of the reset. gain shows 0.5 from the override and has 0.75 of
// its own: removing the override alone would show 0.75, and writing 0 to the own value alone would
// still show 0.5. ArraySize is the one case whose step is named after the array and not after its
// row.
const ResetCase kResets[] = {
    {"OverriddenFloat", "Scene/Mixer", "Mixer/gain", "0.5", "0", "Reset Mixer.gain to default", true},
    {"OverriddenChoiceToTheTypesOwnDefault", "Scene/Mixer", "Mixer/quality", "High", "Medium",
     "Reset Mixer.quality to default", true},
    {"CheckBox", "Scene/Mixer", "Mixer/enabled", "true", "false", "Reset Mixer.enabled to default", false},
    {"Integer", "Scene/Mixer", "Mixer/voices", "4", "0", "Reset Mixer.voices to default", false},
    {"Text", "Scene/Mixer", "Mixer/label", "Main mix", "", "Reset Mixer.label to default", false},
    {"CellOfALine", "Scene/Mixer", "Mixer/offset/y", "2.5", "0", "Reset Mixer.offset.y to default", false},
    {"ArraySize", "Scene/Mixer", "Mixer/samples/ArraySize", "3", "0", "Reset Mixer.samples to default", false},
    {"DataValue", "values/Render quality", "Render quality", "High", "Medium", "Reset Render quality to default",
     false},
    {"AssetReference", "Scene/Mixer", "Mixer/preset", "Reverb", "None", "Reset Mixer.preset to default", false},
    {"DataValueMember", "values/Default material", "Default material/roughness", "0.9", "0",
     "Reset roughness to default", false},
};

// The generator names each instance after its case, so a failure reads as "CellOfALine" and not as
// an index.
INSTANTIATE_TEST_SUITE_P(RowKinds, ResetToDefault, ::testing::ValuesIn(kResets),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// Backspace does the same as the menu entry on a focused row. voices goes from 4 to 0 in one step,
// and signal, which is at 0 already, adds none.
TEST_F(RowEditing, BackspaceOnTheFocusedRowResetsItAndARowAtItsDefaultHasNothingToReset)
{
    Select(QStringLiteral("Scene/Mixer"));
    // signal holds its default (0): nothing to reset, no step.
    QMenu* menu = RightClick(QStringLiteral("Mixer/signal"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entry(menu, CRowMenu::kResetToDefault)->isEnabled());
    CloseMenu();
    QWidget* voices = RowWidget(QStringLiteral("Mixer/voices"));
    ASSERT_NE(voices, nullptr);
    voices->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(voices, Qt::Key_Backspace);
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("0"));
    EXPECT_EQ(Stack()->count(), 1);
    QWidget* signal = RowWidget(QStringLiteral("Mixer/signal"));
    signal->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(signal, Qt::Key_Backspace);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->count(), 1) << "a row at its default leaves no step";

    // Preview: read-only rows reset nothing.
    m_window.SetPreview(true);
    m_window.FlushPendingWork();
    // gain shows 0.5 and so is not at its default. The entry is off here because of preview and
    // not for lack of something to reset.
    menu = RightClick(QStringLiteral("Mixer/gain"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entry(menu, CRowMenu::kResetToDefault)->isEnabled());
    CloseMenu();
}

// The row stands for two ports on two nodes, and just one of them has an override. One step has to
// cover both writes and that removal, and one undo has to restore 0.5 with its override as well as
// -12.
TEST_F(RowEditing, ResetToDefaultOnASelectionResetsEveryItemInOneStep)
{
    ASSERT_NO_FATAL_FAILURE(SelectAll({ QStringLiteral("Scene/Mixer/gain"), QStringLiteral("Scene/Compressor/threshold") }));
    QMenu* menu = RightClick(QStringLiteral("gain"));
    ASSERT_NE(menu, nullptr);
    Pick(menu, CRowMenu::kResetToDefault);
    ASSERT_EQ(Stack()->count(), 1);
    EXPECT_EQ(Stack()->text(0), QStringLiteral("Reset gain to default on 2 ports"));
    EXPECT_EQ(Port(QStringLiteral("Scene/Mixer/gain")).GetValue().GetStringRepresentation(-1), "0");
    EXPECT_FALSE(Port(QStringLiteral("Scene/Mixer/gain")).HasNodeOverrideValue(false));
    EXPECT_EQ(Port(QStringLiteral("Scene/Compressor/threshold")).GetValue().GetStringRepresentation(-1), "0");
    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(Port(QStringLiteral("Scene/Mixer/gain")).GetValue().GetStringRepresentation(-1), "0.5");
    EXPECT_TRUE(Port(QStringLiteral("Scene/Mixer/gain")).HasNodeOverrideValue(false));
    EXPECT_EQ(Port(QStringLiteral("Scene/Compressor/threshold")).GetValue().GetStringRepresentation(-1), "-12");
}

// Follows a driven input through the places where the connection shows: badge, dimmed field,
// tooltips and accessible description, then the menu entry that leads to the driving port. gain,
// which no connection drives, is the counterexample.
TEST_F(RowEditing, AConnectedInputIsMarkedDrawnAsNotInUseAndLeadsToItsSource)
{
    Select(QStringLiteral("Scene/Mixer"));
    CInspectorView::sInspectorHolder* signal = Row(QStringLiteral("Mixer/signal"));
    ASSERT_NE(signal, nullptr);
    IInspectorRowExtension* extension = View()->GetRowExtension();
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->GetLabelBadge(signal), IInspectorRowExtension::eDrivenBadge);
    EXPECT_EQ(extension->GetLabelBadge(Row(QStringLiteral("Mixer/gain"))), IInspectorRowExtension::eNoBadge);
    // The link is drawn in the label: the label of a driven row differs from
    // the one of the same text without it.
    EXPECT_TRUE(CTorvoDrivenLook::IsShown(signal->m_pElement));
    EXPECT_FALSE(CTorvoDrivenLook::IsShown(Row(QStringLiteral("Mixer/gain"))->m_pElement));
    QWidget* field = RowWidget(QStringLiteral("Mixer/signal"));
    EXPECT_EQ(field->toolTip(), QStringLiteral("Driven by Oscillator.signal"));
    // The description is what a screen reader gets, so the source is not told by the drawing and
    // the tooltip alone.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->text(QAccessible::Description).contains(QStringLiteral("Driven by Oscillator.signal")))
        << face->text(QAccessible::Description).toStdString();

    // The label's tooltip says it first.
    const QPoint pos = LabelPoint(QStringLiteral("Mixer/signal"));
    // Sent directly to the view, so the tooltip is there at once without the hover delay. The line
    // break in the expected text shows that the label's usual tooltip follows below the source.
    QHelpEvent help(QEvent::ToolTip, pos, View()->mapToGlobal(pos));
    QApplication::sendEvent(View(), &help);
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Driven by Oscillator.signal\n"))) << QToolTip::text().toStdString();

    // Still editable: the value is what the port uses once disconnected.
    // While its editor is open the row is drawn at full strength.
    auto* signalField = dynamic_cast<CQTSimpleDataWidget*>(field);
    ASSERT_NE(signalField, nullptr);
    QTest::mouseClick(signalField, Qt::LeftButton, Qt::NoModifier, QPoint(8, signalField->height() / 2));
    ASSERT_NE(signalField->GetEditor(), nullptr);
    // The effect stays installed while the editor is open and is just switched off, so closing the
    // editor has to switch it on again.
    ASSERT_NE(signalField->graphicsEffect(), nullptr);
    EXPECT_FALSE(signalField->graphicsEffect()->isEnabled());
    QTest::keyClick(signalField->GetEditor(), Qt::Key_Escape);
    QTest::qWait(1);
    // Objects given to deleteLater are destroyed when their deferred delete event is handled.
    // Sending those events here makes sure that a closed editor waiting for it is gone before the
    // effect is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(signalField->graphicsEffect()->isEnabled());
    Type(QStringLiteral("Mixer/signal"), QStringLiteral("0.25"));
    EXPECT_EQ(Shown(QStringLiteral("Mixer/signal")), QStringLiteral("0.25"));

    // Go to Source selects the driving port in the tree and shows it.
    QMenu* menu = RightClick(QStringLiteral("Mixer/signal"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Entry(menu, CRowMenu::kGoToSource)->isEnabled());
    Pick(menu, CRowMenu::kGoToSource);
    EXPECT_EQ(m_window.GetSelectedPath(), QStringLiteral("Scene/Oscillator/signal"));
    EXPECT_EQ(m_window.GetTree()->GetSelectedPaths(), QStringList{QStringLiteral("Scene/Oscillator/signal")});
    // The inspector now shows the port itself, so its row is called "signal" without a node. It is
    // looked up anew, because the earlier holder belongs to the rows of Mixer.
    CInspectorView::sInspectorHolder* output = Row(QStringLiteral("signal"));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(extension->GetLabelBadge(output), IInspectorRowExtension::eOutputBadge);
    EXPECT_FALSE(CTorvoDrivenLook::IsShown(output->m_pElement));

    // An output, or a row no connection drives, has no source to go to.
    menu = RightClick(QStringLiteral("signal"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Entry(menu, CRowMenu::kGoToSource)->isEnabled());
    CloseMenu();
}

} // namespace

namespace {

// A reset of an overridden row has two parts, removing the override and writing the own value.
// When the first is refused the whole reset has to stop, or the user would be asked twice or the
// port left half reset.
TEST_F(RowEditing, ResetToDefaultOnAReadOnlyAssetIsRefusedOnceAndLeavesNoStep)
{
    Select(QStringLiteral("Reverb/Delay line"));
    const QString time = QStringLiteral("Delay line/time");
    CSimpleValue value;
    value.SetFloatValue(0.5f);
    // Written past the inspector, so the setup is not refused itself. The refusal count of 1 below
    // therefore belongs to the reset alone.
    Override(QStringLiteral("Reverb/Delay line/time"), value);
    // Taken after the override, which may have pushed a step of its own. The reset must not add to
    // it.
    const int steps = Stack()->count();
    QWidget* field = RowWidget(time);
    ASSERT_NE(field, nullptr);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Backspace);
    m_window.FlushPendingWork();
    if (QMessageBox* box = OpenMessageBox())
        box->close();
    // The override's removal is refused; the own value is not asked for after it.
    EXPECT_EQ(m_window.GetRevisionHelper().GetRefusalCount(), 1);
    EXPECT_EQ(Shown(time), QStringLiteral("0.5"));
    EXPECT_TRUE(Port(QStringLiteral("Reverb/Delay line/time")).HasNodeOverrideValue(false));
    // The own value is still 0.3 beneath the override of 0.5, so neither part of the reset was
    // carried out.
    EXPECT_EQ(Port(QStringLiteral("Reverb/Delay line/time")).GetOwnValue().GetStringRepresentation(-1), "0.3");
    EXPECT_EQ(Stack()->count(), steps);
}

} // namespace
