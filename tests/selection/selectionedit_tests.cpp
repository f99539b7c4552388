// Editing a selection: one write to every item, undo and redo, the write guard, following the graph.
#include "selectionfixture.h"

#include "inspectorfixture.h"
#include "inspectortestsupport.h"

#include "cassetstore.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "csimpledataelement.h"
#include "ctorvodatawidget.h"
#include "ctorvorowmodel.h"
#include "ctorvotextwidget.h"
#include "irevisioncontroluihelper.h"
#include "isystem.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace torvo::datamodel;
using selectiontest::SelectionFixture;

namespace {

using Holder = CInspectorView::sInspectorHolder;

// Types a plain value, an expression or a relative entry such as "+=0.1" into a value field. True
// does not mean that the entry was accepted: the tests of refused entries also expect true here
// and look for the refusal on the field afterwards.
bool Type(Holder* row, const std::string& text)
{
    return torvotest::TypeInto(dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget), text);
}

// Answers false if the row has no check box, which the calling test reports as a failed edit. The
// press lands 10 pixels from the left edge at half height, whatever the width of the widget.
bool ClickBox(Holder* row)
{
    auto* box = dynamic_cast<CQTSimpleBoolWidget*>(row->m_pWidget);
    if (!box)
        return false;
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(10, box->height() / 2));
    return true;
}

// Takes the label a user sees, not the key that is stored: picking "High" for quality leaves "2"
// in the port.
bool Pick(Holder* row, const char* label)
{
    return PickChoice(dynamic_cast<CQTEnumDataWidget*>(row->m_pWidget), QString::fromUtf8(label));
}

// Replaces the whole text of a text row the way a user would: a press opens the editor, the old
// text is selected and typed over, and leaving the editor commits.
bool TypeText(Holder* row, const std::string& text)
{
    auto* field = dynamic_cast<CTorvoTextWidget*>(row->m_pWidget);
    if (!field)
        return false;
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTextEdit* editor = field->GetEditor();
    // The press opened no editor, so there is nothing to type into and the edit counts as failed.
    if (!editor)
        return false;
    // Selects the old text first; without this the typed characters would join the old label
    // instead of replacing it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromStdString(text));
    // The field commits when the focus leaves its editor.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    // sendEvent delivers before it returns, so the event may live on the stack and the editor has
    // handled the loss of focus when the function answers true.
    QApplication::sendEvent(editor, &focusOut);
    return true;
}

// Opens the field's editor with a press, steps the number up with the arrow
// key and commits with Return.
bool StepUp(Holder* row)
{
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    if (!field)
        return false;
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field->height() / 2));
    // Without an editor the keys below would have no receiver, so the edit is reported as failed.
    if (!field->GetEditor())
        return false;
    // Up only changes the number in the editor, for example from 0.5 to 0.6, and Return commits
    // it. This is why the arrow case still expects a single command.
    QTest::keyClick(field->GetEditor(), Qt::Key_Up);
    QTest::keyClick(field->GetEditor(), Qt::Key_Return);
    return true;
}

// Presses 8 pixels from the right edge of the row's widget, where the override mark is expected.
// The answer is true even if the press hits nothing; a miss shows up later, when the undo stack
// has no command.
bool PressMark(Holder* row)
{
    QWidget* widget = row->m_pWidget->GetQWidget();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(widget->width() - 8, widget->height() / 2));
    return true;
}

// One edit of one shared row. The function drives the row's widget as a user would, and the
// command is the exact text expected on the undo stack. The list of values may be empty, as for
// the asset picker; then only the saved document and the row's mixed state are checked.
struct EditCase {
    const char* name;
    std::vector<std::string> items;
    const char* row;
    std::function<bool(Holder*)> edit;
    const char* command;
    // What each item holds afterwards: (item path, value as text).
    std::vector<std::pair<std::string, std::string>> after;
};

void PrintTo(const EditCase& editCase, std::ostream* out)
{
    *out << editCase.name;
}

