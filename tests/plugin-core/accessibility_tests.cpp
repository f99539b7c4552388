// Screen readers: the rows' accessible interfaces, their names, states and actions, and the events a client receives.
#include "inspectortestsupport.h"

#include "cinspectoraccessible.h"
#include "ctorvobaseelement.h"
#include "ctorvoboolwidget.h"
#include "ctorvodatawidget.h"
#include "cqtenumdatawidget.h"
#include "iinspectorrowextension.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using torvotest::InspectorFixture;

namespace {

// A node with a row of every kind: check boxes, value fields (with and
// without an override), a text, a choice, two vectors whose cells share
// labels, a dynamic array and an asset picker.
std::string AccessibleDocument()
{
    // The tests lean on the values here: quality 2 must read as "High" and list/ArraySize as "2",
    // so changing the document means changing the table of cases as well.
    return torvotest::MakeDocument(
        torvotest::QualityAndListTypes(2),
        std::string(R"({"name":"Mixer","ports":[)") + torvotest::OverrideMarkPorts() + std::string(R"(,
            {"name":"label","type":"text","value":"a"},
            {"name":"quality","type":")") + torvotest::kQualityType + R"(","value":2},
            {"name":"offset","type":"vector3"},
            {"name":"scale","type":"vector3"},
            {"name":"list","type":")" + torvotest::kFloatListType + R"("},
            {"name":"preset","type":"assetReference"}]})");
}

// What a test's client hears: every event Qt would hand to a screen reader.
struct Heard {
    QAccessible::Event type;
    // Used only for comparing addresses, never dereferenced, so an entry may outlast the object it
    // names.
    QObject* object;
    // Tells that the checked bit changed, not what it changed to; a test reads the new state from
    // the row's interface.
    bool checkedChanged;
};
// Global because the listener is a plain function pointer with no context argument. Tests clear it
// just before the step they watch, so that events from showing the view can't satisfy a later
// check.
std::vector<Heard> g_Heard;

// Copies what the tests need out of the event, since the pointer belongs to the sender and is not
// kept after the call.
void Listen(QAccessibleEvent* event)
{
    bool checked = false;
    // changedStates() exists only on the state change subclass, so the type has to be tested
    // before the cast.
    if (event->type() == QAccessible::StateChanged)
        checked = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().checked;
    g_Heard.push_back({event->type(), event->object(), checked});
}

class AccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A client listens from the start, as a screen reader running before the host.
        g_Heard.clear();
        // Set before the node is shown, because a view without a client leaves far rows hidden, as
        // the last test here demonstrates.
        CInspectorAccessible::SetListener(&Listen);
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs and
        // removes the listener.
        ASSERT_TRUE(m_fixture.ShowOnScreen(m_fixture.Node("Mixer"), 480, 600));
    }
    void TearDown() override
    {
        // The listener is set on the class, not on a view, so it has to be taken away for tests
        // that start without a client. It goes before m_fixture is destroyed, which keeps the
        // view's teardown out of g_Heard.
        CInspectorAccessible::SetListener(nullptr);
    }
    // Takes a path below the node: "offset/x" looks up "Mixer/offset/x". A missing row is recorded
    // as a failure and returned as null.
    QWidget* Row(const std::string& path)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and won't compile in a
        // function that returns a pointer.
        EXPECT_NE(row, nullptr) << path;
        return row ? row->m_pWidget->GetQWidget() : nullptr;
    }
    // Qt keeps the interface and hands out the same one for an object while it lives, so tests
    // compare these pointers and never delete them.
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static bool Heard(QAccessible::Event type, QObject* object)
    {
        // Inside this class the name Heard means this method and hides the struct, hence auto for
        // the element type.
        for (const auto& heard : g_Heard) {
            if (heard.type == type && heard.object == object)
                return true;
        }
        return false;
    }

    // GoogleTest builds a new test object for each test, so overrides, undo steps and read-only
    // flags set by one don't reach the next.
    InspectorFixture m_fixture{AccessibleDocument()};
};

struct RowCase {
    const char* path;
    QAccessible::Role role;
    const char* name;
    const char* value;         // null: not checked
    const char* description;   // null: not checked
    // Compared only when the role is CheckBox; for other rows the value is ignored.
    bool checked;
    // Null skips the check, as for the text row.
    const char* action;        // an action the row offers
    // Checked both ways: a row with false here fails if it offers the action.
    bool removesOverride;      // "Remove override" offered
};

