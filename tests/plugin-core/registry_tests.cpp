// TorvoUIBuilderRegistry: default registrations, lookups, replacement, unregistering and ownership.
#include "inspectortestsupport.h"

#include "itorvoaccessorleafuibuilder.h"
#include "itorvoaccessoruibuilder.h"
#include "torvoassetuidbuilder.h"
#include "torvoboolbuilder.h"
#include "torvodatabuilder.h"
#include "torvoenumbuilder.h"
#include "torvonodebuilder.h"
#include "torvoportbuilder.h"
#include "torvosetgetdatanodebuilder.h"
#include "torvotextbuilder.h"
#include "torvouibuilderregistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvo::datamodel;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// A new registry already holds a builder under each of these keys: a TorvoBoolBuilder, a
// TorvoTextBuilder and a TorvoAssetUIDBuilder, in this order. The lookup compares whole strings,
// so a changed letter here turns a hit into a miss.
const char* const kBoolKey = "DEA427F9-9A87-461F-957F-D59BF41DA64F";
const char* const kTextKey = "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7";
const char* const kAssetKey = "4AC5DAF5-9C58-4E53-8EF3-DCF92F22ABF5";

// A registry of its own, destroyed at the end of the test (the process-wide
// one lives until the library is unloaded).
struct LocalRegistry : TorvoUIBuilderRegistry {
};

// Builders that log their destruction and the questions they are asked.
struct Log {
    // Destructors append here as they run, so comparing the whole vector checks the order of
    // deletion as well as the number.
    std::vector<std::string> deleted;
    // One entry per question, refused ones included, which shows how far a lookup went before it
    // stopped.
    std::vector<std::string> asked;
    int DeletedCount(const std::string& name) const
    {
        int count = 0;
        for (const std::string& entry : deleted)
            count += entry == name ? 1 : 0;
        return count;
    }
};

// Keeps a reference to the test's Log and writes to it while being destroyed. The Log must
// therefore outlive the builder, which is why the tests declare it before the registry that
// deletes the builder.
class LoggingLeafBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    // Refuses accessors by default, which is enough for tests that find the builder by key or only
    // watch its deletion.
    LoggingLeafBuilder(std::string name, Log& log, bool accepts = false)
        : m_Name(std::move(name))
        , m_Log(log)
        , m_bAccepts(accepts)
    {
    }
    ~LoggingLeafBuilder() override { m_Log.deleted.push_back(m_Name); }
    bool CanBuildLeafUI(const UnspecifiedAccessor&) override
    {
        // Logged before the answer is returned, so a refusal leaves a trace too.
        m_Log.asked.push_back(m_Name);
        return m_bAccepts;
    }
    std::pair<CInspectorDataWidget*, CInspectorDataElement*> BuildLeafUI(const UnspecifiedAccessor&) override
    {
        // The tests compare the pointers that lookups return and build no rows, so an empty pair
        // is enough.
        return {nullptr, nullptr};
    }

private:
    std::string m_Name;
    Log& m_Log;
    bool m_bAccepts;
};

// Counterpart for whole accessors, under the same lifetime rule for the Log. Unlike the leaf
// version it accepts by default, so it catches whatever the builders asked before it refuse.
class LoggingAccessorBuilder : public ITorvoAccessorUIBuilder {
public:
    LoggingAccessorBuilder(std::string name, Log& log, bool accepts = true)
        : m_Name(std::move(name))
        , m_Log(log)
        , m_bAccepts(accepts)
    {
    }
    ~LoggingAccessorBuilder() override { m_Log.deleted.push_back(m_Name); }
    bool CanBuildUI(const UnspecifiedAccessor&) override
    {
        m_Log.asked.push_back(m_Name);
        return m_bAccepts;
    }
    void BuildUI(const UnspecifiedAccessor&, CInspectorView*, CInspectorController*,
                 CInspectorView::sInspectorElement*, CInspectorView::sRequestSize*) override
    {
    }
    ITorvoAccessorUIController* CreateUIController(const UnspecifiedAccessor&) override { return nullptr; }

private:
    std::string m_Name;
    Log& m_Log;
    bool m_bAccepts;
};

