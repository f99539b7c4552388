// The compound write guard: the revision-control helper decides over writes to stored compounds.
#include "inspectortestsupport.h"

#include "cassetstore.h"
#include "ctorvodatawidget.h"
#include "cqtenumdatawidget.h"
#include "csimpledataelement.h"
#include "irevisioncontroluihelper.h"
#include "isystem.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvo::datamodel;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// ServiceScope registers and unregisters under this same string. The code under test has to look
// its helper up by this name too, or the allowing and refusing cases would see no questions.
const char* const kService = "RevisionControlUIHelper";
// Compared in full with the message that reaches CanEditAssets, so a change to the guard's wording
// has to be made here as well.
const char* const kMessage = "The assets you're about to edit are read-only";

// The host's helper, answering from the graph's asset store.
class RecordingHelper : public kel4::IRevisionControlUIHelper {
public:
    // Keeps a reference to the store, not a copy. The tests declare the fixture that owns the
    // graph before the helper, so the store is destroyed after it.
    RecordingHelper(const kel4::CAssetStore& store, bool answer)
        : m_Store(store)
        , m_bAnswer(answer)
    {
    }
    kel4::KELHandle<kel4::IDbObject> GetDbObject(const kel4::DbObjectId& id) override
    {
        // The id is recorded before the lookup, so a lookup that finds nothing still counts. The
        // case of a compound not stored as an asset relies on this.
        m_Looked.push_back(id.GetStr());
        return m_Store.GetDbObject(id);
    }
    // Adds up the number of calls but keeps the arguments of the latest call alone, so a test that
    // checks the arguments also checks m_Asked.
    bool CanEditAssets(const std::list<kel4::KELHandle<kel4::IDbObject>>& assets, bool interactive, bool showMessage,
                       const std::string& message) override
    {
        ++m_Asked;
        m_AssetIds.clear();
        // An invalid handle is recorded as "<empty>" instead of being dereferenced, which makes
        // the comparison of ids fail with a readable value.
        for (const auto& asset : assets)
            m_AssetIds.push_back(asset.IsValid() ? asset->GetId().GetStr() : "<empty>");
        m_bInteractive = interactive;
        m_bShowMessage = showMessage;
        m_Message = message;
        return m_bAnswer;
    }

    const kel4::CAssetStore& m_Store;
    bool m_bAnswer;
    std::vector<std::string> m_Looked;
    int m_Asked = 0;
    std::vector<std::string> m_AssetIds;
    bool m_bInteractive = false;
    bool m_bShowMessage = false;
    std::string m_Message;
};

// Offers a helper as the host's service for the life of the object.
class ServiceScope {
public:
    // A null service registers nothing. That is how the Helper::None case runs the same test body
    // without a helper in the host.
    explicit ServiceScope(pkf::IBase* service)
    {
        if (service)
            pkfGetSystem()->RegisterService(kService, service);
    }
    // Runs whether or not a service was registered. Tests declare the scope after the helper, so
    // the name is withdrawn before the helper is destroyed.
    ~ServiceScope() { pkfGetSystem()->UnregisterService(kService); }
    // A copy would withdraw the service a second time, and possibly while the first scope still
    // needs it.
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;
};

// With None the helper object still exists in the test but is not registered, so its counters have
// to stay at zero.
enum class Helper { None, Allows, Refuses };

