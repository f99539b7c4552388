// A generated graph for the benchmarks: one node (or several alike) of N ports of mixed kinds.
#include "cbenchgraph.h"

#include <algorithm>
#include <cstdio>

using namespace torvo::datamodel;

namespace {

// Type keys of the benchmark library (36-character UIDs).
const char* const kInt32Key = "B0000000-0000-4000-8000-000000000001";
const char* const kFloatKey = "B0000000-0000-4000-8000-000000000002";
const char* const kDoubleKey = "B0000000-0000-4000-8000-000000000003";
const char* const kModeKey = "B0000000-0000-4000-8000-000000000004";
const char* const kVectorKey = "B0000000-0000-4000-8000-000000000005";
const char* const kLimitsKey = "B0000000-0000-4000-8000-000000000006";
const char* const kSamplesKey = "B0000000-0000-4000-8000-000000000007";
const char* const kCompoundId = "B0000000-0000-4000-8000-0000000000C0";

// Rows each position of the cycle of ten ports gives.
const int kRowsAt[10] = {1, 1, 1, 1, 3, 1, 3, 1, 3, 1};

// BenchMode starts from this too and then adds its enumeration keys.
TypeDefinition SimpleType(const char* key, const char* name, int valueType)
{
    TypeDefinition type;
    type.key = key;
    type.name = name;
    type.kind = 1;
    type.valueType = valueType;
    return type;
}

std::string Numbered(const char* prefix, int index)
{
    // The prefixes used in this code are short enough for 64 characters with any int; a longer
    // text would be cut at 63.
    char text[64];
    std::snprintf(text, sizeof text, "%s%d", prefix, index);
    return text;
}

} // namespace

// Builds in a fixed order: library, types, compound, nodes, ports. Each step needs the accessor or
// the type keys of the ones before it, so the first failure is stored in m_error and ends the
// construction. The object still exists then, with some accessors invalid, so GetError must be
// checked before the node is used.
CBenchGraph::CBenchGraph(int portCount, int nodeCount, eRowKind kind)
    : m_graph(new CGraph)
    , m_portCount(portCount)
    , m_kind(kind)
{
    std::string error;
    m_library = m_graph->AddLibrary("Bench", ItemLibraryAccessor::eReadWrite, &error);
    if (!m_library.IsValid()) {
        Fail("library: " + error);
        return;
    }
    AddTypes();
    if (!m_error.empty())
        return;
    m_compound = m_graph->AddCompound(m_library, ItemID(kCompoundId), "BenchCompound", &error);
    if (!m_compound.IsValid()) {
        Fail("compound: " + error);
        return;
    }
    // The dictionary kind makes its own single node, whatever nodeCount says.
    if (kind == eDictionary) {
        AddDictionaryNode();
        return;
    }
    CompoundModifierAccessor modifier(m_compound);
    modifier.Initialize();
    for (int nodeIndex = 0; nodeIndex < nodeCount && m_error.empty(); ++nodeIndex) {
        // Names run BenchNode, BenchNode1, BenchNode2 and so on.
        const NodeAccessor node
            = modifier.AddNode(nodeIndex == 0 ? std::string("BenchNode") : Numbered("BenchNode", nodeIndex),
                               NodeAccessor::eFunction, nullptr);
        if (!node.IsValid()) {
            Fail("node");
            return;
        }
        // Must come before AddPorts, which adds its ports to m_nodes.back().
        m_nodes.push_back(node);
        AddPorts(nodeIndex);
    }
    m_node = m_nodes.empty() ? NodeAccessor() : m_nodes.front();
}

CBenchGraph::~CBenchGraph() = default;

// Holds for the eMixed cycle only. For 25 ports: two full cycles give 2 * 16 = 32 rows, the five
// left over give 1 + 1 + 1 + 1 + 3 = 7, together 39. kRowsPerCycle has to stay the sum of kRowsAt.
int CBenchGraph::RowCountFor(int portCount)
{
    int rows = (portCount / 10) * kRowsPerCycle;
    for (int i = 0; i < portCount % 10; ++i)
        rows += kRowsAt[i];
    return rows;
}