TEST_F(AccessibilityTest, EveryKindOfRowHasItsRoleNameValueStateAndActions)
{
    // Cells carry their vector's name in front: path "offset/x" must read "offset x", since a bare
    // "x" would sound the same for offset and scale.
    const RowCase cases[] = {
        {"flag", QAccessible::CheckBox, "flag", nullptr, "bool, overridden", true, "Toggle", true},
        {"plainFlag", QAccessible::CheckBox, "plainFlag", nullptr, "bool, not overridden", false, "Toggle", false},
        {"gain", QAccessible::EditableText, "gain", "0.75", "float, overridden", false, "Press", true},
        {"plainGain", QAccessible::EditableText, "plainGain", "0.25", "float, not overridden", false, "Press", false},
        {"label", QAccessible::EditableText, "label", nullptr, nullptr, false, nullptr, false},
        {"quality", QAccessible::ComboBox, "quality", "High", nullptr, false, "ShowMenu", false},
        {"offset/x", QAccessible::EditableText, "offset x", nullptr, nullptr, false, "Press", false},
        {"scale/z", QAccessible::EditableText, "scale z", nullptr, nullptr, false, "Press", false},
        {"list/ArraySize", QAccessible::SpinBox, "list ArraySize", "2", nullptr, false, "Press", false},
        {"preset", QAccessible::ComboBox, "preset", "None", "assetReference, not overridden", false, "ShowMenu", false},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.path);
        QWidget* row = Row(c.path);
        // ASSERT ends the whole test at the first missing row, as the lines below dereference it;
        // the EXPECT checks let the remaining rows run.
        ASSERT_NE(row, nullptr);
        QAccessibleInterface* iface = Of(row);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
        if (c.value) {
            EXPECT_EQ(iface->text(QAccessible::Value).toStdString(), c.value);
        }
        if (c.description) {
            EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), c.description);
        }
        if (c.role == QAccessible::CheckBox) {
            EXPECT_TRUE(iface->state().checkable);
            // The state flags are one-bit integer fields, so the cast gives both sides of the
            // comparison the type bool.
            EXPECT_EQ(static_cast<bool>(iface->state().checked), c.checked);
        }
        EXPECT_EQ(iface->parent()->object(), &m_fixture.m_view) << "rows are children of their view";
        // Walks up to the view and back down: the index the view reports for a row must lead to
        // that same row.
        EXPECT_EQ(iface->parent()->child(iface->parent()->indexOfChild(iface)), iface);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        if (c.action) {
            EXPECT_TRUE(names.contains(QString::fromLatin1(c.action))) << names.join(',').toStdString();
        }
        EXPECT_EQ(names.contains(QStringLiteral("Remove override")), c.removesOverride)
            << names.join(',').toStdString();
    }
}

TEST_F(AccessibilityTest, ARowWithoutAnEditableValueIsStaticText)
{
    CTorvoDataWidget* gain = dynamic_cast<CTorvoDataWidget*>(Row("gain"));
    // Covers both a row that wasn't found and one of another widget class, since the cast gives
    // null for either.
    ASSERT_NE(gain, nullptr);
    gain->GetDataElement()->SetReadOnly(true);
    QAccessibleInterface* iface = Of(gain);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->actionInterface()->actionNames().contains(iface->actionInterface()->pressAction()));
    // Invoked by name whether or not the row lists it, because a client can send any action name.
    // The row itself has to refuse.
    iface->actionInterface()->doAction(QStringLiteral("Remove override"));
    InspectorFixture::Deliver();
    EXPECT_TRUE(m_fixture.Port("Mixer", "gain").HasNodeOverrideValue(false)) << "a read-only row changes nothing";
}

TEST_F(AccessibilityTest, TheGroupHeaderTellsAndChangesItsExpandedState)
{
    QAccessibleInterface* view = Of(&m_fixture.m_view);
    ASSERT_NE(view, nullptr);
    // The group header is child 0 and the rows come after it.
    QAccessibleInterface* header = view->child(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->text(QAccessible::Name).toStdString(), "Mixer");
    EXPECT_EQ(header->role(), QAccessible::TreeItem);
    EXPECT_TRUE(header->state().expandable);
    EXPECT_TRUE(header->state().expanded);
    EXPECT_EQ(view->indexOfChild(header), 0);
    ASSERT_NE(header->actionInterface(), nullptr);
    header->actionInterface()->doAction(QStringLiteral("Collapse"));
    EXPECT_FALSE(m_fixture.m_view.GetTopLevel().front()->m_bExpanded);
    EXPECT_TRUE(header->state().collapsed);
    // Collapsing keeps the row in the tree and marks it invisible, so a client holding its
    // interface still gets an answer.
    EXPECT_TRUE(Of(Row("gain"))->state().invisible);
    EXPECT_EQ(view->child(0), header) << "the same header answers again";
    header->actionInterface()->doAction(QStringLiteral("Expand"));
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().front()->m_bExpanded);
}