// One row of kGuardCases: the first members set the scene and the last three are the expected
// results.
struct GuardCase {
    const char* name;
    Helper helper;
    bool storedAsAsset;
    bool written;      // the entry reached the graph
    int lookups;       // GetDbObject calls
    int submissions;   // CanEditAssets calls
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name;
// otherwise it would dump the bytes of the struct.
void PrintTo(const GuardCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class WriteGuardTest : public ::testing::TestWithParam<GuardCase> {
};

// Builds a node "Mixer" with a float port "gain" holding 0.5. When storedAsAsset is false the
// asset section is an empty string, so the store has no entry for the compound.
std::string GuardDocument(bool storedAsAsset)
{
    return MakeDocument("", R"({"name":"Mixer","ports":[{"name":"gain","type":"float","value":0.5}]})", "",
                        storedAsAsset ? std::string(R"({"compound":")") + torvotest::kCompoundId + R"(","readOnly":true})"
                                      : std::string());
}

TEST_P(WriteGuardTest, AnEntryIsWrittenUnlessTheHelperRefusesTheAsset)
{
    const GuardCase& testCase = GetParam();
    InspectorFixture fixture(GuardDocument(testCase.storedAsAsset));
    RecordingHelper helper(fixture.m_graph->GetAssetStore(), testCase.helper == Helper::Allows);
    ServiceScope scope(testCase.helper == Helper::None ? nullptr : &helper);
    // Shown after the service is registered, so that the header's own lookup for the lock can
    // reach the helper.
    fixture.Show(fixture.Node("Mixer"));
    // The node's header looked the asset up once to show its lock; the edit's lookups count from here.
    EXPECT_LE(helper.m_Looked.size(), 1u);
    // Without this the header's lookup would be added to the edit's, and the exact count in
    // testCase.lookups would not hold.
    helper.m_Looked.clear();
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "Mixer/gain");
    ASSERT_NE(row, nullptr);
    auto* field = dynamic_cast<CTorvoDataWidget*>(row->m_pWidget);
    // The lock depends on the asset being read-only and on a helper being there, not on the
    // helper's answer: HelperAllows shows a lock and still writes.
    EXPECT_EQ(fixture.m_view.GetTopLevel().front()->m_LockReason.empty(), !testCase.storedAsAsset || testCase.helper == Helper::None)
        << "a read-only asset shows its lock";

    ASSERT_TRUE(torvotest::TypeInto(field, "2.5"));

    // For HelperRefuses the text "2.5" is typed, but the port must still read "0.5" and the undo
    // stack must stay empty.
    const std::string expected = testCase.written ? "2.5" : "0.5";
    EXPECT_EQ(fixture.Port("Mixer", "gain").GetValue().GetStringRepresentation(-1), expected);
    EXPECT_EQ(fixture.m_stack.count(), testCase.written ? 1 : 0);
    // The row shows what the graph holds.
    EXPECT_EQ(field->GetDisplayText().toStdString(), expected);

    EXPECT_EQ(static_cast<int>(helper.m_Looked.size()), testCase.lookups);
    for (const std::string& id : helper.m_Looked)
        EXPECT_EQ(id, torvotest::kCompoundId);
    EXPECT_EQ(helper.m_Asked, testCase.submissions);
    if (testCase.submissions > 0) {
        // The guard must submit exactly one asset, the compound that holds the node, in its single
        // question.
        EXPECT_EQ(helper.m_AssetIds, std::vector<std::string>{torvotest::kCompoundId});
        EXPECT_TRUE(helper.m_bInteractive);
        EXPECT_TRUE(helper.m_bShowMessage);
        EXPECT_EQ(helper.m_Message, kMessage);
    }
}

// The columns after the name are helper, storedAsAsset, written, lookups and submissions. The last
// row has one lookup and no submission: the lookup finds no asset, so even a refusing helper
// cannot stop the write.
const GuardCase kGuardCases[] = {
    {"NoHelperService", Helper::None, true, true, 0, 0},
    {"HelperAllows", Helper::Allows, true, true, 1, 1},
    {"HelperRefuses", Helper::Refuses, true, false, 1, 1},
    // A compound that is not stored as an asset is never submitted.
    {"CompoundNotStoredAsAsset", Helper::Refuses, false, true, 1, 0},
};

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Helpers, WriteGuardTest, ::testing::ValuesIn(kGuardCases),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// The port holds 0.5 with an override of 0.75. Removing an override is a write too, so a refusal
// has to leave the override and the undo stack untouched.
TEST(WriteGuard, ARefusedOverrideRemovalLeavesTheOverride)
{
    InspectorFixture fixture(MakeDocument(
        "", R"({"name":"Mixer","ports":[{"name":"gain","type":"float","value":0.5,"override":0.75}]})", "",
        std::string(R"({"compound":")") + torvotest::kCompoundId + R"(","readOnly":true})"));
    RecordingHelper helper(fixture.m_graph->GetAssetStore(), false);
    ServiceScope scope(&helper);
    fixture.Show(fixture.Node("Mixer"));
    auto* field = dynamic_cast<CTorvoDataWidget*>(torvotest::FindRow(fixture.m_view, "Mixer/gain")->m_pWidget);
    ASSERT_NE(field, nullptr);
    // The fixed size makes the click position predictable: x = 190 is ten pixels from the right
    // edge and y = 10 is half the height.
    field->resize(200, 20);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(190, 10));
    // This also proves that the click reached the override control. If it had missed, the two
    // checks below would pass without testing anything.
    EXPECT_EQ(helper.m_Asked, 1);
    EXPECT_TRUE(fixture.Port("Mixer", "gain").HasNodeOverrideValue(false));
    EXPECT_EQ(fixture.m_stack.count(), 0);
}

TEST(WriteGuard, APlainDataValueIsWrittenWithoutAskingTheHelper)
{
    InspectorFixture fixture(MakeDocument("", "", "", "",
                                          R"({"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E02","name":"Rate","type":"float","value":1})"));
    // This helper would refuse if asked, so the successful write of "4" shows that its answer
    // played no part.
    RecordingHelper helper(fixture.m_graph->GetAssetStore(), false);
    ServiceScope scope(&helper);
    fixture.Show(fixture.m_graph->FindValue("Rate"));
    ASSERT_FALSE(fixture.m_view.GetTopLevel().empty());
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "Rate");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(torvotest::TypeInto(dynamic_cast<CTorvoDataWidget*>(row->m_pWidget), "4"));
    EXPECT_EQ(fixture.m_graph->FindValue("Rate").GetValue().GetStringRepresentation(-1), "4");
    EXPECT_EQ(fixture.m_stack.count(), 1);
    EXPECT_TRUE(helper.m_Looked.empty());
    EXPECT_EQ(helper.m_Asked, 0);
}

// A helper that refuses its first question and allows every later one (the
// user says no, then checks the asset out).
class RefusesOnceHelper : public RecordingHelper {
public:
    explicit RefusesOnceHelper(const kel4::CAssetStore& store)
        : RecordingHelper(store, false)
    {
    }
    bool CanEditAssets(const std::list<kel4::KELHandle<kel4::IDbObject>>& assets, bool interactive, bool showMessage,
                       const std::string& message) override
    {
        // The base call raises m_Asked first, so the first question compares 1 > 1 and is refused,
        // and the second compares 2 > 1 and is allowed. The base's own answer is dropped.
        RecordingHelper::CanEditAssets(assets, interactive, showMessage, message);
        return m_Asked > 1;
    }
};

// The UID text the asset row's port holds now.
std::string AssetPortText(InspectorFixture& fixture)
{
    // Reads the element, not the widget. A missing row or an element of another type gives an
    // empty string, which the comparisons with a UID then report.
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "Mixer/asset");
    auto* element = row ? dynamic_cast<CSimpleDataElement*>(row->m_pElement) : nullptr;
    return element ? element->GetValueString() : std::string();
}

