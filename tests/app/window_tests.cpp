// The inspector window driven in-process with real events: tree, typing, undo keys, filter, preview, assets, files.
#include "appwindowfixture.h"
#include "generatedgraphs.h"

#include "capprowextension.h"
#include "cfilterbar.h"
#include "cgraphtree.h"
#include "citempath.h"
#include "cmainwindow.h"
#include "crowdump.h"
#include "crowwalk.h"

#include "cgraph.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"
#include "ctorvoselectioncontroller.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Another node is selected first and the current item then cleared, so Mixer can't be selected
// already: what the inspector and the label show afterwards comes from the click.
TEST_F(AppWindow, ClickingATreeItemShowsItInTheInspector)
{
    CGraphTree* tree = m_window.GetTree();
    ASSERT_TRUE(tree->SelectPath(QStringLiteral("Scene/Oscillator")));
    tree->setCurrentItem(nullptr);
    QTreeWidgetItem* mixer = TreeItem(QStringLiteral("Scene/Mixer"));
    ASSERT_NE(mixer, nullptr);
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the tree widget.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(mixer).center());
    m_window.FlushPendingWork();

    EXPECT_EQ(m_window.GetSelectedPath(), QStringLiteral("Scene/Mixer"));
    EXPECT_EQ(Shown(QStringLiteral("Mixer/gain")), QStringLiteral("0.5"));
    EXPECT_EQ(m_window.GetSelectionLabel()->text(), QStringLiteral("Scene/Mixer (node)"));
}

// One edit walked through the shortcuts: voices goes 4, 12, 4, 12 while the index goes 0, 1, 0, 1.
// The modified mark follows the index, so undoing back to the loaded state clears it without a
// save.
TEST_F(AppWindow, UndoAndRedoKeysRestoreAPortAndTheInspectorFollows)
{
    Select(QStringLiteral("Scene/Mixer"));
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("12"));
    ASSERT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("12"));
    EXPECT_TRUE(m_window.isWindowModified());

    PressKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("4"));
    EXPECT_FALSE(m_window.isWindowModified());

    PressKeys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("12"));
}

// Tab into the multi-line text row, or a click into the filter field: with
// nothing typed there, the undo keys reach the graph's history.
TEST_F(AppWindow, UndoKeysInATextFieldWithNothingOfItsOwnReachTheGraph)
{
    Select(QStringLiteral("Scene/Mixer"));
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("12"));
    ASSERT_EQ(Stack()->index(), 1);
    QWidget* voices = RowWidget(QStringLiteral("Mixer/voices"));
    QWidget* label = RowWidget(QStringLiteral("Mixer/label"));
    ASSERT_NE(label, nullptr);
    // Tab moves on from the focused widget, so the next step depends on the edit having left the
    // focus in the voices row.
    ASSERT_TRUE(voices->hasFocus());
    QTest::keyClick(voices, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), label);

    QTest::keyClick(label, Qt::Key_Z, Qt::ControlModifier);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("4"));
    // The focus is read again instead of assuming that the label row still has it after the undo
    // refilled the inspector; the redo keys go to the widget that has it now.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/voices")), QStringLiteral("12"));

    QLineEdit* filter = m_window.GetFilterField();
    QTest::mouseClick(filter, Qt::LeftButton);
    ASSERT_TRUE(filter->hasFocus());
    QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
    m_window.FlushPendingWork();
    // The filter is focused but empty, so it has nothing to undo and Ctrl+Z takes back the voices
    // step.
    EXPECT_EQ(Stack()->index(), 0);

    // Text typed into the row and committed is a graph step: Ctrl+Z there undoes it.
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_TRUE(label->isAncestorOf(QApplication::focusWidget())) << "a click opens the row's editor";
    // Ctrl+End puts the cursor behind the last character of the multi-line text, so the typed "!"
    // makes "Main mix!" wherever the click had placed it.
    QTest::keyClick(label, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(label, QStringLiteral("!"));
    // Leaving the row with Tab commits the text. The new step takes the place of the undone voices
    // step, so the index is 1 again.
    QTest::keyClick(label, Qt::Key_Tab);
    m_window.FlushPendingWork();
    ASSERT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/label")), QStringLiteral("Main mix!"));
    // The row's widget is looked up again after the commit, and clicked so that its editor is open
    // when the undo keys arrive.
    QWidget* row = RowWidget(QStringLiteral("Mixer/label"));
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::keyClick(row, Qt::Key_Z, Qt::ControlModifier);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/label")), QStringLiteral("Main mix"));

    // Once the filter has an edit of its own, Ctrl+Z undoes that first.
    filter->setFocus();
    QTest::keyClicks(filter, QStringLiteral("gain"));
    m_window.FlushPendingWork();
    QTest::keyClick(filter, Qt::Key_Z, Qt::ControlModifier);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 0);
    // How many characters one undo takes back is up to QLineEdit's own grouping, so any text
    // shorter than the four letters of "gain" will do.
    EXPECT_TRUE(filter->text().length() < 4);
}

// A value from the graph's list of values, not a port of a node, goes through the same history.
// The undo is checked both in the graph and in the row, because the inspector has to notice a
// change it did not make itself.
TEST_F(AppWindow, UndoOfADataValueEditRefillsTheInspector)
{
    Select(QStringLiteral("values/Default material"));
    Type(QStringLiteral("Default material/roughness"), QStringLiteral("0.125"));
    ASSERT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Default material/roughness")), QStringLiteral("0.125"));

    m_window.GetUndoAction()->trigger();
    m_window.FlushPendingWork();
    // The member is a float widened to double, so the comparison needs 0.9f: the double 0.9 is a
    // slightly different number and would never be equal.
    EXPECT_EQ(Graph()->FindValue("Default material").GetMemberAt(1).GetValue().GetDoubleValue(), 0.9f);
    EXPECT_EQ(Shown(QStringLiteral("Default material/roughness")), QStringLiteral("0.9"));

    m_window.GetRedoAction()->trigger();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("Default material/roughness")), QStringLiteral("0.125"));
}