// Reads one value from the graph itself, not from the inspector, so an edit that changed only the
// display would be noticed. The path has three forms: "A/gain" is a port's value, "A/list#" is an
// array's size, and "=s1.0" is a member of a data value by index. The path must not be empty.
std::string ValueOf(const SelectionFixture& fixture, const std::string& path)
{
    if (path.front() == '=') {
        // For "=s1.0" the dot is at position 3, so the name is "s1" and the member index is 0. The
        // dot is required: without it the text handed to stoi would start with "=" and stoi would
        // throw.
        const std::string::size_type dot = path.find('.');
        const DataAccessor value = fixture.Value(path.substr(1, dot - 1));
        return value.GetMemberAt(std::stoi(path.substr(dot + 1))).GetValue().GetStringRepresentation(-1);
    }
    // For "A/list#" the mark is at position 6, which leaves "A/list" as the port path.
    const std::string::size_type hash = path.find('#');
    if (hash != std::string::npos)
        return std::to_string(fixture.Port(path.substr(0, hash)).GetArraySize());
    return fixture.Port(path).GetValue().GetStringRepresentation(-1);
}

// Plain entries and expressions give every item one value: "1/4" writes 0.25 to all three.
// Relative entries start from each item's own value: with gain at 0.5, 0.5 and 0.75, "+=0.1" gives
// 0.6, 0.6 and 0.85, and with bias at 3, 1 and 4, "*=2" gives 6, 2 and 8. The number in a command
// text is that of the items the edit concerns: removing the override of bias on B, C and E says 2
// nodes, because C has none.
const std::vector<EditCase> kEditCases = {
    {"ValueField", {"A", "B", "C"}, "3 nodes/gain", [](Holder* row) { return Type(row, "2.5"); },
     "Set gain on 3 nodes to 2.5", {{"A/gain", "2.5"}, {"B/gain", "2.5"}, {"C/gain", "2.5"}}},
    {"ArrowStepsEveryItem", {"A", "A2"}, "2 nodes/gain", StepUp, "Set gain on 2 nodes to 0.6",
     {{"A/gain", "0.6"}, {"A2/gain", "0.6"}}},
    {"PartlyCheckedBoxBecomesChecked", {"A", "B", "C"}, "3 nodes/flag", ClickBox, "Set flag on 3 nodes to true",
     {{"A/flag", "true"}, {"B/flag", "true"}, {"C/flag", "true"}}},
    {"EnumerationPicker", {"A", "B", "C"}, "3 nodes/quality", [](Holder* row) { return Pick(row, "High"); },
     "Set quality on 3 nodes to High", {{"A/quality", "2"}, {"B/quality", "2"}, {"C/quality", "2"}}},
    {"TextField", {"A", "B"}, "2 nodes/label", [](Holder* row) { return TypeText(row, "bus"); },
     "Set label on 2 nodes to bus", {{"A/label", "bus"}, {"B/label", "bus"}}},
    {"ArraySize", {"A", "C", "E"}, "3 nodes/list/ArraySize", [](Holder* row) { return Type(row, "4"); },
     "Set ArraySize on 3 nodes to 4", {{"A/list#", "4"}, {"C/list#", "4"}, {"E/list#", "4"}}},
    {"AssetPicker", {"A", "B"}, "2 nodes/asset", [](Holder* row) { return Pick(row, "Other"); },
     "Set asset on 2 nodes to Other", {}},
    {"RemoveOverrideOnTheMark", {"B", "C", "E"}, "3 nodes/bias", PressMark, "Remove override of bias on 2 nodes",
     {{"B/bias", "1"}, {"C/bias", "1"}, {"E/bias", "1"}}},
    {"PortsAcrossCompounds", {"A/gain", "E/gain"}, "gain", [](Holder* row) { return Type(row, "7"); },
     "Set gain on 2 ports to 7", {{"A/gain", "7"}, {"E/gain", "7"}}},
    {"DataValueMembers", {"=s1", "=s2"}, "s1/a", [](Holder* row) { return Type(row, "5"); }, "Set a on 2 data values to 5",
     {{"=s1.0", "5"}, {"=s2.0", "5"}}},
    {"ExpressionOnEveryItem", {"A", "B", "C"}, "3 nodes/gain", [](Holder* row) { return Type(row, "1/4"); },
     "Set gain on 3 nodes to 0.25", {{"A/gain", "0.25"}, {"B/gain", "0.25"}, {"C/gain", "0.25"}}},
    {"RelativeAddToEachOwnValueOfAMixedRow", {"A", "B", "C"}, "3 nodes/gain",
     [](Holder* row) { return Type(row, "+=0.1"); }, "Add 0.1 to gain on 3 nodes",
     {{"A/gain", "0.6"}, {"B/gain", "0.6"}, {"C/gain", "0.85"}}},
    {"RelativeMultiplyAcrossCompounds", {"B", "C", "E"}, "3 nodes/bias", [](Holder* row) { return Type(row, "*=2"); },
     "Multiply bias by 2 on 3 nodes", {{"B/bias", "6"}, {"C/bias", "2"}, {"E/bias", "8"}}},
    {"RelativeArraySize", {"A", "C", "E"}, "3 nodes/list/ArraySize", [](Holder* row) { return Type(row, "+=1"); },
     "Add 1 to ArraySize on 3 nodes", {{"A/list#", "3"}, {"C/list#", "3"}, {"E/list#", "3"}}},
    {"RelativeDataValueMembers", {"=s1", "=s2"}, "s1/a", [](Holder* row) { return Type(row, "-=0.5"); },
     "Subtract 0.5 from a on 2 data values", {{"=s1.0", "0.5"}, {"=s2.0", "1.5"}}},
    {"RelativeDivideOnPorts", {"A/gain", "E/gain"}, "gain", [](Holder* row) { return Type(row, "/=2"); },
     "Divide gain by 2 on 2 ports", {{"A/gain", "0.25"}, {"E/gain", "0.125"}}},
    {"DictionaryPicker", {"G1", "G2"}, "2 nodes/entry", [](Holder* row) { return Pick(row, "Health"); },
     "Set entry on 2 nodes to Health", {{"G1/m_entry", "Health"}, {"G2/m_entry", "Health"}}},
};