// Supplies one accessor for each lookup outcome: a plain node with a float port and an enum port,
// a node of kind getData, and a data value outside the nodes. The type of "quality" repeats the
// key of the enum "Quality"; the two strings must stay equal for the port to be an enum.
std::string RegistryDocument()
{
    return MakeDocument(
        R"({"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
            "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]})",
        R"({"name":"Mixer","ports":[{"name":"gain","type":"float"},
                                    {"name":"quality","type":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15"}]},
           {"name":"Read","kind":"getData","ports":[{"name":"m_entry","type":"text","value":"Speed"}]})",
        "", "", R"({"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E02","name":"Rate","type":"float","value":2})");
}

TEST(BuilderRegistry, TheDefaultKeysAnswerTheirBuildersExactly)
{
    // The shared registry is only read here. Tests that add or remove builders use a
    // LocalRegistry, so the defaults stay intact whatever order the tests run in.
    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    EXPECT_EQ(&registry, &TorvoUIBuilderRegistry::GetRegistry());
    // The cast gives null for a missing builder and for one of another type, so one check covers
    // both. The explicit std::string selects the lookup by key, since the same method name also
    // takes an accessor.
    EXPECT_NE(dynamic_cast<TorvoBoolBuilder*>(registry.GetAccessorLeafUIBuilder(std::string(kBoolKey))), nullptr);
    EXPECT_NE(dynamic_cast<TorvoTextBuilder*>(registry.GetAccessorLeafUIBuilder(std::string(kTextKey))), nullptr);
    auto* asset = dynamic_cast<TorvoAssetUIDBuilder*>(registry.GetAccessorLeafUIBuilder(std::string(kAssetKey)));
    ASSERT_NE(asset, nullptr);
    EXPECT_STREQ(asset->GetTypeFilter(), TorvoType::gCompound);

    // Near misses of the boolean key: other case, a trailing space, a bare prefix and the empty
    // string. Each must give null, not the closest builder.
    const char* const misses[] = {
        "dea427f9-9a87-461f-957f-d59bf41da64f", // case matters
        "DEA427F9-9A87-461F-957F-D59BF41DA64F ", // no trimming
        "DEA427F9",
        "",
    };
    for (const char* key : misses)
        EXPECT_EQ(registry.GetAccessorLeafUIBuilder(std::string(key)), nullptr) << '"' << key << '"';
}

TEST(BuilderRegistry, AccessorLookupsFollowTheDefaultOrder)
{
    InspectorFixture fixture(RegistryDocument());
    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    EXPECT_NE(dynamic_cast<TorvoNodeBuilder*>(registry.GetAccessorUIBuilder(fixture.Node("Mixer"))), nullptr);
    EXPECT_NE(dynamic_cast<TorvoPortBuilder*>(registry.GetAccessorUIBuilder(fixture.Port("Mixer", "gain"))), nullptr);
    EXPECT_NE(dynamic_cast<TorvoDataBuilder*>(registry.GetAccessorUIBuilder(fixture.m_graph->FindValue("Rate"))),
              nullptr);
    EXPECT_EQ(registry.GetAccessorUIBuilder(UnspecifiedAccessor()), nullptr) << "every default refuses an empty accessor";
    EXPECT_EQ(registry.GetAccessorUIBuilder(fixture.Main()), nullptr) << "a compound has no default builder";

    EXPECT_NE(dynamic_cast<TorvoSetGetDataNodeBuilder*>(registry.GetAccessorUIBuilderForNode(fixture.Node("Read"))),
              nullptr);
    // The node lookup has its own builders: "Mixer" gets null here although GetAccessorUIBuilder
    // found a TorvoNodeBuilder for it above.
    EXPECT_EQ(registry.GetAccessorUIBuilderForNode(fixture.Node("Mixer")), nullptr);

    EXPECT_NE(dynamic_cast<TorvoEnumBuilder*>(registry.GetAccessorLeafUIBuilder(fixture.Port("Mixer", "quality"))),
              nullptr);
    // No default leaf builder takes a plain float, so this port is free to show when a host's
    // builder is reached.
    EXPECT_EQ(registry.GetAccessorLeafUIBuilder(fixture.Port("Mixer", "gain")), nullptr);
}