// With a compound selected, the inspector holds the rows of the nodes inside it, so the path
// begins with the node's name: "Oscillator/frequency". The undo has to reach such a nested row
// too, from 880 back to 440.
TEST_F(AppWindow, NestedNodeInspectorsOfACompoundFollowUndo)
{
    Select(QStringLiteral("Scene"));
    Type(QStringLiteral("Oscillator/frequency"), QStringLiteral("880"));
    ASSERT_EQ(Stack()->index(), 1);
    EXPECT_EQ(Shown(QStringLiteral("Oscillator/frequency")), QStringLiteral("880"));

    m_window.GetUndoAction()->trigger();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("Oscillator/frequency")), QStringLiteral("440"));
}

// A refused edit leaves no trace: no step in the history, the old number back in the row and in
// the graph, and a message that says why.
TEST_F(AppWindow, ReadOnlyAssetRefusesTheEditWithAMessage)
{
    Select(QStringLiteral("Reverb/Delay line"));
    EXPECT_TRUE(m_window.GetAssetReadOnlyAction()->isEnabled());
    EXPECT_TRUE(m_window.GetAssetReadOnlyAction()->isChecked());

    Type(QStringLiteral("Delay line/time"), QStringLiteral("1"));
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(Shown(QStringLiteral("Delay line/time")), QStringLiteral("0.3"));
    // The stored value is narrowed to float before the comparison, since 0.3 has no exact binary
    // form and EXPECT_FLOAT_EQ allows for the last bits.
    EXPECT_FLOAT_EQ(static_cast<float>(Graph()->FindCompound("Reverb").FindNode("Delay line").FindPort("time")
                                           .GetValue().GetDoubleValue()),
                    0.3f);
    QMessageBox* box = OpenMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("The assets you're about to edit are read-only"));
    box->close();
}

// Making an asset writable is a step of its own in the history, so the edit that follows is the
// second. Undoing both gives the old value back and locks the asset again.
TEST_F(AppWindow, AssetReadOnlyActionIsUndoable)
{
    Select(QStringLiteral("Reverb/Delay line"));
    QAction* action = m_window.GetAssetReadOnlyAction();
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    Type(QStringLiteral("Delay line/time"), QStringLiteral("1"));
    // One step for the switch and one for the typed value.
    EXPECT_EQ(Stack()->index(), 2);
    EXPECT_EQ(Shown(QStringLiteral("Delay line/time")), QStringLiteral("1"));
    EXPECT_EQ(OpenMessageBox(), nullptr);

    // The first undo takes back the time value, the second the switch. In the other order the
    // value would have to be changed in an asset that is already locked again.
    m_window.GetUndoAction()->trigger();
    m_window.GetUndoAction()->trigger();
    m_window.FlushPendingWork();
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(Shown(QStringLiteral("Delay line/time")), QStringLiteral("0.3"));

    // For this selection the action is disabled altogether, as opposed to being enabled and
    // unchecked.
    Select(QStringLiteral("Echo/Tap"));
    EXPECT_FALSE(action->isEnabled());
}

// The lock must be visible from the selection alone, before an edit is tried and refused. It
// follows the asset's state through the switch and its undo, and is absent on a node of a writable
// asset.
TEST_F(AppWindow, AReadOnlyAssetShowsALockOnTheNodesHeaderBeforeAnyEdit)
{
    // Looks up the first top-level element on each call, so that no pointer is kept across a flush
    // or a new selection, which may replace the elements. Null stands for an empty inspector.
    auto header = [this]() -> const CInspectorView::sInspectorElement* {
        const auto& top = m_window.GetInspectorView()->GetTopLevel();
        return top.empty() ? nullptr : top.front();
    };
    Select(QStringLiteral("Reverb/Delay line"));
    ASSERT_NE(header(), nullptr);
    EXPECT_FALSE(header()->m_LockReason.empty());
    EXPECT_EQ(Stack()->index(), 0) << "nothing edited to find out";

    // The header's tooltip says why.
    CQTInspectorView* view = m_window.GetInspectorView();
    // A point near the right end of the header: 12 pixels in from the view's edge and 4 below the
    // header's top.
    const QPoint pos(view->width() - 12, header()->m_Y + 4);
    // The event is sent straight to the view, so the tooltip is there without waiting for the
    // hover delay. That the view accepted it shows that it had something to say at this point.
    QHelpEvent help(QEvent::ToolTip, pos, view->mapToGlobal(pos));
    QApplication::sendEvent(view, &help);
    EXPECT_TRUE(help.isAccepted());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Read-only"))) << QToolTip::text().toStdString();

    // Making the asset writable takes the lock away, undo brings it back.
    m_window.GetAssetReadOnlyAction()->trigger();
    m_window.FlushPendingWork();
    EXPECT_TRUE(header()->m_LockReason.empty());
    m_window.GetUndoAction()->trigger();
    m_window.FlushPendingWork();
    EXPECT_FALSE(header()->m_LockReason.empty());

    Select(QStringLiteral("Scene/Mixer"));
    EXPECT_TRUE(header()->m_LockReason.empty()) << "a writable asset";
}

// Rows of the window's inspector, by path.
static std::vector<QString> RowPathsOf(const CMainWindow& window)
{
    std::vector<QString> rows;
    // Entries without a holder are left out, as they are not rows with a value. The others keep
    // the order in which Collect gives them, which callers comparing whole lists rely on.
    for (const CRowWalk::sEntry& entry : CRowWalk::Collect(window.GetInspectorView())) {
        if (entry.m_pHolder)
            rows.push_back(entry.m_Path);
    }
    return rows;
}