class SelectionEditTest : public ::testing::TestWithParam<EditCase> {
};

// Follows one edit through its whole life: find the row, edit through the widget, deliver the
// queued updates, compare the command and the graph, then undo and redo. Whole saved documents are
// compared, so a change to something the case does not list is noticed as well when it is not
// undone.
TEST_P(SelectionEditTest, OneEditWritesEveryItemInOneCommandThatUndoAndRedoRestoreExactly)
{
    const EditCase& editCase = GetParam();
    SelectionFixture fixture;
    fixture.Show(editCase.items);
    fixture.m_view.show();
    // The edits are mouse and key events, so the window has to be on screen before the first one
    // is sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    Holder* row = torvotest::FindRow(fixture.m_view, editCase.row);
    ASSERT_NE(row, nullptr) << torvotest::DumpTree(fixture.m_view);
    const std::string before = fixture.Saved();

    ASSERT_TRUE(editCase.edit(row));
    // Lets queued updates run before anything is read; the controller refreshes its rows from a
    // queue and not within the write.
    SelectionFixture::Deliver();

    // Exactly one command, however many items were written, so that one undo takes back the whole
    // edit. Fatal, because the next line reads the command at index 0.
    ASSERT_EQ(fixture.m_stack.count(), 1);
    EXPECT_EQ(fixture.m_stack.text(0).toStdString(), editCase.command);
    for (const auto& expected : editCase.after)
        EXPECT_EQ(ValueOf(fixture, expected.first), expected.second) << expected.first;
    const std::string after = fixture.Saved();
    // The only check on the graph for a case without listed values: the edit must have changed
    // something in the document.
    EXPECT_NE(after, before);

    // The row reads the same everywhere now, unless a relative edit left
    // the items their own values.
    bool differ = false;
    // Tells whether the items should still differ: 0.6, 0.6 and 0.85 do, three times 2.5 do not.
    // With an empty list the loop does not run, so front() is not called and the row must not be
    // mixed.
    for (const auto& expected : editCase.after)
        differ = differ || expected.second != editCase.after.front().second;
    // Looks the row up again instead of trusting the earlier pointer, since a refill during
    // delivery could have replaced the rows.
    row = torvotest::FindRow(fixture.m_view, editCase.row);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(fixture.m_controller.GetRowState(row->m_pElement), nullptr);
    EXPECT_EQ(fixture.m_controller.GetRowState(row->m_pElement)->m_bMixed, differ);

    fixture.m_stack.undo();
    SelectionFixture::Deliver();
    // Equal text means that each item got its own old value back, not one common value, which
    // matters most for rows that were mixed.
    EXPECT_EQ(fixture.Saved(), before);
    fixture.m_stack.redo();
    SelectionFixture::Deliver();
    EXPECT_EQ(fixture.Saved(), after);
}