void CBenchGraph::AddTypes()
{
    TypeDefinition mode = SimpleType(kModeKey, "BenchMode", CSimpleValue::eInt32);
    mode.contentType = 1;
    // The keys 0 to 3 cover every value the port builders set, since they take an index modulo 4;
    // a changed key count needs those changed too.
    mode.enumDefinition = {{0, "Off"}, {1, "Low"}, {2, "Medium"}, {3, "High"}};

    TypeDefinition vector;
    vector.key = kVectorKey;
    vector.name = "BenchVector3";
    vector.kind = 3;
    vector.members = {{"m_x", kFloatKey}, {"m_y", kFloatKey}, {"m_z", kFloatKey}};

    TypeDefinition limits;
    limits.key = kLimitsKey;
    limits.name = "BenchLimits";
    limits.kind = 2;
    limits.members = {{"m_min", kInt32Key}, {"m_max", kInt32Key}, {"m_clamp", BuiltinTypes::gBool}};

    TypeDefinition samples;
    samples.key = kSamplesKey;
    samples.name = "BenchSamples";
    samples.kind = 4;
    samples.elementTypeKey = kInt32Key;

    // The simple types come first, so the keys that the vector, the structure and the array refer
    // to are already in the library when those are added.
    const TypeDefinition types[] = {SimpleType(kInt32Key, "BenchInt32", CSimpleValue::eInt32),
                                    SimpleType(kFloatKey, "BenchFloat", CSimpleValue::eFloat),
                                    SimpleType(kDoubleKey, "BenchDouble", CSimpleValue::eDouble),
                                    mode, vector, limits, samples};
    for (const TypeDefinition& type : types) {
        std::string error;
        if (!m_graph->AddType(m_library, type, &error).IsValid())
            return Fail("type " + type.name + ": " + error);
    }
}

const char* CBenchGraph::KindName(eRowKind kind)
{
    switch (kind) {
    case eMixed:
        return "Mixed";
    case eText:
        return "Text";
    case eEnumeration:
        return "Enumeration";
    case eAsset:
        return "Asset";
    case eDictionary:
        return "Dictionary";
    case eVector:
        return "Vector";
    case eStructure:
        return "Structure";
    case eArray:
        return "Array";
    }
    // Reached only by a value that is none of the enumerators; without a default case the compiler
    // can warn about a kind left out above.
    return "";
}

void CBenchGraph::AddPorts(int nodeIndex)
{
    // Fail sets m_error, so the loop ends at the first port that could not be made.
    for (int i = 0; i < m_portCount && m_error.empty(); ++i) {
        if (m_kind == eMixed)
            AddPort(i, nodeIndex);
        else
            AddKindPort(i);
    }
}

// Looks up the name prefix and type for m_kind, adds one port to the newest node and gives it a
// value where the kind has one.
void CBenchGraph::AddKindPort(int index)
{
    struct sKindPort {
        eRowKind kind;
        const char* prefix;
        const char* typeKey;
    };
    const sKindPort kinds[] = {{eText, "m_label", BuiltinTypes::gText},
                               {eEnumeration, "m_mode", kModeKey},
                               {eAsset, "m_asset", BuiltinTypes::gAssetRef},
                               {eVector, "m_offset", kVectorKey},
                               {eStructure, "m_limits", kLimitsKey},
                               {eArray, "m_samples", kSamplesKey}};
    const sKindPort* kind = nullptr;
    for (const sKindPort& candidate : kinds)
        kind = candidate.kind == m_kind ? &candidate : kind;
    // eMixed and eDictionary have no entry in the table; they are built by AddPort and
    // AddDictionaryNode instead.
    if (!kind)
        return Fail("row kind");
    CompoundModifierAccessor modifier(m_compound);
    modifier.Initialize();
    const PortDescriptorAccessor port =
        modifier.AddPort(m_nodes.back(), Numbered(kind->prefix, index), kind->typeKey, true, false, nullptr);
    if (!port.IsValid())
        return Fail(Numbered("port ", index));
    // Stays invalid unless a case below sets it, and an invalid value is not written: asset,
    // vector, structure and array ports keep what AddPort gave them.
    CSimpleValue value;
    switch (m_kind) {
    case eText:
        value.SetStringValue(Numbered("Label of port ", index));
        break;
    case eEnumeration:
        // Cycles through the keys of BenchMode: port 5 gets 5 % 4 = 1, "Low".
        value.SetInt32Value(index % 4);
        break;
    case eArray:
        if (!modifier.SetNodeDynamicPortSize(port, 2, nullptr))
            return Fail("array size");
        break;
    default:
        break;
    }
    if (value.IsValid() && !modifier.SetPortValue(port, value, nullptr))
        Fail(Numbered("value of port ", index));
}