// Typing with Enter applies the filter at once, and clearing the field brings everything back. The
// upper-case "GAI" has to find "gain".
TEST_F(AppWindow, TypingInTheFilterHidesOtherPorts)
{
    Select(QStringLiteral("Scene/Mixer"));
    // Counts every entry, including those without a holder, so the comparison at the end also
    // notices a header that did not come back.
    const std::size_t all = CRowWalk::Collect(m_window.GetInspectorView()).size();
    QTest::keyClicks(m_window.GetFilterField(), QStringLiteral("GAI"));
    QTest::keyClick(m_window.GetFilterField(), Qt::Key_Return);
    m_window.FlushPendingWork();
    EXPECT_EQ(RowPathsOf(m_window), std::vector<QString>{ QStringLiteral("Mixer/gain") });

    // A sub-port's name keeps the way to it; its siblings go.
    m_window.GetFilterField()->clear();
    QTest::keyClicks(m_window.GetFilterField(), QStringLiteral("coat"));
    QTest::keyClick(m_window.GetFilterField(), Qt::Key_Return);
    m_window.FlushPendingWork();
    // The match lies three levels below the node, so "material" and "finish" have to stay as the
    // way to it although neither contains "coat".
    EXPECT_NE(Row(QStringLiteral("Mixer/material/finish/coating")), nullptr);
    EXPECT_EQ(Row(QStringLiteral("Mixer/material/finish/glossy")), nullptr);

    m_window.GetFilterField()->clear();
    m_window.FlushPendingWork();
    EXPECT_EQ(CRowWalk::Collect(m_window.GetInspectorView()).size(), all);
}

// However narrow the inspector, the filter field shows its whole placeholder:
// the check boxes go to a line below it when there is no room beside it, and
// the field and the boxes still take typing and clicks.
TEST_F(AppWindow, TheFilterFieldKeepsItsPlaceholderInANarrowInspector)
{
    Select(QStringLiteral("Scene/Mixer"));
    // The window's central widget is a splitter with the tree as widget 0 and the inspector's
    // panel as widget 1; the sizes below depend on this order.
    auto* splitter = qobject_cast<QSplitter*>(m_window.centralWidget());
    ASSERT_NE(splitter, nullptr);
    CFilterBar* bar = m_window.GetFilterBar();
    QLineEdit* field = m_window.GetFilterField();
    QCheckBox* overridden = m_window.GetOverriddenOnlyBox();
    const struct {
        int inspectorWidth;
        bool wrapped;
    } cases[] = { { 220, true }, { 860, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inspectorWidth);
        // As narrow as asked, or as the panel can be where the style's check boxes are wider.
        const int width = std::max(c.inspectorWidth, splitter->widget(1)->minimumSizeHint().width());
        // The tree takes its minimum width, so the window's width is the sum of the tree, the
        // handle and the wanted panel, with no room left over for the splitter to hand out
        // differently.
        const int treeWidth = splitter->widget(0)->minimumWidth();
        m_window.resize(treeWidth + splitter->handleWidth() + width, 600);
        splitter->setSizes({ treeWidth, width });
        // Lets the resize and the new layout take effect before the geometry is read.
        QApplication::processEvents();
        // The checks below mean something at this width alone, so a panel of another size stops
        // the test.
        ASSERT_EQ(splitter->widget(1)->width(), width);

        EXPECT_EQ(bar->IsWrapped(), c.wrapped);
        // The needed width is measured from the placeholder in the field's own font, so the check
        // holds whatever font the style uses.
        EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->placeholderText()));
        const QRect fieldRect = field->geometry();
        EXPECT_TRUE(bar->rect().contains(fieldRect)) << "the field is not cut off";
        for (QCheckBox* box : { overridden, m_window.GetPreviewBox() }) {
            const QRect boxRect = box->geometry();
            EXPECT_TRUE(bar->rect().contains(boxRect)) << box->text().toStdString();
            EXPECT_FALSE(boxRect.intersects(fieldRect)) << box->text().toStdString();
            // One comparison for both layouts: wrapped, a box begins at or below the field's
            // bottom edge; on one line, its top lies above that edge.
            EXPECT_EQ(boxRect.top() >= fieldRect.bottom(), c.wrapped) << box->text().toStdString();
        }

        // Clicked on and off again: the box shows that it takes clicks, and the filter typed next
        // works without the Overridden only condition.
        QTest::mouseClick(overridden, Qt::LeftButton);
        EXPECT_TRUE(overridden->isChecked());
        QTest::mouseClick(overridden, Qt::LeftButton);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("gai"));
        QTest::keyClick(field, Qt::Key_Return);
        m_window.FlushPendingWork();
        EXPECT_EQ(RowPathsOf(m_window), std::vector<QString>{ QStringLiteral("Mixer/gain") });
        field->clear();
        m_window.FlushPendingWork();
    }
}

// The hint of an empty inspector names what hid its ports: the filter, the
// Overridden only box or both.
TEST_F(AppWindow, TheHintOfAnEmptyInspectorSaysWhichFilterHidesItsPorts)
{
    // An empty filter stands for the box alone, and overriddenOnly false for the filter alone.
    // With both set, the port is there and matches "voices" but is not overridden, so the hint has
    // to name both conditions.
    const struct {
        const char* select;
        const char* filter;
        bool overriddenOnly;
        const char* hint;
    } cases[] = {
        { "Echo/Tap", "", true, "No port of Echo/Tap is overridden." },
        { "Scene/Mixer", "voices", true, "No overridden port of Scene/Mixer matches the filter \"voices\"." },
        { "Scene/Mixer", "nothing", false, "No port of Scene/Mixer matches the filter \"nothing\"." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        Select(QString::fromLatin1(c.select));
        if (c.overriddenOnly)
            QTest::mouseClick(m_window.GetOverriddenOnlyBox(), Qt::LeftButton);
        QTest::keyClicks(m_window.GetFilterField(), QString::fromLatin1(c.filter));
        QTest::keyClick(m_window.GetFilterField(), Qt::Key_Return);
        m_window.FlushPendingWork();
        // Collects the visible labels that begin with "No " and joins them with "|", so two hints
        // shown together, or none at all, fail the comparison with the single expected one.
        QStringList hints;
        for (QLabel* label : m_window.findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().startsWith(QLatin1String("No ")))
                hints << label->text();
        }
        EXPECT_EQ(hints.join(QLatin1Char('|')).toStdString(), c.hint);
        m_window.GetFilterField()->clear();
        // Emptying the field does not uncheck the box, so both are reset here; otherwise the next
        // case would start with the box on, and its click would turn it off.
        m_window.SetOverriddenOnly(false);
        m_window.FlushPendingWork();
    }
}