INSTANTIATE_TEST_SUITE_P(RowKinds, SelectionEditTest, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A relative entry that at least one item cannot take. The reason is the full text the field must
// give, so rewording a message means changing the table as well.
struct RefusedRelativeCase {
    const char* name;
    std::vector<std::string> items;
    const char* row;
    const char* entry;
    const char* reason;
};

void PrintTo(const RefusedRelativeCase& refusedCase, std::ostream* out)
{
    *out << refusedCase.name;
}

class RefusedRelativeEditTest : public ::testing::TestWithParam<RefusedRelativeCase> {
};

// The edit is all or nothing: if the result for one item is not allowed, the others stay unwritten
// too, even those whose own result would fit.
TEST_P(RefusedRelativeEditTest, AnItemThatCannotTakeItsResultStopsTheWholeEdit)
{
    const RefusedRelativeCase& refusedCase = GetParam();
    SelectionFixture fixture;
    fixture.Show(refusedCase.items);
    fixture.m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    Holder* row = torvotest::FindRow(fixture.m_view, refusedCase.row);
    ASSERT_NE(row, nullptr) << torvotest::DumpTree(fixture.m_view);
    const std::string before = fixture.Saved();

    // Only says that the entry was typed and committed; whether it was refused is read from the
    // field below.
    ASSERT_TRUE(Type(row, refusedCase.entry));
    SelectionFixture::Deliver();
    EXPECT_EQ(fixture.m_stack.count(), 0) << "no command";
    EXPECT_EQ(fixture.Saved(), before) << "no item written";
    // Uses the row found before the edit: since nothing was written, the same field must still be
    // there and hold the refusal.
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsEntryRefused());
    EXPECT_EQ(field->GetRefusalReason().toStdString(), refusedCase.reason);
}

// In numbers: 0.5 times 4.6e38 is 2.3e38, below the float limit of 3.4028235e38, while 0.75 times
// 4.6e38 is 3.45e38, above it. The arrays hold 2 elements each, so "-=3" would give a size of -1.
const RefusedRelativeCase kRefusedRelatives[] = {
    // 0.5 and 0.5 times 4.6e38 fit a float; C's 0.75 times it does not.
    {"OneItemPastTheRange", {"A", "B", "C"}, "3 nodes/gain", "*=4.6e38",
     "out of range for float (0 or a magnitude from 1.4e-45 to 3.4028235e38)"},
    {"DivisionByZero", {"A", "B", "C"}, "3 nodes/gain", "/=0", "division by zero"},
    {"ANegativeSize", {"A", "C", "E"}, "3 nodes/list/ArraySize", "-=3", "a size is not negative"},
};

INSTANTIATE_TEST_SUITE_P(Entries, RefusedRelativeEditTest, ::testing::ValuesIn(kRefusedRelatives),
                         [](const ::testing::TestParamInfo<RefusedRelativeCase>& info) {
                             return std::string(info.param.name);
                         });

// The host's helper: refuses the compounds it is told to, and counts its questions.
class RefusingHelper : public kel4::IRevisionControlUIHelper {
public:
    RefusingHelper(const kel4::CAssetStore& store, std::string refused)
        : m_Store(store)
        , m_Refused(std::move(refused))
    {
    }
    // Answers from the store of the graph under test, so the objects asked about are the ones the
    // fixture loaded.
    kel4::KELHandle<kel4::IDbObject> GetDbObject(const kel4::DbObjectId& id) override { return m_Store.GetDbObject(id); }
    // Refuses the whole list if one valid asset in it has the refused id. A handle that is not
    // valid is passed over before its id is read.
    bool CanEditAssets(const std::list<kel4::KELHandle<kel4::IDbObject>>& assets, bool, bool,
                       const std::string&) override
    {
        // Counted before the loop, so a question that ends in a refusal counts too, and once per
        // call however many assets the list holds.
        ++m_Asked;
        for (const auto& asset : assets) {
            if (asset.IsValid() && asset->GetId().GetStr() == m_Refused)
                return false;
        }
        return true;
    }
    // Only a reference: the store must outlive the helper. In the test below the fixture is
    // declared first and therefore destroyed last.
    const kel4::CAssetStore& m_Store;
    std::string m_Refused;
    int m_Asked = 0;
};