TEST_F(AccessibilityTest, AClientHearsValueAndCheckedChanges)
{
    QWidget* gain = Row("gain");
    QWidget* flag = Row("flag");
    ASSERT_TRUE(gain && flag);
    g_Heard.clear();
    torvo::datamodel::CSimpleValue value;
    value.SetFloatValue(1.5f);
    // The change goes through the modifier and not through the widget, so the event has to come
    // from the view following the data. The row already has an override of 0.75, which 1.5
    // replaces.
    m_fixture.Modifier().AddNodeOverrideValue(m_fixture.Port("Mixer", "gain"), value, &m_fixture.m_manager);
    InspectorFixture::Deliver();
    EXPECT_TRUE(Heard(QAccessible::ValueChanged, gain));
    EXPECT_EQ(Of(gain)->text(QAccessible::Value).toStdString(), "1.5");

    g_Heard.clear();
    // The point lies on the box itself; further right, at x 30, is the override mark, as the
    // tooltip test shows.
    QTest::mouseClick(Row("plainFlag"), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
    InspectorFixture::Deliver();
    // Accepts a checked change from whichever object sent it; the state read below ties the result
    // to plainFlag, which starts unchecked.
    bool checked = false;
    for (const auto& heard : g_Heard)
        checked = checked || (heard.type == QAccessible::StateChanged && heard.checkedChanged);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(Of(Row("plainFlag"))->state().checked);
}

TEST_F(AccessibilityTest, RemoveOverrideIsAnActionAndTheDeleteKey)
{
    QAccessibleInterface* gain = Of(Row("gain"));
    gain->actionInterface()->doAction(QStringLiteral("Remove override"));
    InspectorFixture::Deliver();
    EXPECT_FALSE(m_fixture.Port("Mixer", "gain").HasNodeOverrideValue(false));
    // Read from the interface obtained before the removal, so its description has to follow the
    // row's current state.
    EXPECT_EQ(gain->text(QAccessible::Description).toStdString(), "float, not overridden");

    // The keyboard: the focused row's override goes with Delete, and undo brings it back.
    QWidget* flag = Row("flag");
    flag->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(flag, Qt::Key_Delete);
    InspectorFixture::Deliver();
    EXPECT_FALSE(m_fixture.Port("Mixer", "flag").HasNodeOverrideValue(false));
    m_fixture.m_stack.undo();
    InspectorFixture::Deliver();
    EXPECT_TRUE(m_fixture.Port("Mixer", "flag").HasNodeOverrideValue(false));

    // Delete on a row without an override, or a read-only one, changes nothing.
    const int commands = m_fixture.m_stack.count();
    QWidget* plain = Row("plainGain");
    plain->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(plain, Qt::Key_Delete);
    flag = Row("flag");
    // The undo above gave flag its override back, so there is something for Delete to remove and
    // the read-only state is what must stop it.
    dynamic_cast<CInspectorDataWidget*>(flag)->GetDataElement()->SetReadOnly(true);
    flag->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(flag, Qt::Key_Delete);
    InspectorFixture::Deliver();
    EXPECT_EQ(m_fixture.m_stack.count(), commands);
    EXPECT_TRUE(m_fixture.Port("Mixer", "flag").HasNodeOverrideValue(false));
}

TEST_F(AccessibilityTest, TheMarksTooltipSaysWhatComesBack)
{
    // The tooltip a hover at pos shows on a row widget; empty when it shows none.
    const auto tipAt = [](QWidget* row, const QPoint& pos) {
        // Sent directly to the row, so the test doesn't wait for the hover delay or move the real
        // pointer.
        QHelpEvent help(QEvent::ToolTip, pos, row->mapToGlobal(pos));
        QApplication::sendEvent(row, &help);
        // QToolTip::text() is shared by the whole application and may still hold an earlier row's
        // tip, so it counts only if the row accepted this event.
        return help.isAccepted() ? QToolTip::text() : QString();
    };
    QWidget* gain = Row("gain");
    const QString onMark = tipAt(gain, QPoint(gain->width() - 10, 10));
    // The tip names the value that returns, 0.5, not the override of 0.75 that the row shows now.
    EXPECT_TRUE(onMark.startsWith(QStringLiteral("Remove override: the node's own value is 0.5"))) << onMark.toStdString();
    EXPECT_TRUE(onMark.contains(IInspectorRowExtension::RemoveOverrideKeyText()));

    const struct {
        const char* row;
        // For a row 300 wide, -10 means x 290, which keeps the point at the right edge whatever
        // the row's width.
        int x; // from the left, or from the right when negative
        bool mark;
    } cases[] = {
        { "gain", 10, false },       // off the mark
        { "plainGain", -10, false }, // no override, no mark
        { "flag", 30, true },        // the check box's mark, right of the box
        { "flag", 10, false },       // the box itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " at " + std::to_string(c.x));
        QWidget* row = Row(c.row);
        const QString tip = tipAt(row, QPoint(c.x < 0 ? row->width() + c.x : c.x, 10));
        EXPECT_EQ(tip.startsWith(QStringLiteral("Remove override")), c.mark) << tip.toStdString();
    }
}

TEST_F(AccessibilityTest, TheInPlaceEditorCarriesTheRowsName)
{
    auto* gain = dynamic_cast<CQTSimpleDataWidget*>(Row("gain"));
    ASSERT_NE(gain, nullptr);
    // A click at x 10 is off the override mark, so it opens the editor.
    QTest::mouseClick(gain, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_NE(gain->GetEditor(), nullptr);
    EXPECT_EQ(gain->GetEditor()->accessibleName().toStdString(), "gain");
    // Asks the editor's own interface too, since that is what a client reads when focus moves into
    // the editor.
    EXPECT_EQ(Of(gain->GetEditor())->text(QAccessible::Name).toStdString(), "gain");
    gain->FinishValueEdit(false);

    auto* quality = dynamic_cast<CQTEnumDataWidget*>(Row("quality"));
    ASSERT_NE(quality, nullptr);
    quality->StartEditing();
    ASSERT_NE(quality->GetPopupList(), nullptr);
    EXPECT_EQ(quality->GetPopupList()->accessibleName().toStdString(), "quality") << "the choice list too";
    quality->FinishValueEdit(false);
}

// Without a client, a view on screen keeps far rows hidden: they are still its children.
TEST(AccessibilityFarRows, FarRowsStayInTheTreeAndAreShownOnceAClientListens)
{
    std::string ports;
    // Makes p0 to p119, with a comma before each port but the first.
    for (int i = 0; i < 120; ++i)
        ports += std::string(i ? "," : "") + R"({"name":"p)" + std::to_string(i) + R"(","type":"float"})";
    InspectorFixture fixture(torvotest::MakeDocument("", R"({"name":"Long","ports":[)" + ports + "]}"));
    QScrollArea area;
    area.setWidgetResizable(true);
    area.setWidget(&fixture.m_view);
    // Only 200 pixels high, so the last of the 120 rows lies far below the visible part.
    area.resize(360, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    fixture.Show(fixture.Node("Long"));
    QCoreApplication::processEvents();
    QWidget* last = torvotest::FindRow(fixture.m_view, "Long/p119")->m_pWidget->GetQWidget();
    ASSERT_FALSE(last->isVisible()) << "far from what can be seen";

    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&fixture.m_view);
    EXPECT_EQ(view->childCount(), 121) << "the header and every row";
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(last);
    // The header takes index 0, so port pN sits at N + 1 and p119 at 120.
    EXPECT_EQ(view->indexOfChild(row), 120);
    EXPECT_EQ(row->parent(), view);
    EXPECT_EQ(row->text(QAccessible::Name).toStdString(), "p119");

    CInspectorAccessible::SetListener(&Listen);
    // The hidden rows are checked only after pending events have run, so showing them needn't
    // happen inside SetListener.
    QCoreApplication::processEvents();
    EXPECT_TRUE(last->isVisible()) << "a listening client reaches every row";
    CInspectorAccessible::SetListener(nullptr);
    // setWidget gave the scroll area ownership of the view, which is really a member of fixture.
    // The area is destroyed first, being declared later, and would delete that member if it
    // weren't taken back.
    area.takeWidget();
}

} // namespace