// Checks the three ways a filter takes effect: after a pause, on Enter and on emptying the field.
// The rows are read without a flush in between, as flushing could apply the filter early and hide
// the difference.
TEST_F(AppWindow, TheFilterAppliesWhenTheTypingPausesAndEnterAppliesAtOnce)
{
    Select(QStringLiteral("Scene/Mixer"));
    const std::vector<QString> all = RowPathsOf(m_window);
    QLineEdit* filter = m_window.GetFilterField();

    // While the typing goes on, the rows and the highlight stay.
    QTest::keyClicks(filter, QStringLiteral("GAI"));
    // Read directly after the last key, before the event loop has run long enough for the pause to
    // end.
    EXPECT_EQ(RowPathsOf(m_window), all);
    EXPECT_TRUE(m_window.GetInspectorView()->GetLabelHighlight().isEmpty());

    // A pause applies what was typed.
    for (int waited = 0; waited < 5000 && RowPathsOf(m_window) == all; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(RowPathsOf(m_window), std::vector<QString>{ QStringLiteral("Mixer/gain") });
    EXPECT_EQ(m_window.GetInspectorView()->GetLabelHighlight(), QStringLiteral("GAI"));

    // Enter does not wait; emptying the field brings every row back at once.
    filter->clear();
    // The rows are back before any event is processed, so clearing the field doesn't go through
    // the pause.
    EXPECT_EQ(RowPathsOf(m_window), all);
    QTest::keyClicks(filter, QStringLiteral("coat"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_NE(Row(QStringLiteral("Mixer/material/finish/coating")), nullptr);
    EXPECT_EQ(Row(QStringLiteral("Mixer/material/finish/glossy")), nullptr);
    // Empties the field by keys this time, as a user would, and expects the same immediate effect
    // as from clear().
    QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(filter, Qt::Key_Backspace);
    EXPECT_EQ(RowPathsOf(m_window), all);
    EXPECT_TRUE(m_window.GetInspectorView()->GetLabelHighlight().isEmpty());
}

// Compound "Main" with node "N" of int32 ports named names, all 0, in a
// file of dir; empty when it could not be written.
static QString NodeFile(const QTemporaryDir& dir, const std::vector<std::string>& names)
{
    // Builds the port list with a comma before each entry but the first. The names go into the
    // JSON as they are, so they must not contain quotes or backslashes.
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ",") + std::string(R"({"name":")") + name + R"(","type":"int32","value":0})";
    const std::string document = torvo::test::GraphDocument("", R"({"name":"N","ports":[)" + list + "]}");
    // The name is fixed, so a second call with the same directory would overwrite the first file.
    const QString path = dir.filePath(QStringLiteral("node.json"));
    QFile file(path);
    // A short write counts as a failure too. The file is closed when it goes out of scope at the
    // return, so the whole document is on disk by the time the caller opens it.
    if (!file.open(QIODevice::WriteOnly) || file.write(document.c_str()) != static_cast<qint64>(document.size()))
        return QString();
    return path;
}

// Ports "p0", "p1", ...
static std::vector<std::string> NumberedPorts(int ports)
{
    // The numbers are not padded: 3 gives p0, p1 and p2, and a count of 0 gives an empty list.
    std::vector<std::string> names;
    for (int i = 0; i < ports; ++i)
        names.push_back("p" + std::to_string(i));
    return names;
}

// Plain ASCII names and others match the same way, without regard to case.
TEST_F(AppWindow, TheFilterMatchesNamesWithoutRegardToCaseWhateverTheirLetters)
{
    // The four names mix plain ASCII, letters outside it, and an underscore with capitals, so one
    // file covers all the patterns below.
    QTemporaryDir dir;
    const QString file = NodeFile(dir, { "Gain", "Gr\u00f6\u00dfe", "offset", "MIX_level" });
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(m_window.OpenFile(file));
    Select(QStringLiteral("Main/N"));
    // The row of the port whose name holds U+00F6 and U+00DF, put together from code points so
    // that the expected path does not depend on how the source file is encoded.
    const QString grosse = QStringLiteral("N/Gr") + QChar(0xf6) + QChar(0xdf) + QStringLiteral("e");
    // "GR" with the capital U+00D6 has to find the small U+00F6, so folding case must go beyond
    // ASCII. A plain "o" finds "offset" alone: U+00F6 is a letter of its own and not an "o" with
    // its dots ignored.
    const struct {
        QString typed;
        std::vector<QString> rows;
    } cases[] = {
        { QStringLiteral("gAI"), { QStringLiteral("N/Gain") } },
        { QStringLiteral("o"), { QStringLiteral("N/offset") } },
        { QStringLiteral("GR") + QChar(0xd6), { grosse } },
        { QChar(0xdf), { grosse } },
        { QStringLiteral("_LEV"), { QStringLiteral("N/MIX_level") } },
        { QStringLiteral("e"), { QStringLiteral("N/offset"), QStringLiteral("N/MIX_level"), grosse } },
    };
    QLineEdit* filter = m_window.GetFilterField();
    for (const auto& c : cases) {
        filter->clear();
        QTest::keyClicks(filter, c.typed);
        QTest::keyClick(filter, Qt::Key_Return);
        std::vector<QString> rows = RowPathsOf(m_window);
        std::vector<QString> expected = c.rows;
        // Both lists are sorted, so the check is about which rows remain and not about their
        // order.
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << c.typed.toStdString();
    }
}

// Scrolls far through 3000 rows in several ways and, after each, edits the row that is then in the
// middle. The edit must reach the port the row shows, as one step, and the undo keys must then
// take all the edits back in turn.
TEST_F(AppWindow, EditsOfFarRowsAfterLongScrollsReachTheGraphAndTheHistory)
{
    const int ports = 3000;
    QTemporaryDir dir;
    const QString file = NodeFile(dir, NumberedPorts(ports));
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(m_window.OpenFile(file));
    Select(QStringLiteral("Main/N"));
    CQTInspectorView* view = m_window.GetInspectorView();
    QScrollArea* area = nullptr;
    // Climbs from the view through its parents to the first scroll area, starting with the view
    // itself. The loop also ends at the top of the chain, with area still null, which the
    // assertion below catches.
    for (QWidget* w = view; w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    QWidget* viewport = area->viewport();

    // The scrolls a user makes: the scroll bar's keys to the end, the wheel
    // back up a long way, a drag of the bar, the wheel down again.
    auto pageDownToTheEnd = [&]() {
        // Asks for the maximum again before each key, so the loop still reaches the end if the
        // range changes during the scroll.
        while (bar->value() < bar->maximum())
            QTest::keyClick(bar, Qt::Key_PageDown);
    };
    // Sends one event per notch with an angle of 120, Qt's unit for a notch of a common wheel. A
    // positive count scrolls up and a negative one down: wheel(400) is 400 events towards the top.
    auto wheel = [&](int notches) {
        const QPoint at = viewport->rect().center();
        for (int i = 0; i < std::abs(notches); ++i) {
            QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(),
                              QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(viewport, &event);
        }
    };
    // Moves the bar as a drag does: press, jump to a fraction of the range, release. dragTo(0.6)
    // lands at 60 % of the maximum.
    auto dragTo = [&](double part) {
        bar->setSliderDown(true);
        bar->setSliderPosition(static_cast<int>(part * bar->maximum()));
        bar->setSliderDown(false);
    };
    const std::vector<std::function<void()>> scrolls = {
        pageDownToTheEnd, [&]() { wheel(400); }, [&]() { dragTo(0.6); }, [&]() { wheel(-250); },
        [&]() { dragTo(0.05); }, pageDownToTheEnd,
    };
    const torvo::datamodel::NodeAccessor node = Graph()->FindCompound("Main").FindNode("N");
    std::vector<std::string> edited;
    for (std::size_t step = 0; step < scrolls.size(); ++step) {
        scrolls[step]();
        m_window.FlushPendingWork();
        // The row in the middle of what is shown.
        const QPoint middle = view->mapFrom(viewport, viewport->rect().center());
        const CInspectorView::sInspectorElement* row = view->HitTest(QPoint(view->width() - 10, middle.y()));
        ASSERT_TRUE(row && row->m_Kind == CInspectorView::eRow) << "after scroll " << step;
        const std::string port = row->m_Label;
        // p0 is the first row, so finding it in the middle would mean that the scroll had not
        // moved the view.
        ASSERT_NE(port, "p0") << "after scroll " << step << ": the scroll went far";
        const int stepsBefore = Stack()->count();
        // The values run from 100 to 105, so none equals the initial 0. They also differ from one
        // another, so a row met twice, as can happen after the two scrolls to the end, still gets
        // a real change and a step of its own.
        const QString value = QString::number(100 + static_cast<int>(step));
        Type(QStringLiteral("N/") + QString::fromStdString(port), value);
        EXPECT_EQ(Stack()->count(), stepsBefore + 1) << port;
        // The graph and the row are compared separately: a far row could show the typed text
        // without the port having received it.
        EXPECT_EQ(node.FindPort(port).GetValue().GetStringRepresentation(-1), value.toStdString()) << port;
        EXPECT_EQ(Shown(QStringLiteral("N/") + QString::fromStdString(port)), value) << port;
        edited.push_back(port);
    }

    // Every edit is one step back.
    for (std::size_t i = 0; i < edited.size(); ++i)
        PressKeys(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Stack()->index(), 0);
    for (const std::string& port : edited)
        EXPECT_EQ(node.FindPort(port).GetValue().GetStringRepresentation(-1), "0") << port;
}

// Preview switches the rows of the whole inspector to read-only, not just those in sight, and a
// second click makes them editable again.
TEST_F(AppWindow, PreviewCheckBoxMakesEveryRowReadOnly)
{
    Select(QStringLiteral("Scene/Mixer"));
    QCheckBox* preview = m_window.GetPreviewBox();
    // Clicks 6 pixels from the left at half height, where the box itself is, and not in the middle
    // of a widget that may be wider than its text.
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(6, preview->height() / 2));
    m_window.FlushPendingWork();
    ASSERT_TRUE(preview->isChecked());
    int rows = 0;
    for (const CRowWalk::sEntry& entry : CRowWalk::Collect(m_window.GetInspectorView())) {
        if (!entry.m_pHolder)
            continue;
        ++rows;
        EXPECT_TRUE(entry.m_pHolder->m_pElement->IsReadOnly()) << entry.m_Path.toStdString();
    }
    // Without a lower limit, an inspector with no rows would pass the loop above.
    EXPECT_GT(rows, 10);

    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, QPoint(6, preview->height() / 2));
    m_window.FlushPendingWork();
    EXPECT_FALSE(Row(QStringLiteral("Mixer/gain"))->m_pElement->IsReadOnly());
}

// Opening has to check the new file completely before giving up the old graph. After each refusal
// the document's path, the selection, the typed value and the modified mark must be what they
// were.
TEST_F(AppWindow, AFileThatDoesNotLoadLeavesTheGraphAndItsUnsavedWorkOpen)
{
    Select(QStringLiteral("Scene/Mixer"));
    Type(QStringLiteral("Mixer/gain"), QStringLiteral("0.25"));
    ASSERT_TRUE(m_window.isWindowModified());
    QTemporaryDir dir;
    // Writes a file and returns its full path. The file closes as the lambda returns, so its bytes
    // are there when the window opens it.
    const auto write = [&dir](const char* name, const std::string& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return file.fileName();
    };
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Opening a FIFO for reading normally waits until a writer appears, and there is none here, so
    // the window has to recognise the kind of file first or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reasons are parts of the message, not the whole text. The chain has 50000 links, yet the
    // refusal names a depth of 129: nesting is limited long before the end of the chain.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        { write("broken.json", "{ \"format\": \"torvo-graph\" "), QStringLiteral("broken.json") },
        { write("chain.json", torvo::test::ChainDocument(50000, torvo::test::ChainLink::Structure)),
          QStringLiteral("type 'T128' nests 129 levels") },
        { fifo, QStringLiteral("it is a FIFO, not a regular file") },
        { dir.path(), QStringLiteral("it is a directory, not a regular file") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(m_window.OpenFile(c.path));
        QMessageBox* box = OpenMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(c.reason)) << box->text().toStdString();
        // Closed so that the box found in the next case is the one its own file brought up.
        box->close();
        EXPECT_TRUE(m_window.GetDocument().GetPath().endsWith(QLatin1String("sample.json")));
        EXPECT_EQ(m_window.GetSelectedPath(), QStringLiteral("Scene/Mixer"));
        EXPECT_EQ(Shown(QStringLiteral("Mixer/gain")), QStringLiteral("0.25"));
        EXPECT_TRUE(m_window.isWindowModified());
    }
}

// Saving under another name makes that file the document's own: the mark goes, the title changes,
// and opening it again gives the edited value with an empty history.
TEST_F(AppWindow, SavingClearsTheModifiedMarkAndNamesTheNewFile)
{
    Select(QStringLiteral("Scene/Mixer"));
    Type(QStringLiteral("Mixer/gain"), QStringLiteral("0.25"));
    EXPECT_TRUE(m_window.isWindowModified());
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it was set, so
    // the text is the same whether or not the window is modified; the mark itself is checked
    // through isWindowModified().
    EXPECT_TRUE(m_window.windowTitle().startsWith(QLatin1String("sample.json[*]")));

    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.json"));
    ASSERT_TRUE(m_window.SaveTo(copy));
    EXPECT_FALSE(m_window.isWindowModified());
    EXPECT_TRUE(m_window.windowTitle().startsWith(QLatin1String("copy.json[*]")));

    // Reopening the saved file shows the edit and keeps the selection.
    ASSERT_TRUE(m_window.OpenFile(copy));
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->count(), 0);
    // No Select comes before this, so the row shows that the selection was taken over to the
    // reopened document.
    EXPECT_EQ(Shown(QStringLiteral("Mixer/gain")), QStringLiteral("0.25"));
}