// Picks the choice labelled label in the asset row's popup with the mouse.
bool PickAsset(InspectorFixture& fixture, const QString& label)
{
    // The row is looked up anew on each call, because an earlier pick may have rebuilt the
    // inspector. False means that the popup or the label was not found, so callers assert on it.
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "Mixer/asset");
    auto* widget = row ? dynamic_cast<CQTEnumDataWidget*>(row->m_pWidget) : nullptr;
    if (!widget)
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, widget->height() / 2));
    QListWidget* list = widget->GetPopupList();
    if (!widget->IsPopupOpen() || !list)
        return false;
    const QList<QListWidgetItem*> found = list->findItems(label, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // visualItemRect gives viewport coordinates, so the item has to be scrolled into view before
    // its centre can be clicked.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(found.first()).center());
    QApplication::processEvents();
    return true;
}

TEST(WriteGuard, AnAssetPickAsksOnceAndIsWrittenWholeOrNotAtAll)
{
    InspectorFixture fixture(MakeDocument(
        "",
        std::string(R"({"name":"Mixer","ports":[{"name":"asset","type":"assetReference","value":")")
            + torvotest::kOtherCompoundId + R"("}]})",
        "", std::string(R"({"compound":")") + torvotest::kCompoundId + R"(","readOnly":true})"));
    RefusesOnceHelper helper(fixture.m_graph->GetAssetStore());
    ServiceScope scope(&helper);
    fixture.Show(fixture.Node("Mixer"));
    fixture.m_view.show();
    // The pick goes through a real popup and mouse clicks, so the window has to be on screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    ASSERT_EQ(AssetPortText(fixture), torvotest::kOtherCompoundId);

    // Refused: one question, no byte changed, nothing in the history.
    ASSERT_TRUE(PickAsset(fixture, "Main"));
    // A UID is written byte by byte, but the guard must ask once for the whole pick and not once
    // for each byte.
    EXPECT_EQ(helper.m_Asked, 1);
    EXPECT_EQ(AssetPortText(fixture), torvotest::kOtherCompoundId);
    EXPECT_EQ(fixture.m_stack.count(), 0);

    // Allowed: one more question, every byte written as one command.
    ASSERT_TRUE(PickAsset(fixture, "Main"));
    EXPECT_EQ(helper.m_Asked, 2);
    EXPECT_EQ(AssetPortText(fixture), torvotest::kCompoundId);
    ASSERT_EQ(fixture.m_stack.count(), 1);
    EXPECT_EQ(fixture.m_stack.text(0), QString("Set UID"));
    // A single undo has to bring back all the bytes, which shows that the pick did not leave one
    // command per byte.
    fixture.m_stack.undo();
    EXPECT_EQ(AssetPortText(fixture), torvotest::kOtherCompoundId);
}

} // namespace

TEST(WriteGuard, ACompoundWhoseIdIsNotAUidIsNeverSubmitted)
{
    // Without the asset section, the id's first occurrence is the one to change. The search has to
    // succeed: std::string::replace throws when given npos as its position.
    std::string document = GuardDocument(false);
    document.replace(document.find(torvotest::kCompoundId), std::string(torvotest::kCompoundId).size(),
                     "legacy:main");
    InspectorFixture fixture(document);
    RecordingHelper helper(fixture.m_graph->GetAssetStore(), false);
    ServiceScope scope(&helper);
    fixture.Show(fixture.Node("Mixer"));
    auto* field = dynamic_cast<CTorvoDataWidget*>(torvotest::FindRow(fixture.m_view, "Mixer/gain")->m_pWidget);
    ASSERT_NE(field, nullptr);

    ASSERT_TRUE(torvotest::TypeInto(field, "2.5"));

    EXPECT_EQ(fixture.Port("Mixer", "gain").GetValue().GetStringRepresentation(-1), "2.5");
    EXPECT_EQ(fixture.m_stack.count(), 1);
    // Unlike a compound with a proper UID that is missing from the store, which costs one lookup,
    // this id must not even be looked up.
    EXPECT_TRUE(helper.m_Looked.empty());
    EXPECT_EQ(helper.m_Asked, 0);
}