TEST(BuilderRegistry, HostTypeLeafBuildersAreAskedAfterTheEnumBuilder)
{
    InspectorFixture fixture(RegistryDocument());
    Log log;
    LocalRegistry registry;
    // The registry owns the builder from its registration on and deletes it at the end of the
    // scope, so the test must not.
    auto* host = new LoggingLeafBuilder("host", log, true);
    registry.RegisterTypeLeafUIBuilder(host);

    EXPECT_NE(dynamic_cast<TorvoEnumBuilder*>(registry.GetAccessorLeafUIBuilder(fixture.Port("Mixer", "quality"))),
              nullptr);
    EXPECT_TRUE(log.asked.empty()) << "the lookup stops at the first builder that accepts";
    EXPECT_EQ(registry.GetAccessorLeafUIBuilder(fixture.Port("Mixer", "gain")), host);
    // The single entry comes from the "gain" lookup, where the enum builder refused and the host
    // was asked next.
    EXPECT_EQ(log.asked, std::vector<std::string>{"host"});
}

TEST(BuilderRegistry, UnregisteringThePortBuilderKeepsTheOthersInOrder)
{
    InspectorFixture fixture(RegistryDocument());
    Log log;
    // On the heap so that the test can destroy it before the port builder and read the log in
    // between.
    auto* registry = new LocalRegistry;
    // The lookup returns the registry's own default builder. The pointer is kept because
    // unregistering identifies a builder by its address.
    ITorvoAccessorUIBuilder* portBuilder = registry->GetAccessorUIBuilder(fixture.Port("Mixer", "gain"));
    ASSERT_NE(dynamic_cast<TorvoPortBuilder*>(portBuilder), nullptr);
    auto* host = new LoggingAccessorBuilder("host", log);
    registry->RegisterAccessorUIBuilder(host);

    registry->UnregisterAccessorUIBuilder(portBuilder);
    EXPECT_NE(dynamic_cast<TorvoNodeBuilder*>(registry->GetAccessorUIBuilder(fixture.Node("Mixer"))), nullptr);
    // The node builder answered first, so the host, registered after the defaults, was not asked.
    // Removing an entry from the middle did not move it forward.
    EXPECT_TRUE(log.asked.empty());
    // Neither the node builder nor the data builder takes a port: the host's does.
    EXPECT_EQ(registry->GetAccessorUIBuilder(fixture.Port("Mixer", "gain")), host);

    // Unregistering what is not registered changes nothing.
    registry->UnregisterAccessorUIBuilder(portBuilder);
    EXPECT_EQ(registry->GetAccessorUIBuilder(fixture.Port("Mixer", "gain")), host);

    delete registry;
    // Only logging builders appear here, so the port builder would not show up even if the
    // registry had deleted it. The delete that follows relies on the registry having let go of it.
    EXPECT_EQ(log.deleted, std::vector<std::string>{"host"});
    delete portBuilder; // given back to us by the unregistration
}

TEST(BuilderRegistry, NodeBuildersAreNotReachedByUnregisterAccessorUIBuilder)
{
    InspectorFixture fixture(RegistryDocument());
    Log log;
    {
        LocalRegistry registry;
        auto* nodeBuilder = new LoggingAccessorBuilder("node", log);
        registry.RegisterAccessorUIBuilderForNode(nodeBuilder);
        // This call searches the general accessor builders, while the builder sits among those for
        // nodes, so nothing is found and nothing is removed.
        registry.UnregisterAccessorUIBuilder(nodeBuilder);
        // The set/get builder is asked first and refuses the function node.
        EXPECT_EQ(registry.GetAccessorUIBuilderForNode(fixture.Node("Mixer")), nodeBuilder);
    }
    // The registry still owned the builder after that call and deleted it once with itself.
    EXPECT_EQ(log.DeletedCount("node"), 1);
}