// Selects ports of two nodes with a Ctrl+click, edits them through the one row they share, and
// then takes a whole compound's nodes with Ctrl+A.
TEST_F(AppWindow, CtrlClicksAndCtrlAInTheTreeMakeASelectionThatOneEditWrites)
{
    CGraphTree* tree = m_window.GetTree();
    ASSERT_TRUE(tree->SelectPath(QStringLiteral("Scene/Mixer/gain")));
    m_window.FlushPendingWork();
    QTreeWidgetItem* threshold = TreeItem(QStringLiteral("Scene/Compressor/threshold"));
    ASSERT_NE(threshold, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, tree->visualItemRect(threshold).center());
    m_window.FlushPendingWork();

    // The port clicked last comes first in the label, and the shared row goes by its name,
    // "threshold", although the other port is called gain.
    EXPECT_EQ(m_window.GetSelectionLabel()->text(),
              QStringLiteral("2 ports selected: Scene/Compressor/threshold, Scene/Mixer/gain"));
    // The ports hold -12 and 0.5, so the row shows a dash instead of either number; the tooltip
    // lists the values and how many of the ports are overridden.
    EXPECT_EQ(Shown(QStringLiteral("threshold")), QStringLiteral("\u2014"));
    ASSERT_NE(Row(QStringLiteral("threshold")), nullptr);
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(Row(QStringLiteral("threshold"))->m_pWidget);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->toolTip(), QStringLiteral("Mixed: -12, 0.5\nOverridden on 1 of 2 ports"));

    // Typing into the mixed field writes both ports in one step.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field->height() / 2));
    ASSERT_TRUE(field->GetEditor());
    // Selects whatever the editor holds, so that "-3" becomes the whole text.
    QTest::keyClick(field->GetEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field->GetEditor(), QStringLiteral("-3"));
    QTest::keyClick(field->GetEditor(), Qt::Key_Return);
    m_window.FlushPendingWork();
    QUndoStack* stack = m_window.GetDocument().GetUndoStack();
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->text(0), QStringLiteral("Set threshold on 2 ports to -3"));
    EXPECT_EQ(Shown(QStringLiteral("threshold")), QStringLiteral("-3"));
    // A single undo gives each port its own former value, which is why the row turns back to the
    // dash.
    QTest::keyClick(&m_window, Qt::Key_Z, Qt::ControlModifier);
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("threshold")), QStringLiteral("\u2014"));

    // Ctrl+A on a node takes every item of its compound.
    ASSERT_TRUE(tree->SelectPath(QStringLiteral("Scene/Mixer")));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_A, Qt::ControlModifier);
    m_window.FlushPendingWork();
    // Mixer was the selected node and stays at the front. The comparison stops after it, so the
    // order of the other four is left open.
    EXPECT_TRUE(m_window.GetSelectionLabel()->text().startsWith(QStringLiteral("5 nodes selected: Scene/Mixer, ")))
        << m_window.GetSelectionLabel()->text().toStdString();
}

