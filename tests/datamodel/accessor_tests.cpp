// Accessors: validity through removal, undo and graph deletion; kinds; reading the graph.
#include "graphfixture.h"

#include "dbobjectid.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace torvo {
namespace datamodel {
namespace test {
namespace {

// Names the items from the iterator's current position to its end. Each name comes from the
// library the item itself reports, not the one being listed, so a listing that spans libraries,
// such as the built-in one's, still gets its names. The true asks for the display name; with
// false, "Main" would come out as kMainId.
std::vector<std::string> ItemNames(ItemIterator items)
{
    std::vector<std::string> names;
    for (; !items.IsDone(); items.Next()) {
        const ItemAccessor& item = items.Get();
        names.push_back(item.GetItemLibrary().GetItemName(item.GetItemID(), true, nullptr));
    }
    return names;
}

// Keeps the iterator's order, so array elements come out as "[0]", "[1]" and structure members in
// declaration order. Serves child ports and alternate ports alike.
std::vector<std::string> ChildNames(PortDescriptorIterator ports)
{
    std::vector<std::string> names;
    for (; !ports.IsDone(); ports.Next())
        names.push_back(ports.Get().GetName());
    return names;
}

TEST(AccessorValidity, RemovedNodeAndItsPartsComeBackWithUndo)
{
    GraphWithUndo fixture;
    NodeAccessor mixer = fixture.Node("Mixer");
    // A copy taken before the removal has to follow the item just as the original does.
    NodeAccessor copy = mixer;
    PortDescriptorAccessor level = fixture.Port("Mixer", "level");
    // This port lies two levels below "pair", so its validity shows that a removal reaches nested
    // sub-ports and not just the node's direct ports.
    PortDescriptorAccessor inner = fixture.Port("Mixer", "pair/m_inner/m_y");
    // A fresh iterator stands on the first connection. The checks after the undo rely on that one
    // ending at Mixer.
    ConnectionAccessor connection = fixture.Main().GetConnections().Get();
    // If one of these were invalid from the start, the checks for invalid accessors below would
    // pass without proving anything.
    ASSERT_TRUE(mixer.IsValid() && level.IsValid() && inner.IsValid() && connection.IsValid());

    ASSERT_TRUE(fixture.Modifier().RemoveNode(mixer, &fixture.manager));
    // The removal is made through mixer alone; the other four accessors must notice it without
    // being told.
    for (const BaseAccessor* accessor : std::vector<const BaseAccessor*>{&mixer, &copy, &level, &inner, &connection}) {
        EXPECT_FALSE(accessor->IsValid());
        EXPECT_FALSE(accessor->IsValidContext());
        EXPECT_EQ(accessor->GetItemKind(), ItemKind::None);
    }
    // Reading through an accessor whose item is gone gives empty answers instead of failing: an
    // empty name, a value of type 0, an invalid node.
    EXPECT_EQ(mixer.GetName(), "");
    EXPECT_EQ(level.GetValue().GetType(), 0);
    EXPECT_FALSE(connection.GetSourceNode().IsValid());
    EXPECT_TRUE(mixer == copy); // still the same item, gone or not

    // Nothing is looked up again from here on. The accessors held since before the removal must
    // become valid by themselves.
    fixture.stack.undo();
    EXPECT_TRUE(mixer.IsValid() && copy.IsValid() && level.IsValid() && inner.IsValid() && connection.IsValid());
    EXPECT_EQ(mixer.GetName(), "Mixer");
    // The restored port and connection have to lead back to the same node, not to a lookalike
    // created by the undo.
    EXPECT_EQ(level.GetNode(), mixer);
    EXPECT_EQ(connection.GetTargetNode(), mixer);

    fixture.stack.redo();
    EXPECT_FALSE(mixer.IsValid() || level.IsValid() || inner.IsValid() || connection.IsValid());
}

// Accessors on one item, looked up apart and of different kinds, are equal
// and hash alike, also once the item is removed; other items are not equal.
TEST(AccessorIdentity, EqualAccessorsHashAlikeRemovedOrNot)
{
    GraphWithUndo fixture;
    const NodeAccessor mixer = fixture.Node("Mixer");
    // A second lookup wrapped in another accessor class, so the comparison crosses both handle and
    // kind.
    const UnspecifiedAccessor again(fixture.Node("Mixer"));
    const PortDescriptorAccessor level = fixture.Port("Mixer", "level");
    const PortDescriptorAccessor levelAgain = fixture.Port("Mixer", "level");
    // If both lookups shared one handle, comparing handles would be enough to pass, and the
    // equality checks would say nothing about comparing the items.
    ASSERT_TRUE(level.GetContext() != levelAgain.GetContext()) << "two lookups, two handles";
    // Pointers to the base class let one loop compare accessors of different classes through the
    // base operators.
    const std::pair<const BaseAccessor*, const BaseAccessor*> same[] = {
        {&mixer, &again}, {&level, &levelAgain}};
    // The first pass ends by removing Mixer, so the second repeats the same checks on the same
    // accessors with their items gone.
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "in the graph");
        for (const auto& pair : same) {
            EXPECT_TRUE(*pair.first == *pair.second);
            EXPECT_EQ(pair.first->GetHash(), pair.second->GetHash());
        }
        // A port differs from the node that owns it, also when one removal has taken both out of
        // the graph.
        EXPECT_FALSE(mixer == level);
        // Empty accessors compare equal, as the AccessorKinds test checks, so they must hash alike
        // too.
        EXPECT_EQ(BaseAccessor().GetHash(), BaseAccessor().GetHash());
        // Removing at the end of the first pass leaves the second with invalid accessors; a second
        // removal of the same node would have nothing to remove.
        if (!removed) {
            ASSERT_TRUE(fixture.Modifier().RemoveNode(mixer, &fixture.manager));
        }
    }
}

TEST(AccessorValidity, RemovedSubPortsComeBackWithUndo)
{
    // The port path is relative to Mixer. It is used for the lookup and again, after "Mixer.", as
    // the label expected once the change is undone.
    struct Case {
        const char* name;
        const char* port; // held before the change, gone after it
        std::function<bool(GraphWithUndo&)> change;
    };
    // In each row the held port lies below the port that is changed: m_x goes with offset, [2]
    // goes when the array shrinks, and m_first goes when pair turns from a structure into a float.
    const Case cases[] = {
        {"remove port", "offset/m_x",
         [](GraphWithUndo& f) { return f.Modifier().RemovePort(f.Port("Mixer", "offset"), &f.manager); }},
        {"shrink array", "samples/[2]",
         [](GraphWithUndo& f) {
             // The fixture's array has three elements, so a size of 1 keeps [0] and drops [1] and
             // the held [2].
             return f.Modifier().SetNodeDynamicPortSize(f.Port("Mixer", "samples"), 1, &f.manager);
         }},
        {"change type", "pair/m_first",
         [](GraphWithUndo& f) { return f.Modifier().SetPortType(f.Port("Mixer", "pair"), "float", &f.manager); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new fixture for each row keeps its undo stack to that row's change, so one undo() is
        // enough to revert it.
        GraphWithUndo fixture;
        PortDescriptorAccessor held = fixture.Port("Mixer", testCase.port);
        ASSERT_TRUE(held.IsValid());
        ASSERT_TRUE(testCase.change(fixture));
        EXPECT_FALSE(held.IsValid());
        fixture.stack.undo();
        EXPECT_TRUE(held.IsValid());
        // The label is built from the whole path, so this also shows that the port is back under
        // its former parents.
        EXPECT_EQ(PortLabel(held), std::string("Mixer.") + testCase.port);
        fixture.stack.redo();
        EXPECT_FALSE(held.IsValid());
    }
}

TEST(AccessorValidity, DeletingTheGraphInvalidatesEverythingAndUndoDoesNothing)
{
    GraphWithUndo fixture;
    NodeAccessor mixer = fixture.Node("Mixer");
    PortDescriptorAccessor gain = fixture.Port("Mixer", "gain");
    CompoundAccessor main = fixture.Main();
    TypeAccessor floatType = fixture.graph->FindType("float");
    DataAccessor setup = fixture.graph->FindValue("Setup");
    ItemLibraryAccessor core = fixture.graph->GetBuiltinLibrary();
    // Index 1 is the "Test" library, and false asks for its dictionary without creating one.
    DictionaryAccessor dictionary = GetGlobalBlackboardDictionary(fixture.graph->GetLibraries()[1], false);
    // The lambda builds the value in place, since CSimpleValue is filled by a setter. This write
    // and the removal below give the history two different kinds of change to replay.
    ASSERT_TRUE(fixture.Modifier().SetPortValue(gain, [] { CSimpleValue v; v.SetFloatValue(3); return v; }(),
                                                &fixture.manager));
    ASSERT_TRUE(fixture.Modifier().RemoveNode(fixture.Node("Source"), &fixture.manager));

    // The graph goes first while the fixture's stack and manager live on, which is the order the
    // rest of the test depends on.
    fixture.graph.reset();
    for (const BaseAccessor* accessor :
         std::vector<const BaseAccessor*>{&mixer, &gain, &main, &floatType, &setup, &core, &dictionary})
        EXPECT_FALSE(accessor->IsValid());
    // Asking a dead compound for its nodes gives an empty iterator, so a caller can loop over it
    // without a check first.
    EXPECT_EQ(main.GetNodes().GetCount(), 0u);
    // An accessor built from a dead one starts out invalid as well.
    EXPECT_FALSE(CompoundModifierAccessor(mixer).IsValid());
    // The undo history outlives the graph: replaying it must touch nothing.
    fixture.stack.undo();
    // The first undo meets the removal of Source and this one the older write to gain; the redo
    // then replays that write. Each must cope with the graph being gone.
    fixture.stack.undo();
    fixture.stack.redo();
    EXPECT_FALSE(gain.IsValid());
}

// Converting to a kind the item does not have gives an invalid accessor rather than an error, so
// code can test an item's kind by trying to convert it.
TEST(AccessorKinds, EachKindAcceptsOnlyItsItems)
{
    GraphWithUndo fixture;
    UnspecifiedAccessor port(fixture.Port("Mixer", "gain"));
    EXPECT_TRUE(PortDescriptorAccessor(port).IsValid());
    // A port also answers as a type descriptor. Its kind 1 is the one that plain types such as
    // bool and double report.
    EXPECT_TRUE(TypeDescriptorAccessor(port).IsValid());
    EXPECT_EQ(TypeDescriptorAccessor(port).GetKind(), 1);
    EXPECT_FALSE(NodeAccessor(port).IsValid());
    EXPECT_FALSE(DataAccessor(port).IsValid());
    // The failed conversions above must leave their source as it was, still holding its context
    // and knowing it is a port.
    EXPECT_TRUE(port.IsValidContext());
    EXPECT_EQ(port.GetItemKind(), ItemKind::Port);

    UnspecifiedAccessor compound(fixture.Main());
    // One item can satisfy several kinds: the compound is a function and a library item at once.
    EXPECT_TRUE(FunctionAccessor(compound).IsValid());
    EXPECT_TRUE(ItemAccessor(compound).IsValid());
    EXPECT_FALSE(LoopCompoundAccessor().IsValid());
    EXPECT_STREQ(ItemAccessor(compound).GetItemType(), TorvoType::gCompound);

    DataAccessor setup = fixture.graph->FindValue("Setup");
    EXPECT_TRUE(ItemAccessor(setup).IsValid());
    EXPECT_FALSE(ItemAccessor(setup.GetMemberAt(0)).IsValid()); // a member is no library entry
    // Although a member is no library entry itself, GetItem() on it leads to the item of the value
    // that contains it.
    EXPECT_EQ(setup.GetMemberAt(0).GetItem(), setup.GetItem());

    NodeAccessor empty;
    NodeAccessor otherEmpty;
    EXPECT_TRUE(empty == otherEmpty);
    // An empty accessor equals another empty one but not one that refers to an item.
    EXPECT_FALSE(empty == fixture.Node("Mixer"));
    EXPECT_TRUE(fixture.Node("Mixer") == fixture.Node("Mixer")); // separate contexts, same item
    EXPECT_FALSE(fixture.Node("Mixer") == fixture.Node("Source"));

    // Built over another accessor's context, a kind shares it.
    NodeAccessor node;
    node.CopyFromOtherBaseAccessor(fixture.Node("Mixer"));
    EXPECT_TRUE(node.IsValid());
    // Clear() drops the context and not just the validity, so the accessor ends up as if newly
    // made.
    node.Clear();
    EXPECT_FALSE(node.IsValidContext());
}

TEST(BuiltinTypes, HaveFixedKeysKindsAndTheAssetReferenceLayout)
{
    // Nothing is loaded or added, so whatever is found below comes with a newly constructed graph.
    CGraph graph;
    struct Case {
        const char* key;
        // Types that hold no single value, here vector3 and the asset reference, report a value
        // type of 0.
        int kind;
        int valueType;
    };
    const Case cases[] = {
        {BuiltinTypes::gBool, 1, CSimpleValue::eBool},
        {BuiltinTypes::gText, 1, CSimpleValue::eString},
        {"uint8", 1, CSimpleValue::eUInt8},
        {"int64", 1, CSimpleValue::eInt64},
        {"double", 1, CSimpleValue::eDouble},
        {"vector3", 3, 0},
        {BuiltinTypes::gAssetRef, 2, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.key);
        TypeAccessor type = graph.FindType(testCase.key);
        ASSERT_TRUE(type.IsValid());
        EXPECT_EQ(type.GetKind(), testCase.kind);
        EXPECT_EQ(type.GetValueType(), testCase.valueType);
        // UID text is 36 characters long: 32 hexadecimal digits and 4 hyphens. Short lookup names
        // such as "uint8" therefore do not come back as the type's own text.
        EXPECT_EQ(type.GetTypeAsString(false).size(), 36u);
        ItemAccessor item = type.GetItem();
        EXPECT_EQ(item.GetItemLibrary().GetName(), "Core");
        // The library's stored name for the item and the type's own text have to agree, since
        // either may be used as the key.
        EXPECT_EQ(item.GetItemLibrary().GetItemName(item.GetItemID(), false, nullptr), type.GetTypeAsString(false));
    }
    TypeAccessor vector3 = graph.FindType("vector3");
    // The checks that follow index the members, so a wrong count ends the test here.
    ASSERT_EQ(vector3.GetNbMembers(), 3);
    EXPECT_EQ(vector3.GetMemberName(0), "m_x");
    EXPECT_EQ(vector3.GetMemberName(2), "m_z");
    EXPECT_EQ(vector3.GetMemberType(1).GetValueType(), CSimpleValue::eFloat);

    // An asset reference is a structure in a structure around an array of uint8. Code that reaches
    // the bytes through the first member twice depends on this nesting.
    TypeAccessor objectId = graph.FindType(BuiltinTypes::gAssetRef).GetMemberType(0);
    TypeAccessor bytes = objectId.GetMemberType(0);
    EXPECT_EQ(objectId.GetKind(), 2);
    EXPECT_EQ(bytes.GetKind(), 4);
    EXPECT_EQ(bytes.GetElementType().GetValueType(), CSimpleValue::eUInt8);
    // The key is written out as a literal so that a change to the constant, which would orphan
    // references in saved graphs, fails here.
    EXPECT_EQ(graph.FindType("4ac5daf5-9c58-4e53-8ef3-dcf92f22abf5"), graph.FindType(BuiltinTypes::gAssetRef));
}

TEST(ItemLibraries, ListItemsInFileOrderAndNameThem)
{
    GraphWithUndo fixture;
    ItemLibraryAccessor library = fixture.graph->GetLibraries()[1];
    EXPECT_EQ(library.GetName(), "Test");
    EXPECT_EQ(ItemNames(library.GetTOC().GetItems(TorvoType::gCompound)), (std::vector<std::string>{"Main", "Other"}));
    // A null type means no filter. FloatList and the other types come first, then the compounds,
    // then values such as Setup, so callers can rely on a stable order.
    EXPECT_EQ(ItemNames(library.GetTOC().GetItems(nullptr)),
              (std::vector<std::string>{"FloatList", "Quality", "QualityAlias", "Pair", "Main", "Other", "Flag",
                                        "Choice", "Setup"}));
    // An unknown type name matches nothing; it must not be treated like the null that lists
    // everything.
    EXPECT_EQ(library.GetTOC().GetItems("Nonsense").GetCount(), 0u);
    // The built-in library lists the compounds of every library under it.
    ItemLibraryAccessor core = fixture.graph->GetBuiltinLibrary();
    EXPECT_EQ(ItemNames(core.GetTOC().GetItems(TorvoType::gCompound)), (std::vector<std::string>{"Main", "Other"}));

    ItemAccessor mainItem = fixture.Main().GetItem();
    // The UID read from the item ID and the library's undisplayed name for the item have to be the
    // same text.
    EXPECT_EQ(ItemIDUnlock::GetItemIDUID(mainItem.GetItemID()), kMainId);
    EXPECT_EQ(library.GetItemName(mainItem.GetItemID(), false, nullptr), kMainId);
    EXPECT_EQ(library.GetItemName(mainItem.GetItemID(), true, nullptr), "Main");
    ItemAccessor listItem = fixture.graph->FindType(kFloatListKey).GetItem();
    EXPECT_EQ(library.GetItemName(listItem.GetItemID(), false, nullptr), kFloatListKey);
    // An ID the library does not hold gives an empty name. The next check shows that this includes
    // a real item of another library: bool belongs to "Core", not "Test".
    EXPECT_EQ(library.GetItemName(ItemID("nothing"), true, nullptr), "");
    EXPECT_EQ(library.GetItemName(fixture.graph->FindType("bool").GetItem().GetItemID(), true, nullptr), "");

    EXPECT_TRUE(Helpers::IsValidGraphItemType(mainItem, TorvoType::gCompound));
    EXPECT_FALSE(Helpers::IsValidGraphItemType(mainItem, TorvoType::gType));
    // A null type is no wildcard here, unlike in GetItems(), and an empty item matches no type
    // either.
    EXPECT_FALSE(Helpers::IsValidGraphItemType(mainItem, nullptr));
    EXPECT_FALSE(Helpers::IsValidGraphItemType(ItemAccessor(), TorvoType::gCompound));
}

TEST(Dictionaries, ListEntriesInOrderWithRepeats)
{
    GraphWithUndo fixture;
    auto names = [](const DictionaryAccessor& dictionary) {
        std::vector<std::string> result;
        for (DictionaryEntryIterator it = dictionary.GetEntries(); !it.IsDone(); it.Next())
            result.push_back(it.Get().GetName());
        return result;
    };
    // "alpha" stands twice because repeats are kept at their places, neither merged nor sorted.
    const std::vector<std::string> expected{"alpha", "beta", "alpha"};
    ItemLibraryAccessor library = fixture.graph->GetLibraries()[1];
    EXPECT_EQ(names(GetGlobalBlackboardDictionary(library, false)), expected);
    // A text port's type is built in; its library reaches every library's entries.
    ItemLibraryAccessor portLibrary = fixture.Port("Reader", "m_entry").GetTypeItem().GetItemLibrary();
    EXPECT_EQ(names(GetGlobalBlackboardDictionary(portLibrary, false)), expected);

    CGraph bare;
    ItemLibraryAccessor empty = bare.AddLibrary("Empty", ItemLibraryAccessor::eReadWrite, nullptr);
    // With false a missing dictionary stays missing. The order of these checks matters, because
    // the call with true below creates it.
    EXPECT_FALSE(GetGlobalBlackboardDictionary(empty, false).IsValid());
    EXPECT_FALSE(GetGlobalBlackboardDictionary(bare.GetBuiltinLibrary(), false).IsValid());
    DictionaryAccessor made = GetGlobalBlackboardDictionary(empty, true);
    EXPECT_TRUE(made.IsValid());
    EXPECT_EQ(made.GetEntries().GetCount(), 0u);
    // The dictionary made above now belongs to the library, so a plain lookup finds it although it
    // has no entries.
    EXPECT_TRUE(GetGlobalBlackboardDictionary(empty, false).IsValid());
    // Permission to create does not help without a library to create in.
    EXPECT_FALSE(GetGlobalBlackboardDictionary(ItemLibraryAccessor(), true).IsValid());
}

TEST(Ports, AnswerKindsValuesAndEnumerations)
{
    GraphWithUndo fixture;
    PortDescriptorAccessor quality = fixture.Port("Mixer", "quality");
    // The leftover entry 9 shows that GetEnumDefinition() empties the map before filling it;
    // otherwise it would survive beside the three real names.
    std::map<int, std::string> definition{{9, "stale"}};
    quality.GetEnumDefinition(definition);
    EXPECT_EQ(definition, (std::map<int, std::string>{{0, "Low"}, {1, "Medium"}, {2, "High"}}));
    // Content type 2 marks an alias and 1 an enumeration. The port resolved its alias to find the
    // names above, while the type object describes just itself.
    EXPECT_EQ(quality.GetType().GetContentType(), 2);
    quality.GetType().GetEnumDefinition(definition); // the alias itself is no enumeration
    EXPECT_TRUE(definition.empty());
    EXPECT_EQ(quality.GetType().GetAliasedType().GetContentType(), 1);
    EXPECT_EQ(quality.GetValue().GetInt32Value(), 1);

    PortDescriptorAccessor samples = fixture.Port("Mixer", "samples");
    EXPECT_EQ(samples.GetKind(), 4);
    EXPECT_EQ(samples.GetArraySize(), 3u);
    EXPECT_EQ(ChildNames(samples.GetChildPorts()), (std::vector<std::string>{"[0]", "[1]", "[2]"}));
    // An array port carries no value of its own; the values sit on its elements, so [2] answers
    // 3.0.
    EXPECT_FALSE(samples.GetValue().IsValid());
    EXPECT_EQ(fixture.Port("Mixer", "samples/[2]").GetValue().GetDoubleValue(), 3.0);

    PortDescriptorAccessor offset = fixture.Port("Mixer", "offset");
    EXPECT_EQ(offset.GetKind(), 3);
    // Having sub-ports does not make a port an array: offset has three of them but an array size
    // of 0.
    EXPECT_EQ(offset.GetArraySize(), 0u);
    EXPECT_EQ(ChildNames(offset.GetChildPorts()), (std::vector<std::string>{"m_x", "m_y", "m_z"}));
    EXPECT_EQ(fixture.Port("Mixer", "offset/m_y").GetValue().GetDoubleValue(), 2.0);
    EXPECT_EQ(fixture.Port("Mixer", "offset/m_y").GetParentPort(), offset);

    PortDescriptorAccessor gain = fixture.Port("Mixer", "gain");
    // GetValue() gives the value in effect, here the override 0.5, while GetOwnValue() gives the
    // 1.0 beneath it.
    EXPECT_EQ(gain.GetValue().GetDoubleValue(), 0.5);
    EXPECT_EQ(gain.GetOwnValue().GetDoubleValue(), 1.0);
    // The float type lives in another library, so "Test" cannot name it. Asking the item for its
    // own library first, as the next check does, works wherever the type lives.
    EXPECT_EQ(fixture.graph->GetLibraries()[1].GetItemName(gain.GetTypeItem().GetItemID(), false, nullptr), "");
    EXPECT_EQ(gain.GetTypeItem().GetItemLibrary().GetItemName(gain.GetTypeItem().GetItemID(), false, nullptr),
              fixture.graph->FindType("float").GetTypeAsString(false));

    NodeAccessor mixer = fixture.Node("Mixer");
    EXPECT_TRUE(mixer.HasAlternatePorts());
    // Alternate ports have a list of their own, yet FindPort() finds them by name like ordinary
    // ones.
    EXPECT_EQ(ChildNames(mixer.GetAlternatePorts()), (std::vector<std::string>{"amount"}));
    EXPECT_TRUE(mixer.FindPort("amount").IsValid());
    EXPECT_FALSE(fixture.Node("Source").HasAlternatePorts());
    EXPECT_EQ(mixer.GetParentFunction().GetItem(), fixture.Main().GetItem());
    EXPECT_EQ(mixer.GetNodeKind(), NodeAccessor::eFunction);
    EXPECT_TRUE(Helpers::IsGetSetDataNode(fixture.Node("Reader")));
    EXPECT_FALSE(Helpers::IsGetSetDataNode(mixer));
    EXPECT_FALSE(Helpers::IsGetSetDataNode(NodeAccessor()));
}

TEST(Ports, TestPortStateFollowsFlagsAndParents)
{
    GraphWithUndo fixture;
    // inherited lets the state of parent ports count, and hidden chooses the question: true asks
    // whether the port is hidden, false whether it is locked. The reason stays empty when the
    // answer is no.
    struct Case {
        const char* port;
        bool inherited;
        bool hidden;
        bool expected;
        const char* reason;
    };
    // The questions are not symmetric: a locked port is not hidden, but a hidden one counts as
    // locked. m_x has no state itself and answers yes just when parents count, naming m_inner as
    // the cause. m_first shows that a hidden sibling has no effect.
    const Case cases[] = {
        {"label", false, false, true, "the port is locked"},
        {"label", true, true, false, ""},
        {"pair/m_inner", false, true, true, "the port is hidden"},
        {"pair/m_inner", false, false, true, "the port is hidden"}, // hidden ports are not editable either
        {"pair/m_inner/m_x", false, false, false, ""},
        {"pair/m_inner/m_x", true, false, true, "the parent port 'm_inner' is hidden"},
        {"pair/m_inner/m_x", true, true, true, "the parent port 'm_inner' is hidden"},
        {"pair/m_first", true, false, false, ""},
        {"gain", true, false, false, ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.port) + (testCase.inherited ? " inherited" : "")
                     + (testCase.hidden ? " hidden" : " locked"));
        // A new string for each row keeps a reason from an earlier row from passing for this one.
        std::string reason;
        EXPECT_EQ(fixture.Port("Mixer", testCase.port).TestPortState(testCase.inherited, testCase.hidden, &reason),
                  testCase.expected);
        EXPECT_EQ(reason, testCase.reason);
    }
    // The reason may be null, and an empty port has no state to report.
    EXPECT_FALSE(PortDescriptorAccessor().TestPortState(true, false, nullptr));
}

TEST(Ports, OverrideTestSeesConnectionsAndSubPortOverrides)
{
    GraphWithUndo fixture;
    PortDescriptorAccessor level = fixture.Port("Mixer", "level"); // driven by Source.level
    // CheckOverride() clears this flag once it has its answer. The connection into level settles
    // it, so true is returned and goOn ends up false.
    bool goOn = true;
    EXPECT_TRUE(level.NeedsOverrideCheck());
    EXPECT_TRUE(level.CheckOverride(goOn));
    EXPECT_FALSE(goOn);

    PortDescriptorAccessor gain = fixture.Port("Mixer", "gain");
    // The flag has to be set again, since the call on level cleared it and a call that finds
    // nothing leaves it alone.
    goOn = true;
    EXPECT_FALSE(gain.NeedsOverrideCheck());
    EXPECT_FALSE(gain.CheckOverride(goOn));
    EXPECT_TRUE(goOn);
    // gain has an override, yet the two checks above answered no: they look for a connection, not
    // for a value set on the node.
    EXPECT_TRUE(gain.HasNodeOverrideValue(false));
    EXPECT_FALSE(fixture.Port("Source", "level").NeedsOverrideCheck()); // an output

    PortDescriptorAccessor offset = fixture.Port("Mixer", "offset");
    // The argument decides whether overrides on sub-ports count. None exist yet, so even the wider
    // question gets a no.
    EXPECT_FALSE(offset.HasNodeOverrideValue(true));
    CSimpleValue value;
    value.SetFloatValue(4.0f);
    // The override goes on m_z alone. offset still has none itself, so the narrow question stays
    // false and the wide one turns true.
    ASSERT_TRUE(fixture.Modifier().AddNodeOverrideValue(fixture.Port("Mixer", "offset/m_z"), value, &fixture.manager));
    EXPECT_FALSE(offset.HasNodeOverrideValue(false));
    EXPECT_TRUE(offset.HasNodeOverrideValue(true));
}

TEST(DataValues, ReadMembersAndWriteThroughTheirModifier)
{
    GraphWithUndo fixture;
    DataAccessor setup = fixture.graph->FindValue("Setup");
    EXPECT_EQ(setup.GetType(), 2);
    EXPECT_EQ(setup.GetDisplayName(), "Setup");
    ASSERT_EQ(setup.GetNbMembers(), 2);
    EXPECT_EQ(setup.GetMemberAt(0).GetDisplayName(), "m_first");
    EXPECT_EQ(setup.GetMemberAt(0).GetValue().GetDoubleValue(), 1.5);
    EXPECT_EQ(setup.GetMemberAt(1).GetType(), 3);
    // An index outside 0 to 1 gives an invalid accessor at either end, so reading past the last
    // member does no harm.
    EXPECT_FALSE(setup.GetMemberAt(2).IsValid());
    EXPECT_FALSE(setup.GetMemberAt(-1).IsValid());
    // Setup is a structure, which cannot be written as one simple value, so it offers no modifier.
    EXPECT_EQ(setup.GetModifier(), nullptr);

    DataAccessor choice = fixture.graph->FindValue("Choice");
    EXPECT_EQ(choice.GetDataType().GetContentType(), 1);
    // GetModifier() hands over a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<IModifier> modifier(choice.GetModifier());
    ASSERT_TRUE(modifier);
    CSimpleValue wrong;
    wrong.SetFloatValue(1.0f);
    // Choice is an enumeration: a float and an empty value are both refused, and a refused write
    // must leave no entry on the undo stack.
    EXPECT_FALSE(modifier->WriteValue(wrong, &fixture.manager));
    EXPECT_FALSE(modifier->WriteValue(CSimpleValue(), &fixture.manager));
    EXPECT_EQ(fixture.stack.count(), 0);

    // Comparing the whole saved graph before and after catches side effects of undo and redo that
    // reading the one value would miss.
    std::string before = fixture.Json();
    CSimpleValue low;
    low.SetInt32Value(0);
    EXPECT_TRUE(modifier->WriteValue(low, &fixture.manager));
    EXPECT_EQ(choice.GetValue().GetInt32Value(), 0);
    std::string after = fixture.Json();
    EXPECT_EQ(fixture.stack.count(), 1);
    fixture.stack.undo();
    EXPECT_EQ(fixture.Json(), before);
    fixture.stack.redo();
    EXPECT_EQ(fixture.Json(), after);

    // Without a manager the write applies at once and leaves no history.
    low.SetInt32Value(1);
    EXPECT_TRUE(modifier->WriteValue(low, nullptr));
    EXPECT_EQ(choice.GetValue().GetInt32Value(), 1);
    EXPECT_EQ(fixture.stack.count(), 1);

    fixture.graph.reset();
    EXPECT_FALSE(modifier->WriteValue(low, nullptr)); // the value is gone, the modifier is not
}

TEST(DataValues, AssetReferencesHoldTheirBytesUnderTheFirstMember)
{
    std::unique_ptr<CGraph> graph = CGraphFile::Load(SamplePath(), nullptr);
    ASSERT_TRUE(graph);
    DataAccessor preset = graph->FindValue("Startup preset");
    // Two steps through the first member reach the byte array, following the nesting the built-in
    // type declares.
    DataAccessor bytes = preset.GetMemberAt(0).GetMemberAt(0);
    ASSERT_EQ(bytes.GetNbMembers(), 16);
    // The preset refers to the compound Echo, so its 16 elements must be that compound's ID, byte
    // for byte and in the same order.
    kel4::DbObjectId echo(graph->FindCompound("Echo").GetItem().GetItemID().GetText());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes.GetMemberAt(i).GetValue().GetUInt8Value(), echo.GetByte(i));

    PortDescriptorAccessor port = graph->FindCompound("Scene").FindNode("Mixer").FindPort("preset");
    // Get() on a fresh iterator gives the first child, so this takes the same two steps on the
    // port side.
    PortDescriptorAccessor portBytes = port.GetChildPorts().Get().GetChildPorts().Get();
    EXPECT_EQ(portBytes.GetArraySize(), 16u);
    EXPECT_EQ(graph->GetLibraries()[0].GetItemName(port.GetTypeItem().GetItemID(), false, nullptr),
              BuiltinTypes::gAssetRef);
}

} // namespace
} // namespace test
} // namespace datamodel
} // namespace torvo