// Registers a service for the length of a scope. The destructor takes it back even when a fatal
// assertion leaves the test early, so later tests do not find a helper that is gone. The scope
// does not own the service, so the service has to be declared before it.
class ServiceScope {
public:
    explicit ServiceScope(pkf::IBase* service) { pkfGetSystem()->RegisterService("RevisionControlUIHelper", service); }
    ~ServiceScope() { pkfGetSystem()->UnregisterService("RevisionControlUIHelper"); }
    // A copy would unregister the service a second time, and possibly while the first scope still
    // needs it.
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;
};

// What the helper refuses and what must follow: whether the edit is written, and how many times
// CanEditAssets is called in all.
struct GuardCase {
    const char* name;
    const char* refused; // compound id the helper refuses, or ""
    bool written;
    int asked;
};

class SelectionGuardTest : public ::testing::TestWithParam<GuardCase> {
};

// Selects three nodes from two compounds, so asking once per item would give 3 questions and
// asking once per compound gives 2. All the answers have to be in before the first write, or a
// refusal by the second compound would leave the first one changed.
TEST_P(SelectionGuardTest, TheGuardIsAskedOncePerCompoundAndARefusalWritesNothing)
{
    const GuardCase& guardCase = GetParam();
    SelectionFixture fixture(selectiontest::SelectionDocument({"Main", "Other"}));
    RefusingHelper helper(fixture.m_graph->GetAssetStore(), guardCase.refused);
    // Declared after the helper, so it is destroyed first and the service is unregistered while
    // the helper still exists.
    ServiceScope scope(&helper);
    // Two nodes of Main, one of Other.
    fixture.Show({"A", "C", "E"});
    Holder* row = torvotest::FindRow(fixture.m_view, "3 nodes/gain");
    ASSERT_NE(row, nullptr);
    const std::string before = fixture.Saved();

    ASSERT_TRUE(Type(row, "9"));
    SelectionFixture::Deliver();

    EXPECT_EQ(helper.m_Asked, guardCase.asked);
    EXPECT_EQ(fixture.m_stack.count(), guardCase.written ? 1 : 0);
    if (guardCase.written) {
        for (const char* port : {"A/gain", "C/gain", "E/gain"})
            EXPECT_EQ(ValueOf(fixture, port), "9") << port;
    } else {
        EXPECT_EQ(fixture.Saved(), before) << "a refusal anywhere writes nothing anywhere";
        // The row is found again by its path, because it must still be part of the view after a
        // refused edit.
        row = torvotest::FindRow(fixture.m_view, "3 nodes/gain");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ShownValue(row->m_pElement), "\xE2\x80\x94") << "the row still shows the values as mixed";
    }
}