// With several nodes selected, one that is removed drops out of the selection for good: the undo
// restores it in the graph, but the count stays at 2.
TEST_F(AppWindow, ANodeRemovedFromTheGraphLeavesTheSelection)
{
    QString error;
    ASSERT_TRUE(m_window.SelectPaths({ QStringLiteral("Scene/Mixer"), QStringLiteral("Scene/Oscillator"),
                                       QStringLiteral("Scene/Compressor") },
                                     &error))
        << error.toStdString();
    m_window.FlushPendingWork();
    EXPECT_EQ(m_window.GetSelectionLabel()->text(),
              QStringLiteral("3 nodes selected: Scene/Mixer, Scene/Oscillator, Scene/Compressor"));

    // The removal goes to the graph through the document's command manager and not through the
    // window, so the window has to learn of it as of a change made elsewhere, and the history can
    // undo it.
    torvo::datamodel::CompoundModifierAccessor modifier(Graph()->FindCompound("Scene"));
    ASSERT_TRUE(modifier.RemoveNode(Graph()->FindCompound("Scene").FindNode("Oscillator"),
                                    m_window.GetDocument().GetCommandManager()));
    m_window.FlushPendingWork();
    EXPECT_EQ(m_window.GetSelectionLabel()->text(), QStringLiteral("2 nodes selected: Scene/Mixer, Scene/Compressor"));
    // The label is text made from the selection, so the controller's own count is checked as well.
    EXPECT_EQ(m_window.GetController()->GetItemCount(), 2u);

    // The undo brings the node back, not into the selection.
    m_window.GetDocument().GetUndoStack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(m_window.GetController()->GetItemCount(), 2u);
}