TEST(BuilderRegistry, ASecondBuilderUnderAKeyDeletesTheFirstAtOnce)
{
    Log log;
    {
        LocalRegistry registry;
        auto* first = new LoggingLeafBuilder("first", log);
        auto* second = new LoggingLeafBuilder("second", log);
        registry.RegisterDirectTypeLeafUIBuilder(first, "0F6F1A57-0000-4000-8000-000000000001");
        registry.RegisterDirectTypeLeafUIBuilder(second, "0F6F1A57-0000-4000-8000-000000000001");
        // Checked while the registry is still alive: the replaced builder goes during the
        // registration, so a caller must not use its old pointer afterwards.
        EXPECT_EQ(log.deleted, std::vector<std::string>{"first"});
        EXPECT_EQ(registry.GetAccessorLeafUIBuilder(std::string("0F6F1A57-0000-4000-8000-000000000001")), second);

        // Replacing a default: the plug-in's boolean builder goes (the
        // sanitizer build checks it is not deleted again with the registry).
        auto* hostBool = new LoggingLeafBuilder("hostBool", log);
        registry.RegisterDirectTypeLeafUIBuilder(hostBool, kBoolKey);
        EXPECT_EQ(registry.GetAccessorLeafUIBuilder(std::string(kBoolKey)), hostBool);

        // The same builder again under its own key stays registered.
        registry.RegisterDirectTypeLeafUIBuilder(hostBool, kBoolKey);
        // Here the old and the new builder are the same object. Deleting the old one as in a
        // normal replacement would leave the key pointing to freed memory.
        EXPECT_EQ(log.DeletedCount("hostBool"), 0);
        EXPECT_EQ(registry.GetAccessorLeafUIBuilder(std::string(kBoolKey)), hostBool);
    }
    // Still one after the registry is gone: "first" was deleted on replacement and not a second
    // time at destruction.
    EXPECT_EQ(log.DeletedCount("first"), 1);
    EXPECT_EQ(log.DeletedCount("second"), 1);
    EXPECT_EQ(log.DeletedCount("hostBool"), 1);
}

TEST(BuilderRegistry, UnregisteringADirectBuilderGivesItBackUndeleted)
{
    Log log;
    // Declared outside the inner scope because it has to survive the registry.
    auto* removed = new LoggingLeafBuilder("removed", log);
    {
        LocalRegistry registry;
        registry.RegisterDirectTypeLeafUIBuilder(removed, "K");
        registry.UnregisterDirectTypeLeafUIBuilder("K");
        EXPECT_EQ(registry.GetAccessorLeafUIBuilder(std::string("K")), nullptr);
        // An unknown key is ignored.
        registry.UnregisterDirectTypeLeafUIBuilder("never registered");

        // Fetched before unregistering, since afterwards the key finds nothing and the pointer the
        // test has to delete would be lost.
        ITorvoAccessorLeafUIBuilder* textBuilder = registry.GetAccessorLeafUIBuilder(std::string(kTextKey));
        registry.UnregisterDirectTypeLeafUIBuilder(kTextKey);
        EXPECT_EQ(registry.GetAccessorLeafUIBuilder(std::string(kTextKey)), nullptr);
        delete textBuilder;
    }
    // The registry has been destroyed by now, so an empty log shows that unregistering ended its
    // ownership.
    EXPECT_TRUE(log.deleted.empty());
    delete removed;
}

TEST(BuilderRegistry, DestructionDeletesEachBuilderOnceInCollectionOrder)
{
    Log log;
    {
        LocalRegistry registry;
        // The registrations are mixed on purpose, with "B" before "A" and the kinds interleaved,
        // so that deletion in order of registration would fail the final comparison.
        registry.RegisterDirectTypeLeafUIBuilder(new LoggingLeafBuilder("key B", log), "B");
        registry.RegisterTypeLeafUIBuilder(new LoggingLeafBuilder("leaf", log));
        registry.RegisterAccessorUIBuilderForNode(new LoggingAccessorBuilder("node", log));
        registry.RegisterDirectTypeLeafUIBuilder(new LoggingLeafBuilder("key A", log), "A");
        registry.RegisterAccessorUIBuilder(new LoggingAccessorBuilder("accessor 1", log));
        auto* twice = new LoggingAccessorBuilder("accessor twice", log);
        registry.RegisterAccessorUIBuilder(twice);
        // The same pointer is now registered twice. Destruction has to recognise it, or it would
        // delete the object twice.
        registry.RegisterAccessorUIBuilder(twice);
        EXPECT_TRUE(log.deleted.empty());
    }
    // General accessor builders go first, then those for nodes, then type leaf builders, then
    // keyed ones. Within a group the order is that of registration, but keyed builders follow
    // their keys: "key A" precedes "key B" although it came later. "accessor twice" appears once.
    EXPECT_EQ(log.deleted,
              (std::vector<std::string>{"accessor 1", "accessor twice", "node", "leaf", "key A", "key B"}));
}

} // namespace