// The first refusal ends the questions: if Main refuses, Other is not asked and the count is 1. If
// Other refuses, Main has already allowed the edit, yet nothing may be written to Main either.
const GuardCase kGuardCases[] = {
    {"BothAllow", "", true, 2},
    {"FirstRefuses", selectiontest::kMainId, false, 1},
    {"SecondRefuses", selectiontest::kOtherId, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Compounds, SelectionGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// The selection follows a removal but does not remember the item: after the undo the node is back
// in the graph, while the selection stays at the two nodes that were left.
TEST(SelectionFollowsGraph, ARemovedItemLeavesTheSelectionAndAnUndoDoesNotBringItBack)
{
    SelectionFixture fixture;
    fixture.Show({"A", "B", "C"});
    CompoundModifierAccessor modifier(fixture.m_graph->FindCompound("Main"));
    ASSERT_TRUE(modifier.RemoveNode(fixture.Node("A"), &fixture.m_manager));
    // Read without delivering the queue first, so the removal of a selected item has to take
    // effect at once.
    EXPECT_EQ(fixture.m_controller.GetSelectionLabel(), "2 nodes");
    Holder* bias = torvotest::FindRow(fixture.m_view, "2 nodes/bias");
    ASSERT_NE(bias, nullptr) << "B and C share bias now that A is gone";

    fixture.m_stack.undo();
    SelectionFixture::Deliver();
    EXPECT_EQ(fixture.m_controller.GetSelectionLabel(), "2 nodes");
    // A has no bias, so this row would vanish if the undo put A back into the selection.
    EXPECT_NE(torvotest::FindRow(fixture.m_view, "2 nodes/bias"), nullptr);
}

// Checks two kinds of change: new values refresh the existing rows once the queue is delivered,
// while an added port fills the view again at once.
TEST(SelectionFollowsGraph, ChangesOfAnyItemRefreshTheMixedStatesOnceTheQueueIsDelivered)
{
    SelectionFixture fixture;
    fixture.Show({"A", "C", "E"});
    Holder* gain = torvotest::FindRow(fixture.m_view, "3 nodes/gain");
    ASSERT_NE(gain, nullptr);
    CInspectorDataElement* element = gain->m_pElement;
    ASSERT_TRUE(fixture.m_controller.GetRowState(element)->m_bMixed);

    CSimpleValue value;
    value.SetFromStringRepresentation("0.5", CSimpleValue::eFloat);
    // A already holds 0.5, so giving C and E the same value makes the three agree. They lie in
    // different compounds, hence a modifier for each. The answers of SetPortValue are not looked
    // at here; the row checked below shows the outcome.
    for (const char* compound : {"Main", "Other"}) {
        CompoundModifierAccessor modifier(fixture.m_graph->FindCompound(compound));
        for (const char* port : {"C/gain", "E/gain"})
            modifier.SetPortValue(fixture.Port(port), value, &fixture.m_manager);
    }
    SelectionFixture::Deliver();
    // The same holder pointer proves that the row was kept, which is also what allows the element
    // pointer taken earlier to be used in the next lines.
    ASSERT_EQ(torvotest::FindRow(fixture.m_view, "3 nodes/gain"), gain) << "refreshed in place, not refilled";
    EXPECT_FALSE(fixture.m_controller.GetRowState(element)->m_bMixed);
    EXPECT_EQ(ShownValue(element), "0.5");

    // A port added to one item refills at once: the new port is not shared.
    CompoundModifierAccessor other(fixture.m_graph->FindCompound("Other"));
    ASSERT_TRUE(other.AddPort(fixture.Node("E"), "extra", "float", true, false, &fixture.m_manager).IsValid());
    EXPECT_EQ(torvotest::FindRow(fixture.m_view, "3 nodes/extra"), nullptr);
    // Found by path again, because the pointers taken before the new port was added need not
    // survive the refill.
    EXPECT_NE(torvotest::FindRow(fixture.m_view, "3 nodes/gain"), nullptr);
}

// Detects which rows are refreshed by spoiling the text of each element first: a row that no
// longer reads "stale" has been written again.
TEST(SelectionFollowsGraph, AChangeOfOneItemsPortRefreshesOnlyThatPortsRow)
{
    SelectionFixture fixture;
    fixture.Show({"A", "C", "E"});
    std::vector<std::pair<std::string, CSimpleDataElement*>> rows;
    for (CInspectorController::sInspectorControllerData* row : fixture.m_controller.GetControllerData()) {
        // Collects the rows with a simple data element, each with the name of the port it stands
        // for; rows with another element type are left out of the comparison.
        if (auto* simple = dynamic_cast<CSimpleDataElement*>(row->m_pElement))
            rows.emplace_back(PortDescriptorAccessor(CTorvoRowModel(simple).GetTarget()).GetName(), simple);
    }
    // With only one row, the check that nothing else was refreshed would prove nothing.
    ASSERT_GT(rows.size(), 2u);
    // Changes the elements only, not the graph, so the marks cause no command and stay until a
    // refresh replaces them.
    for (const auto& row : rows)
        row.second->SetValueString("stale");

    CSimpleValue value;
    value.SetFromStringRepresentation("0.125", CSimpleValue::eFloat);
    CompoundModifierAccessor modifier(fixture.m_graph->FindCompound("Main"));
    ASSERT_TRUE(modifier.SetPortValue(fixture.Port("C/gain"), value, &fixture.m_manager));
    SelectionFixture::Deliver();
    std::vector<std::string> fresh;
    for (const auto& row : rows) {
        if (row.second->GetValueString() != "stale")
            fresh.push_back(row.first);
    }
    // Compares the whole list, so it fails both when gain was not refreshed and when another row
    // was refreshed along with it.
    EXPECT_EQ(fresh, std::vector<std::string>{ "gain" });
}

} // namespace

namespace {

// Two mixers whose "level" is locked on the second only.
std::string LockedDocument()
{
    return torvotest::MakeDocument("", R"({"name":"P","ports":[{"name":"level","type":"float","value":1}]},
        {"name":"Q","ports":[{"name":"level","type":"float","value":2,"state":"locked"}]})");
}

// Two ways to a row that cannot be edited: a lock on one of the items disables the widget, and
// preview mode makes the element read-only so that a press opens no editor.
TEST(SelectionRows, ARowLockedOnAnyItemIsDisabledAndPreviewMakesEveryRowReadOnly)
{
    SelectionFixture locked(LockedDocument());
    const std::vector<UnspecifiedAccessor> items = {locked.m_graph->FindCompound("Main").FindNode("P"),
                                                    locked.m_graph->FindCompound("Main").FindNode("Q")};
    locked.m_controller.SetSelection(&locked.m_manager, items, nullptr);
    locked.m_controller.FillInspectorView();
    Holder* level = torvotest::FindRow(locked.m_view, "2 nodes/level");
    ASSERT_NE(level, nullptr) << torvotest::DumpTree(locked.m_view);
    // P's level is not locked, so the row is disabled because of Q alone, although Q is the second
    // item.
    EXPECT_FALSE(level->m_pWidget->GetQWidget()->isEnabled()) << "Q's own row would be disabled";

    SelectionFixture preview;
    // Set before the selection is shown, so the rows are already filled in preview mode.
    preview.m_controller.SetPreviewMode(true);
    preview.Show({"A", "B", "C"});
    Holder* gain = torvotest::FindRow(preview.m_view, "3 nodes/gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_TRUE(gain->m_pElement->IsReadOnly());
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(gain->m_pWidget);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, field->height() / 2));
    EXPECT_EQ(field->GetEditor(), nullptr) << "a read-only row opens no editor";
    EXPECT_EQ(preview.m_stack.count(), 0);
}

// The keyboard counterpart of the click on a partly checked box: the first press goes to checked
// for all the items, not to unchecked.
TEST(SelectionRows, SpaceOnAPartlyCheckedBoxChecksEveryItem)
{
    SelectionFixture fixture;
    fixture.Show({"A", "B", "C"});
    fixture.m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    Holder* flag = torvotest::FindRow(fixture.m_view, "3 nodes/flag");
    ASSERT_NE(flag, nullptr);
    auto* box = dynamic_cast<CQTSimpleBoolWidget*>(flag->m_pWidget);
    ASSERT_TRUE(box && box->IsPartial());
    // A screen reader hears a mixed check box.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    // The mixed state and the checked state are separate flags, and a partial box must set only
    // the first, or it would be announced as checked.
    EXPECT_TRUE(accessible->state().checkStateMixed);
    EXPECT_FALSE(accessible->state().checked);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    SelectionFixture::Deliver();
    ASSERT_EQ(fixture.m_stack.count(), 1);
    for (const char* port : {"A/flag", "B/flag", "C/flag"})
        EXPECT_EQ(ValueOf(fixture, port), "true") << port;
    // Checks the same box as before the edit, so its state has to be refreshed in place. The
    // accessible state is asked for again below, because state() returns a copy made at the time
    // of the call.
    EXPECT_FALSE(box->IsPartial());
    EXPECT_TRUE(box->IsChecked());
    EXPECT_FALSE(accessible->state().checkStateMixed);
    EXPECT_TRUE(accessible->state().checked);
}

} // namespace