// The shown node removed elsewhere empties the inspector; the undo of the
// removal shows it again, as the window still has it selected.
TEST_F(AppWindow, TheShownNodeComesBackWhenItsRemovalIsUndone)
{
    Select(QStringLiteral("Scene/Mixer"));
    // Kept so that the label after the undo can be compared with exactly what it said before the
    // removal.
    const QString before = m_window.GetSelectionLabel()->text();
    ASSERT_NE(Row(QStringLiteral("Mixer/gain")), nullptr);
    torvo::datamodel::CompoundModifierAccessor modifier(Graph()->FindCompound("Scene"));
    ASSERT_TRUE(modifier.RemoveNode(Graph()->FindCompound("Scene").FindNode("Mixer"),
                                    m_window.GetDocument().GetCommandManager()));
    m_window.FlushPendingWork();
    // The node was the only one shown, so nothing remains at the top level, not even its header.
    EXPECT_TRUE(m_window.GetInspectorView()->GetTopLevel().empty());

    Stack()->undo();
    m_window.FlushPendingWork();
    EXPECT_EQ(Shown(QStringLiteral("Mixer/gain")), QStringLiteral("0.5"));
    EXPECT_EQ(m_window.GetSelectionLabel()->text(), before);

    // The redo removes the node once more, after the inspector has been refilled, so the window
    // must go on following a node that came back.
    Stack()->redo();
    m_window.FlushPendingWork();
    EXPECT_TRUE(m_window.GetInspectorView()->GetTopLevel().empty());
}

// A selection that removals leave with one node shows that node as a fresh
// selection of it would: under its own name, not as "1 node".
TEST_F(AppWindow, ASelectionLeftWithOneNodeShowsItAsThatNode)
{
    QString error;
    ASSERT_TRUE(m_window.SelectPaths({QStringLiteral("Scene/Mixer"), QStringLiteral("Scene/Oscillator")}, &error))
        << error.toStdString();
    m_window.FlushPendingWork();
    torvo::datamodel::CompoundModifierAccessor modifier(Graph()->FindCompound("Scene"));
    ASSERT_TRUE(modifier.RemoveNode(Graph()->FindCompound("Scene").FindNode("Oscillator"),
                                    m_window.GetDocument().GetCommandManager()));
    m_window.FlushPendingWork();
    // The controller has to leave its mode for several items too; otherwise the row would not be
    // found under the node's own path, "Mixer/gain".
    EXPECT_FALSE(m_window.GetController()->IsMultiple());
    EXPECT_EQ(m_window.GetSelectionLabel()->text(), QStringLiteral("Scene/Mixer (node)"));
    EXPECT_EQ(Shown(QStringLiteral("Mixer/gain")), QStringLiteral("0.5"));
}

// A port locked by another editor takes no text at once; hidden, its row goes.
TEST_F(AppWindow, APortLockedOrHiddenElsewhereIsFollowedAtOnce)
{
    Select(QStringLiteral("Scene/Mixer"));
    QString error;
    const torvo::datamodel::PortDescriptorAccessor gain(
        CItemPath::Resolve(*Graph(), QStringLiteral("Scene/Mixer/gain"), &error));
    ASSERT_TRUE(gain.IsValid()) << error.toStdString();
    // One modifier on the port's node serves both changes of state below. Each goes through the
    // command manager and so makes its own undo step, which the end of the test relies on.
    torvo::datamodel::CompoundModifierAccessor modifier(gain.GetNode());
    modifier.Initialize();
    ASSERT_TRUE(modifier.SetPortState(gain, torvo::datamodel::PortDescriptorAccessor::eLocked,
                                      m_window.GetDocument().GetCommandManager()));
    m_window.FlushPendingWork();
    ASSERT_NE(RowWidget(QStringLiteral("Mixer/gain")), nullptr);
    EXPECT_FALSE(RowWidget(QStringLiteral("Mixer/gain"))->isEnabled());
    // Taken after the lock, which is itself a step, so any further step would come from the
    // typing.
    const int steps = Stack()->count();
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(Row(QStringLiteral("Mixer/gain"))->m_pWidget);
    ASSERT_NE(field, nullptr);
    // The click, the digits and Enter are sent to the field as for a normal edit; neither the
    // history nor the shown value may move.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    QTest::keyClicks(field, QStringLiteral("77"));
    QTest::keyClick(field, Qt::Key_Return);
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->count(), steps);
    EXPECT_EQ(Shown(QStringLiteral("Mixer/gain")), QStringLiteral("0.5"));

    ASSERT_TRUE(modifier.SetPortState(gain, torvo::datamodel::PortDescriptorAccessor::eHidden,
                                      m_window.GetDocument().GetCommandManager()));
    m_window.FlushPendingWork();
    EXPECT_EQ(Row(QStringLiteral("Mixer/gain")), nullptr);
    // Takes back the hiding alone. The port returns to the state before it, which is locked and
    // not free, so the row is there again but still disabled.
    Stack()->undo();
    m_window.FlushPendingWork();
    ASSERT_NE(RowWidget(QStringLiteral("Mixer/gain")), nullptr);
    EXPECT_FALSE(RowWidget(QStringLiteral("Mixer/gain"))->isEnabled());
}