void CBenchGraph::AddDictionaryNode()
{
    std::string error;
    // A dictionary holds at most 10,000 entries (the file format's limit on
    // the choices of one picker): larger counts stop there.
    const int entries = std::min(m_portCount, 10000);
    for (int i = 0; i < entries && m_error.empty(); ++i) {
        if (!m_graph->AddDictionaryEntry(m_library, Numbered("Entry", i), &error))
            return Fail("dictionary entry: " + error);
    }
    CompoundModifierAccessor modifier(m_compound);
    modifier.Initialize();
    const NodeAccessor node = modifier.AddNode("BenchRead", NodeAccessor::eGetData, nullptr);
    if (!node.IsValid())
        return Fail("set/get node");
    // Both members are set here because the constructor returns straight after this call, past its
    // own assignment of m_node.
    m_nodes.push_back(node);
    m_node = node;
    const PortDescriptorAccessor entry = modifier.AddPort(node, "m_entry", BuiltinTypes::gText, true, false, nullptr);
    CSimpleValue value;
    // Picks an entry from the middle of the dictionary: with 100 entries the port holds "Entry50",
    // with 10,000 "Entry5000".
    value.SetStringValue(Numbered("Entry", entries / 2));
    if (!entry.IsValid() || !modifier.SetPortValue(entry, value, nullptr))
        return Fail("dictionary port");
    if (!modifier.AddPort(node, "value", kFloatKey, false, false, nullptr).IsValid())
        Fail("value port");
}

// The last digit of index picks the kind and the rest numbers the name, which keeps names unique
// within a node: index 23 is position 3 of the third cycle, so the port is m_mode2.
void CBenchGraph::AddPort(int index, int nodeIndex)
{
    struct sPortKind {
        const char* prefix;
        const char* typeKey;
    };
    // The order is tied to kRowsAt and to the switch below, which both go by the same position;
    // moving an entry means changing all three.
    const sPortKind kinds[10] = {{"m_count", kInt32Key},  {"m_weight", kFloatKey},    {"m_enabled", BuiltinTypes::gBool},
                                 {"m_mode", kModeKey},    {"m_offset", kVectorKey},   {"m_scale", kDoubleKey},
                                 {"m_limits", kLimitsKey}, {"m_visible", BuiltinTypes::gBool},
                                 {"m_samples", kSamplesKey}, {"m_index", kInt32Key}};
    const sPortKind& kind = kinds[index % 10];
    CompoundModifierAccessor modifier(m_compound);
    modifier.Initialize();
    PortDescriptorAccessor port =
        modifier.AddPort(m_nodes.back(), Numbered(kind.prefix, index / 10), kind.typeKey, true, false, nullptr);
    if (!port.IsValid())
        return Fail(Numbered("port ", index));

    // Values that differ from port to port, so the rows show real text.
    CSimpleValue value;
    switch (index % 10) {
    case 0:
        // Adding nodeIndex makes the same port differ between nodes: port 20 holds 20 in the first
        // node and 21 in the second.
        value.SetInt32Value(index + nodeIndex);
        // Only the first such port is kept, so this stays port 0 of the first node however many
        // nodes follow.
        if (!m_editPort.IsValid())
            m_editPort = port;
        break;
    case 1:
        value.SetFloatValue(static_cast<float>(index + nodeIndex) * 0.25f);
        break;
    case 2:
        // True in every other cycle: ports 2 and 22 are checked, port 12 is not.
        value.SetBoolValue(index % 20 == 2);
        break;
    case 3:
        // Uses the cycle number, as index itself always ends in 3 here: ports 3, 13, 23 and 33 get
        // keys 0 to 3, and port 43 starts again at 0.
        value.SetInt32Value((index / 10) % 4);
        break;
    case 5:
        value.SetDoubleValue(static_cast<double>(index) / 3.0);
        break;
    case 8:
        // Sets the element count and leaves value invalid, so no value is written to the array
        // port itself. The three rows in kRowsAt depend on this size of 2.
        if (!modifier.SetNodeDynamicPortSize(port, 2, nullptr))
            return Fail("array size");
        if (!m_arrayPort.IsValid())
            m_arrayPort = port;
        break;
    case 9:
        value.SetInt32Value(-index);
        break;
    // The vector, the structure and m_visible (positions 4, 6 and 7) keep the value they were
    // created with.
    default:
        break;
    }
    if (value.IsValid() && !modifier.SetPortValue(port, value, nullptr))
        Fail(Numbered("value of port ", index));
}

// Keeps the first message, since later failures may only follow from it. A non-empty m_error is
// also the signal that stops the building loops and makes CBenchFixtures skip the case.
void CBenchGraph::Fail(const std::string& what)
{
    if (m_error.empty())
        m_error = what;
}