namespace {

// Counts how often the view is filled and then fills it as usual. It works because the
// controller's own refills go through this virtual method.
class CountingSelection : public CTorvoSelectionController {
public:
    void FillInspectorView() override
    {
        ++m_Fills;
        CTorvoSelectionController::FillInspectorView();
    }
    int m_Fills = 0;
};

// Changes two selected nodes in a row and counts the fills: override changes must need none, and
// two removed ports must share one.
TEST(SelectionFollowsGraph, RequestsOfSeveralItemsMergeIntoOneRefillOrOneRefresh)
{
    SelectionFixture fixture;
    CountingSelection counting;
    // View and controller have to know each other, so both links are set. This takes the view away
    // from the fixture's own controller until the end of the test.
    counting.SetView(&fixture.m_view);
    fixture.m_view.SetController(&counting);
    counting.SetSelection(&fixture.m_manager, fixture.Items({"B", "C"}), nullptr);
    counting.FillInspectorView();
    // Drops the first fill, made by the test itself, so that only fills caused by changes of the
    // graph are counted from here on.
    counting.m_Fills = 0;

    // An override change on each item: one refresh, no refill.
    CompoundModifierAccessor modifier(fixture.m_graph->FindCompound("Main"));
    CSimpleValue value;
    value.SetFromStringRepresentation("9", CSimpleValue::eFloat);
    // B had an override on bias before and C had none. With 9 on both, the row goes from mixed
    // with 1 override to equal values with 2.
    for (const char* port : {"B/bias", "C/bias"})
        ASSERT_TRUE(modifier.AddNodeOverrideValue(fixture.Port(port), value, &fixture.m_manager));
    SelectionFixture::Deliver();
    EXPECT_EQ(counting.m_Fills, 0);
    Holder* bias = torvotest::FindRow(fixture.m_view, "2 nodes/bias");
    ASSERT_NE(bias, nullptr);
    EXPECT_EQ(counting.GetRowState(bias->m_pElement)->m_iOverrides, 2);
    EXPECT_FALSE(counting.GetRowState(bias->m_pElement)->m_bMixed);

    // A port about to go on each item: the queued refills give one fill.
    for (const char* port : {"B/bias", "C/bias"})
        ASSERT_TRUE(modifier.RemovePort(fixture.Port(port), &fixture.m_manager));
    // Between the removals and the delivery nothing is filled yet; this wait is what lets the
    // requests of both nodes merge into one.
    EXPECT_EQ(counting.m_Fills, 0) << "queued, not done at once";
    SelectionFixture::Deliver();
    EXPECT_EQ(counting.m_Fills, 1);
    EXPECT_EQ(torvotest::FindRow(fixture.m_view, "2 nodes/bias"), nullptr);

    // The counting controller is declared after the fixture and destroyed before it, so the view
    // is given back first and is not left pointing at a controller that is gone. Its selection is
    // then emptied.
    fixture.m_view.SetController(&fixture.m_controller);
    counting.SetSelection(nullptr, {}, nullptr);
    counting.FillInspectorView();
}

} // namespace