// Names that hold "/" (compounds may) or "\" are escaped in paths: the tree, the window's
// selection and Copy Path give the same path, and it selects the item again.
TEST_F(AppWindow, NamesWithSlashesAreEscapedInPathsThatSelectThem)
{
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("slashes.json"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // In the raw string the JSON is written as is, and JSON reads "\\" as one backslash: the
    // node's name is n\1 and the port's p\q, while the compound's a/b needs no escape in JSON.
    out.write(R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","compounds":[
        {"id":"7C9A2E33-4D5F-4061-8CBD-2E3F4A5B6C7D","name":"a/b","nodes":[
          {"name":"n\\1","ports":[{"name":"p\\q","type":"float","direction":"input","value":2.5}]}]}]}]})");
    out.close();
    ASSERT_TRUE(m_window.OpenFile(file));
    m_window.FlushPendingWork();
    // A slash inside a name is written as \/ and a backslash as \\, so a plain slash can only
    // separate names: compound a/b, node n\1 and port p\q give a\/b/n\\1/p\\q.
    const struct {
        const char* path;
        const char* kind;
    } cases[] = {{R"(a\/b)", "compound"}, {R"(a\/b/n\\1)", "node"}, {R"(a\/b/n\\1/p\\q)", "port"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        EXPECT_NE(TreeItem(path), nullptr) << "the tree names it so";
        QString error;
        ASSERT_TRUE(m_window.SelectPath(path, &error)) << error.toStdString();
        m_window.FlushPendingWork();
        EXPECT_EQ(m_window.GetSelectedPath(), path);
    }
    // Split undoes the escapes while it cuts at the plain slashes, which gives four names here. A
    // backslash before another character is no escape and stays, so x\y comes out unchanged.
    EXPECT_EQ(CItemPath::Split(QString::fromLatin1(R"(a\/b/n\\1/p\/q/x\y)")),
              (QStringList{QStringLiteral("a/b"), QString::fromLatin1(R"(n\1)"), QStringLiteral("p/q"),
                           QString::fromLatin1(R"(x\y)")}));
    // The port's one row: the first holder of the view.
    CInspectorView::sInspectorHolder* row = nullptr;
    // Searches level by level: the front element is taken, its children go to the back. The list
    // is a copy of the view's top level, so taking elements out of it leaves the view alone.
    std::vector<CInspectorView::sInspectorElement*> pending = m_window.GetInspectorView()->GetTopLevel();
    while (!row && !pending.empty()) {
        CInspectorView::sInspectorElement* element = pending.front();
        pending.erase(pending.begin());
        row = dynamic_cast<CInspectorView::sInspectorHolder*>(element);
        // A holder without an element has no value to show, so the search goes on past it.
        if (row && !row->m_pElement)
            row = nullptr;
        pending.insert(pending.end(), element->m_Children.begin(), element->m_Children.end());
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(m_window.GetRowExtension()->GetMenu().PathOf(row), QString::fromLatin1(R"(a\/b/n\\1/p\\q)"));
}

// The tree makes the rows of a parent when it opens or a path asks for one:
// 30 nodes of 2,000 ports each cost the rows of the nodes only (the window
// with 5,000,000 ports is a figure in docs/performance.md).
TEST_F(AppWindow, TheTreeMakesRowsOnlyWhereItIsOpened)
{
    QTemporaryDir dir;
    // The text of the 2000 ports is made once and put into each of the 30 nodes, so the file
    // describes 60,000 ports.
    std::string ports;
    for (int i = 0; i < 2000; ++i)
        ports += (i ? "," : "") + std::string(R"({"name":"p)") + std::to_string(i) + R"(","type":"int32"})";
    std::string nodes;
    for (int i = 0; i < 30; ++i)
        nodes += (i ? "," : "") + std::string(R"({"name":"N)") + std::to_string(i) + R"(","ports":[)" + ports + "]}";
    const std::string document = torvo::test::GraphDocument("", nodes);
    const QString path = dir.filePath(QStringLiteral("wide.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.c_str());
    // Closed explicitly, because the file object lives until the end of the test and buffered
    // bytes might otherwise not be on disk when the window reads it.
    file.close();
    ASSERT_TRUE(m_window.OpenFile(path));
    m_window.FlushPendingWork();

    // The iterator visits the items that exist, whether their parents are open or not, so the
    // count tells which rows have been made and not which are visible.
    auto rows = [this] {
        int count = 0;
        for (QTreeWidgetItemIterator it(m_window.GetTree()); *it; ++it)
            ++count;
        return count;
    };
    EXPECT_EQ(rows(), 1 + 1 + 30) << "the library, the compound and its nodes";
    QTreeWidgetItem* node = TreeItem(QStringLiteral("Main/N7"));
    ASSERT_NE(node, nullptr);
    // The node has no child items yet, so the tree would draw no arrow by itself; the policy makes
    // it draw one all the same.
    EXPECT_EQ(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << "it can be opened";
    node->setExpanded(true);
    // Opening N7 adds its 2000 ports to the 32 rows and leaves the other nodes without any.
    EXPECT_EQ(rows(), 32 + 2000);

    // A path selects an item below a node never opened.
    QString error;
    ASSERT_TRUE(m_window.SelectPath(QStringLiteral("Main/N29/p1999"), &error)) << error.toStdString();
    m_window.FlushPendingWork();
    EXPECT_EQ(m_window.GetSelectedPath(), QStringLiteral("Main/N29/p1999"));
    // N29 was never opened by hand, but the path made its rows: 32 + 4000 = 4032. Those of N7 are
    // still there, and the remaining 28 nodes have none.
    EXPECT_EQ(rows(), 32 + 2 * 2000);
    EXPECT_EQ(m_window.GetTree()->GetSelectedPaths(), QStringList(QStringLiteral("Main/N29/p1999")));
    // The ports end at p1999, so asking for the one after it has to fail even though the rows of
    // N29 now exist.
    EXPECT_FALSE(m_window.SelectPath(QStringLiteral("Main/N29/p2000"), &error));
}