namespace {

// Puts the node without an override first, so the test fails if the mark is taken from the lead
// item alone.
TEST(SelectionRows, TheLabelMarkShowsWhenAnyItemOverridesAndItsRemovalTakesEveryItem)
{
    SelectionFixture fixture;
    // C, the lead, has no override on bias; B and E have.
    fixture.Show({"C", "B", "E"});
    Holder* bias = torvotest::FindRow(fixture.m_view, "3 nodes/bias");
    ASSERT_NE(bias, nullptr);
    EXPECT_TRUE(CTorvoRowModel(bias->m_pElement).IsOverridden());
    // The text counts the items that override against all the items: B and E out of C, B and E
    // give 2 of 3.
    EXPECT_EQ(CTorvoRowModel(bias->m_pElement).DescribeOverride(),
              "Changed on 2 of 3 nodes\nPress the mark to remove the changes.");
    Holder* gain = torvotest::FindRow(fixture.m_view, "3 nodes/gain");
    // The counterexample: no node here overrides gain, so its row must not show the mark.
    EXPECT_FALSE(CTorvoRowModel(gain->m_pElement).IsOverridden());

    // Called on the row model of the whole row, so a single call has to reach every item that
    // overrides.
    ASSERT_TRUE(CTorvoRowModel(bias->m_pElement).RemoveOverride());
    SelectionFixture::Deliver();
    ASSERT_EQ(fixture.m_stack.count(), 1);
    // Two of the three nodes had an override to remove.
    EXPECT_EQ(fixture.m_stack.text(0).toStdString(), "Remove override of bias on 2 nodes");
    // C is checked along with the others: it had no override before and must not have gained one.
    for (const char* port : {"B/bias", "C/bias", "E/bias"})
        EXPECT_FALSE(CTorvoRowModel::IsPortOverridden(fixture.Port(port))) << port;
    // The row is looked up again after the delivery, as the earlier pointer may belong to rows
    // that have been replaced.
    bias = torvotest::FindRow(fixture.m_view, "3 nodes/bias");
    ASSERT_NE(bias, nullptr);
    EXPECT_FALSE(CTorvoRowModel(bias->m_pElement).IsOverridden());
}

} // namespace
