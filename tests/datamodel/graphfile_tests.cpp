// CGraphFile: round trips, lossless values, and the messages bad files give.
#include "graphfixture.h"

#include "cassetstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace torvo {
namespace datamodel {
namespace test {
namespace {

// Both sides of the comparison are ToJson text, taken before and after a trip through a real file
// on disk. Load and Save share one error string, which each assertion streams so that a failure
// shows the loader's or writer's own words.
TEST(GraphFile, SampleSavesLoadsAndSavesToTheSameBytes)
{
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::Load(SamplePath(), &error);
    ASSERT_TRUE(graph) << error;
    const std::string first = CGraphFile::ToJson(*graph);

    // QTemporaryDir deletes its folder when it goes out of scope, so the object has to live until
    // the saved file has been read back.
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    std::string path = QDir(directory.path()).filePath("saved.json").toStdString();
    ASSERT_TRUE(CGraphFile::Save(*graph, path, &error)) << error;
    std::unique_ptr<CGraph> again = CGraphFile::Load(path, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(CGraphFile::ToJson(*again), first);

    EXPECT_GE(graph->GetCompounds().size(), 3u);
    // The id comes from the first graph but is looked up in the store of the reloaded one. The
    // handle is therefore valid only if the compound's id came back with the same text and its
    // asset entry was written and read again; the read-only flag checked below must survive the
    // same trip.
    kel4::KELHandle<kel4::CValueAsset> reverb = again->GetAssetStore().GetValueAsset(
        kel4::DbObjectId(graph->FindCompound("Reverb").GetItem().GetItemID().GetText()));
    ASSERT_TRUE(reverb.IsValid());
    EXPECT_TRUE(reverb->IsReadOnly());
}

// The bundled sample is stored as the writer writes it: opening and saving
// it changes no byte, and built-in types keep the names a person wrote.
TEST(GraphFile, TheBundledSampleIsWrittenBackByteForByte)
{
    // The file is read as raw bytes, without QIODevice::Text, so Qt translates no line endings and
    // the comparison sees exactly what is on disk. After a change to the writer's layout, the
    // sample has to be saved again or this test fails.
    QFile file(QString::fromStdString(SamplePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(stored.toStdString(), SamplePath(), &error);
    ASSERT_TRUE(graph) << error;
    const std::string written = CGraphFile::ToJson(*graph);
    EXPECT_EQ(written, stored.toStdString());
    // The searched text includes the space after the colon, because that is how the writer lays
    // out a field. The checks against npos with EXPECT_EQ further down work the other way round
    // and require the text to be absent.
    EXPECT_NE(written.find(R"("type": "float")"), std::string::npos);
    EXPECT_NE(written.find(R"("type": "assetReference")"), std::string::npos);
    EXPECT_EQ(written.find("DEA427F9-9A87-461F-957F-D59BF41DA64F"), std::string::npos) << "bool is written by name";
    EXPECT_EQ(written.find(R"("m_bytes")"), std::string::npos) << "an asset reference is written as its UID";
}

// Other tests lean on the sample as a broad example, so this one pins what it has to contain:
// simple values, an override, an array, port states, an enumeration, a reference, alternate ports
// and an alias. Removing one of these from the sample fails here, even if the file still loads.
TEST(GraphFile, SampleHoldsEveryKindOfRow)
{
    std::unique_ptr<CGraph> graph = CGraphFile::Load(SamplePath(), nullptr);
    ASSERT_TRUE(graph);
    NodeAccessor mixer = graph->FindCompound("Scene").FindNode("Mixer");
    EXPECT_EQ(mixer.FindPort("enabled").GetValue().GetType(), CSimpleValue::eBool);
    EXPECT_EQ(mixer.FindPort("voices").GetValue().GetType(), CSimpleValue::eInt32);
    EXPECT_TRUE(mixer.FindPort("gain").HasNodeOverrideValue(false));
    EXPECT_EQ(mixer.FindPort("m_offset").GetKind(), 3);
    EXPECT_EQ(mixer.FindPort("samples").GetArraySize(), 3u);
    EXPECT_TRUE(mixer.FindPort("channel").TestPortState(false, false, nullptr));
    EXPECT_TRUE(mixer.FindPort("debug info").TestPortState(false, true, nullptr));
    // GetEnumDefinition fills the map it is given, keyed by the numeric value, so the size counts
    // distinct values. The reader refuses a repeated value within one enumeration, so no entry can
    // be lost by sharing a key.
    std::map<int, std::string> definition;
    mixer.FindPort("quality").GetEnumDefinition(definition);
    EXPECT_EQ(definition.size(), 3u);
    EXPECT_EQ(mixer.FindPort("signal").NeedsOverrideCheck(), true);
    EXPECT_TRUE(mixer.GetReference().IsValid());
    EXPECT_TRUE(graph->FindCompound("Scene").FindNode("Compressor").HasAlternatePorts());
    EXPECT_TRUE(Helpers::IsGetSetDataNode(graph->FindCompound("Scene").FindNode("Write tempo")));
    // The value's own type is an alias. GetAliasedType steps to the type behind it, and the key of
    // that type is compared with the built-in bool key.
    EXPECT_EQ(graph->FindValue("Mute output").GetDataType().GetAliasedType().GetTypeAsString(false),
              BuiltinTypes::gBool);
    EXPECT_EQ(graph->FindValue("Render quality").GetValue().GetInt32Value(), 2);
}

// Each value gets a port of its own on a single node, and the same value is pushed to a list.
// After the round trip the ports are walked in step with that list, so the test relies on ports
// coming back in the order they were added.
TEST(GraphFile, ValuesSurviveExactly)
{
    GraphWithUndo fixture;
    CompoundModifierAccessor modifier = fixture.Modifier();
    NodeAccessor node = modifier.AddNode("Values", 0, nullptr);
    struct Case {
        const char* type;
        int valueType;
        const char* text;
    };
    // These are values that careless formatting damages: the sign of negative zero, 0.1, which
    // binary cannot hold exactly, the largest finite float, the smallest subnormal float and
    // double, and integers at the ends of their ranges. The int64 and uint64 entries lie beyond
    // 2^53, where a double can no longer hold each whole number. The strings cover an escaped
    // quote, a multi-byte UTF-8 character and empty text.
    const Case cases[] = {
        {"float", CSimpleValue::eFloat, "-0"},        {"double", CSimpleValue::eDouble, "-0"},
        {"float", CSimpleValue::eFloat, "0.1"},       {"float", CSimpleValue::eFloat, "3.4028235e+38"},
        {"float", CSimpleValue::eFloat, "1e-45"},     {"double", CSimpleValue::eDouble, "5e-324"},
        {"double", CSimpleValue::eDouble, "0.1"},     {"int64", CSimpleValue::eInt64, "-9223372036854775808"},
        {"uint64", CSimpleValue::eUInt64, "18446744073709551615"}, {"uint32", CSimpleValue::eUInt32, "4294967295"},
        {"int8", CSimpleValue::eInt8, "-128"},        {"text", CSimpleValue::eString, "quote \" and \xE2\x82\xAC"},
        {"text", CSimpleValue::eString, ""},
    };
    std::vector<CSimpleValue> written;
    // The counter runs on through both loops because port names must be unique within a node. The
    // thirteen fixed cases take p0 to p12, so the first random port is p13.
    int index = 0;
    for (const Case& testCase : cases) {
        PortDescriptorAccessor port
            = modifier.AddPort(node, "p" + std::to_string(index++), testCase.type, true, false, nullptr);
        CSimpleValue value;
        ASSERT_TRUE(value.SetFromStringRepresentation(testCase.text, testCase.valueType)) << testCase.text;
        ASSERT_TRUE(modifier.SetPortValue(port, value, nullptr));
        written.push_back(value);
    }
    // The seed is fixed, so runs with the same standard library draw the same numbers and a
    // failure can be repeated.
    std::mt19937 random(7);
    // A default-constructed distribution covers the whole 32-bit range. Drawing bit patterns
    // instead of numbers spreads the samples over all exponents, from tiny to huge, where a
    // uniform range of floats would give almost only large ones.
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 2000; ++i) {
        std::uint32_t raw = bits(random);
        float number = 0.0f;
        // Copying the bytes is the defined way to view an integer's bits as a float; a pointer
        // cast would break the aliasing rules.
        std::memcpy(&number, &raw, sizeof(number));
        // JSON has no number for infinity or NaN. Those are the patterns whose eight exponent bits
        // are all ones, about 1 in 256, so roughly 8 of the 2000 draws are skipped and add neither
        // a port nor a list entry.
        if (!std::isfinite(number))
            continue;
        PortDescriptorAccessor port = modifier.AddPort(node, "p" + std::to_string(index++), "float", true, false, nullptr);
        CSimpleValue value;
        value.SetFloatValue(number);
        ASSERT_TRUE(modifier.SetPortValue(port, value, nullptr));
        written.push_back(value);
    }
    const std::string json = fixture.Json();
    std::string error;
    std::unique_ptr<CGraph> loaded = CGraphFile::FromJson(json, "values.json", &error);
    ASSERT_TRUE(loaded) << error;
    // Equal text shows that the second save repeats the first, but a value changed in the same way
    // by both saves would pass. The loop below closes that gap by comparing against the values
    // kept in memory.
    EXPECT_EQ(CGraphFile::ToJson(*loaded), json);
    NodeAccessor back = loaded->FindCompound("Main").FindNode("Values");
    std::size_t i = 0;
    for (PortDescriptorIterator it = back.GetPorts(); !it.IsDone(); it.Next(), ++i) {
        // This stops the test before it reads past the end of the list if the loaded node has too
        // many ports. Too few ports are caught by the count after the loop.
        ASSERT_LT(i, written.size());
        EXPECT_EQ(it.Get().GetValue(), written[i]) << written[i].GetStringRepresentation(-1);
    }
    EXPECT_EQ(i, written.size());
}

TEST(GraphFile, ShortFormsAreReadAndWrittenInFull)
{
    // The input uses shortcuts on purpose: UIDs in lower case, a type declared in one case and
    // used in the other, a port without children, an asset reference given as one string, a 64-bit
    // integer as a plain number, and a vector with one member named. The reader has to fill in the
    // rest.
    const char* json = R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L",
      "types":[{"key":"aaaaaaaa-0000-4000-8000-000000000001","name":"Pair","kind":2,
                "members":[{"name":"m_a","type":"vector3"},{"name":"m_b","type":"int64"}]}],
      "compounds":[{"id":"bbbbbbbb-0000-4000-8000-000000000001","name":"Main","nodes":[{"name":"N","ports":[
        {"name":"pair","type":"AAAAAAAA-0000-4000-8000-000000000001"},
        {"name":"ref","type":"assetReference","value":"bbbbbbbb-0000-4000-8000-000000000001"},
        {"name":"big","type":"int64","value":42},
        {"name":"vec","type":"vector3","value":{"m_z":1.5}}]}]}]}]})";
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(json, "short.json", &error);
    ASSERT_TRUE(graph) << error;
    NodeAccessor node = graph->FindCompound("Main").FindNode("N");
    PortDescriptorAccessor pair = node.FindPort("pair");
    EXPECT_EQ(pair.GetChildPorts().GetCount(), 2u);                          // built from the type
    // A fresh iterator stands on the first child, so this looks at m_a, whose type is vector3. It
    // shows that the tree is built through nested types and not just one level deep.
    EXPECT_EQ(pair.GetChildPorts().Get().GetChildPorts().GetCount(), 3u);  // vector3 members
    EXPECT_EQ(node.FindPort("big").GetValue().GetInt64Value(), 42);
    // The UID string has been unpacked into the tree of the asset reference type: the port's first
    // child holds an array of 16 elements, one for each byte. The text starts with bb, so element
    // 0 must be 0xBB.
    PortDescriptorAccessor bytes = node.FindPort("ref").GetChildPorts().Get().GetChildPorts().Get();
    ASSERT_EQ(bytes.GetArraySize(), 16u);
    EXPECT_EQ(bytes.GetChildPorts().Get().GetValue().GetUInt8Value(), 0xBB);

    const std::string saved = CGraphFile::ToJson(*graph);
    EXPECT_NE(saved.find("AAAAAAAA-0000-4000-8000-000000000001"), std::string::npos); // keys upper-case
    // The search is case-sensitive, so the lower-case spelling may be left neither in the type's
    // declaration nor in the port that uses it.
    EXPECT_EQ(saved.find("aaaaaaaa"), std::string::npos);
    // Built-in types are written by name, as they were read.
    EXPECT_NE(saved.find(R"("type": "vector3")"), std::string::npos);
    // For a built-in type, GetTypeAsString(false) yields the key and not the name, so this
    // requires that the key appears nowhere in the saved text.
    EXPECT_EQ(saved.find(graph->FindType("vector3").GetTypeAsString(false)), std::string::npos);
    // The input gave 42 without quotes and the output has it in quotes. Many JSON readers hold
    // numbers as doubles, which lose whole numbers above 2^53; text avoids that.
    EXPECT_NE(saved.find("\"42\""), std::string::npos); // 64-bit integers as text
    // The saved text differs from the short input, so it is compared with its own next save
    // instead. Writing in full has to be a fixed point: loading and saving again changes nothing.
    std::unique_ptr<CGraph> again = CGraphFile::FromJson(saved, "saved.json", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(CGraphFile::ToJson(*again), saved);
}

// A document with one library "L", one compound "Main" and the given parts.
std::string Document(const std::string& types, const std::string& nodes, const std::string& connections = "",
                     const std::string& values = "", const std::string& assets = "")
{
    // Each argument is pasted unchanged between the brackets of a JSON array, so it must be empty
    // or a comma-separated list of complete objects. The compound id beginning 22222222 is relied
    // on elsewhere: the duplicate UID and twice-listed asset cases repeat it on purpose, so
    // changing it here means changing them too.
    return R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","types":[)" + types
        + R"(],"compounds":[{"id":"22222222-0000-4000-8000-000000000001","name":"Main","nodes":[)" + nodes
        + R"(],"connections":[)" + connections + R"(]}],"values":[)" + values + R"(]}],"assets":[)" + assets + "]}";
}

// The ports are chosen for the connection cases: two outputs of different types on A, and on B a
// float input plus a composite input with sub-ports. B's ports give no direction, which makes them
// inputs. As the text is already a node list, a test can add nodes by appending a comma and more
// objects.
const std::string kTwoNodes = R"({"name":"A","ports":[{"name":"out","type":"float","direction":"output"},
                                   {"name":"flag","type":"bool","direction":"output"}]},
                                  {"name":"B","ports":[{"name":"in","type":"float"},{"name":"v","type":"vector3"}]})";

// Both arguments have the form node.port and must contain a dot, with none in the node name,
// because the split is at the first one. For example, B.v/m_x becomes node B and port v/m_x; the
// slash stays in the port field, where it leads to a sub-port.
std::string Connection(const std::string& source, const std::string& target)
{
    auto end = [](const std::string& text) {
        std::size_t dot = text.find('.');
        return R"({"node":")" + text.substr(0, dot) + R"(","port":")" + text.substr(dot + 1) + R"("})";
    };
    return R"({"source":)" + end(source) + R"(,"target":)" + end(target) + "}";
}

// One refused document and the complete message expected for it. The name is used just to label a
// failure; the message is compared in full, so it includes the bad.json prefix and the path to the
// faulty item.
struct BadCase {
    const char* name;
    std::string json;
    std::string message;
};

// Messages follow two shapes. Text that is not JSON gives file:line:column and the parser's
// wording, which matches Qt's own error strings. A well-formed document with wrong content gives
// the file, then a path to the item, then the problem. Path steps use the item's name where it has
// one and its index otherwise, as in libraries[0] for a library without a name or connections[1]
// for the second connection.
std::vector<BadCase> BadCases()
{
    const std::string node = "libraries[L]/compounds[Main]/nodes[N]";
    // This path fits documents made with onePort below as long as the port is named p; the node
    // name N is fixed by that helper.
    const std::string port = node + "/ports[p]";
    auto onePort = [](const std::string& portJson) { return R"({"name":"N","ports":[)" + portJson + "]}"; };
    // An enumeration without an explicit value type. The case that uses it gives the entry's name,
    // One, as the port's value and is refused, because enumeration values are given as int32
    // numbers.
    const std::string enumType = R"({"key":"EEEEEEEE-0000-4000-8000-000000000001","name":"E","kind":1,
        "contentType":"enum","enum":[{"value":1,"name":"One"}]})";
    // Limits are probed just past the edge: 10001 bytes against a maximum of 10000 for
    // descriptions, and an array of 100001 against 100000. In the invalid UTF-8 case the bad byte
    // is the 33rd on its line, hence 1:33. The reused built-in key is given in lower case but
    // reported in upper case, which shows that keys are normalised before they are compared.
    return {
        {"malformed", "{\"format\": \"torvo-graph\",\n  \"version\": 1,\n  \"libraries\": [ }",
         "bad.json:3:19: object is missing after a comma"},
        {"empty", "", "bad.json:1:1: illegal value"},
        {"invalid UTF-8", "{\"format\": \"torvo-graph\", \"x\": \"\xFF\"}", "bad.json:1:33: invalid UTF8 string"},
        {"not an object", "[1, 2]", "bad.json: the document must be a JSON object"},
        {"wrong format", R"({"format":"other","version":1})",
         "bad.json: format: not a graph file (format must be \"torvo-graph\")"},
        {"missing version", R"({"format":"torvo-graph"})", "bad.json: missing field 'version'"},
        {"wrong version", R"({"format":"torvo-graph","version":2})",
         "bad.json: version: unsupported version (this reader reads version 1)"},
        {"version as text", R"({"format":"torvo-graph","version":"1"})",
         "bad.json: version: unsupported version (this reader reads version 1)"},
        {"unknown top-level field", R"({"format":"torvo-graph","version":1,"extra":0})",
         "bad.json: unknown field 'extra'"},
        {"library without name", R"({"format":"torvo-graph","version":1,"libraries":[{}]})",
         "bad.json: libraries[0]: missing field 'name'"},
        {"unknown type key", Document("", onePort(R"({"name":"p","type":"nope"})")),
         "bad.json: " + port + ": unknown type key 'nope'"},
        {"missing port type", Document("", onePort(R"({"name":"p"})")),
         "bad.json: " + port + ": missing field 'type'"},
        {"misspelt field", Document("", onePort(R"({"name":"p","type":"float","valeu":1})")),
         "bad.json: " + port + ": unknown field 'valeu'"},
        {"value of the wrong type", Document("", onePort(R"({"name":"p","type":"float","value":"high"})")),
         "bad.json: " + port + ": 'high' is not a valid float"},
        {"bool given a number", Document("", onePort(R"({"name":"p","type":"bool","value":1})")),
         "bad.json: " + port + ": value must be true or false"},
        {"value past range", Document("", onePort(R"({"name":"p","type":"uint8","value":300})")),
         "bad.json: " + port + ": value 300 is out of range for uint8"},
        {"fractional integer", Document("", onePort(R"({"name":"p","type":"int32","value":1.5})")),
         "bad.json: " + port + ": value must be a whole number"},
        {"float past range", Document("", onePort(R"({"name":"p","type":"float","value":1e39})")),
         "bad.json: " + port + ": value 1e+39 is out of range: a float is 0 or of magnitude from 1.4e-45 to 3.4028235e38"},
        {"int64 text", Document("", onePort(R"({"name":"p","type":"int64","value":"12x"})")),
         "bad.json: " + port + ": '12x' is not a valid int64"},
        {"override on a structure",
         Document("", onePort(R"({"name":"p","type":"vector3","override":{"m_x":1}})")),
         "bad.json: " + port + ": only simple ports have an override; give it on a sub-port"},
        {"children of a simple port", Document("", onePort(R"({"name":"p","type":"float","children":[]})")),
         "bad.json: " + port + ": a simple port has no children"},
        {"unknown member", Document("", onePort(R"({"name":"p","type":"vector3","children":[{"name":"m_w"}]})")),
         "bad.json: " + port + "/children[m_w]: type 'vector3' has no member 'm_w'"},
        {"value and children", Document("", onePort(R"({"name":"p","type":"vector3","value":{},"children":[]})")),
         "bad.json: " + port + ": give either 'value' or 'children', not both"},
        {"unknown state", Document("", onePort(R"({"name":"p","type":"float","state":"frozen"})")),
         "bad.json: " + port + ": state must be \"normal\", \"locked\" or \"hidden\""},
        {"duplicate port", Document("", R"({"name":"N","ports":[{"name":"p","type":"float"}],
              "alternatePorts":[{"name":"p","type":"float"}]})"),
         "bad.json: " + node + "/alternatePorts[p]: duplicate port name 'p'"},
        {"duplicate node", Document("", R"({"name":"N"},{"name":"N"})"),
         "bad.json: " + node + ": duplicate node name 'N'"},
        {"dangling reference", Document("", R"({"name":"N","reference":"99999999-0000-4000-8000-000000000001"})"),
         "bad.json: " + node + ": reference names no compound: '99999999-0000-4000-8000-000000000001'"},
        {"unknown node kind", Document("", R"({"name":"N","kind":"loop"})"),
         "bad.json: " + node + ": kind must be \"function\", \"setData\" or \"getData\""},
        {"duplicate UID", Document(R"({"key":"22222222-0000-4000-8000-000000000001","name":"T","kind":1,
              "valueType":"bool"})", ""),
         "bad.json: libraries[L]/compounds[Main]: duplicate UID 22222222-0000-4000-8000-000000000001"},
        {"built-in key reused", Document(R"({"key":"dea427f9-9a87-461f-957f-d59bf41da64f","name":"T","kind":1,
              "valueType":"bool"})", ""),
         "bad.json: libraries[L]/types[T]: duplicate UID DEA427F9-9A87-461F-957F-D59BF41DA64F"},
        {"key not a UID", Document(R"({"key":"my-type","name":"T","kind":1,"valueType":"bool"})", ""),
         "bad.json: libraries[L]/types[T]: 'my-type' is not a UID"},
        {"type missing kind", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T"})", ""),
         "bad.json: libraries[L]/types[T]: missing field 'kind'"},
        {"type kind out of range",
         Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T","kind":7})", ""),
         "bad.json: libraries[L]/types[T]: kind must be a number from 1 to 5"},
        {"simple type without value type",
         Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T","kind":1})", ""),
         "bad.json: libraries[L]/types[T]: a simple type needs a value type"},
        {"member of unknown type", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T","kind":2,
              "members":[{"name":"m_a","type":"EEEEEEEE-0000-4000-8000-000000000003"}]})", ""),
         "bad.json: libraries[L]/types[T]: unknown member type 'EEEEEEEE-0000-4000-8000-000000000003'"},
        {"alias of unknown", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T",
              "contentType":"alias","aliasOf":"nothing"})", ""),
         "bad.json: libraries[L]/types[T]: unknown aliased type 'nothing'"},
        {"alias with wrong kind", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T","kind":2,
              "contentType":"alias","aliasOf":"bool"})", ""),
         "bad.json: libraries[L]/types[T]: kind 2 does not match the aliased type's kind 1"},
        {"duplicate enum value", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T","kind":1,
              "contentType":"enum","enum":[{"value":1,"name":"A"},{"value":1,"name":"B"}]})", ""),
         "bad.json: libraries[L]/types[T]/enum[1]: duplicate enumeration value 1"},
        {"enum of floats", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T","kind":1,
              "contentType":"enum","valueType":"float","enum":[{"value":1,"name":"A"}]})", ""),
         "bad.json: libraries[L]/types[T]: an enumeration must have value type int32"},
        {"enum value not defined twice", Document(enumType, onePort(R"({"name":"p",
              "type":"EEEEEEEE-0000-4000-8000-000000000001","value":"One"})")),
         "bad.json: " + port + ": value must be a number (int32)"},
        {"connection to no node", Document("", kTwoNodes, Connection("A.out", "C.in")),
         "bad.json: libraries[L]/compounds[Main]/connections[0]/target: no node 'C'"},
        {"connection to no port", Document("", kTwoNodes, Connection("A.out", "B.v/m_w")),
         "bad.json: libraries[L]/compounds[Main]/connections[0]/target: node 'B' has no port 'v/m_w'"},
        {"connection from an input", Document("", kTwoNodes, Connection("B.in", "B.v/m_x")),
         "bad.json: libraries[L]/compounds[Main]/connections[0]: the source must be an output port"},
        {"connection of different types", Document("", kTwoNodes, Connection("A.flag", "B.in")),
         "bad.json: libraries[L]/compounds[Main]/connections[0]: the source's type 'bool' differs from the "
         "target's type 'float'"},
        {"second connection to one input",
         Document("", kTwoNodes, Connection("A.out", "B.in") + "," + Connection("A.out", "B.in")),
         "bad.json: libraries[L]/compounds[Main]/connections[1]: the target port already has a connection"},
        {"value of unknown type", Document("", "", "", R"({"id":"33333333-0000-4000-8000-000000000001","name":"V",
              "type":"nothing"})"),
         "bad.json: libraries[L]/values[V]: unknown type 'nothing'"},
        {"value with unknown member", Document("", "", "", R"({"id":"33333333-0000-4000-8000-000000000001",
              "name":"V","type":"vector3","value":{"m_w":1}})"),
         "bad.json: libraries[L]/values[V]/value: type 'vector3' has no member 'm_w'"},
        {"asset reference not a UID", Document("", "", "", R"({"id":"33333333-0000-4000-8000-000000000001",
              "name":"V","type":"assetReference","value":"Echo"})"),
         "bad.json: libraries[L]/values[V]/value: 'Echo' is not a UID"},
        {"asset of no compound", Document("", "", "", "", R"({"compound":"99999999-0000-4000-8000-000000000001"})"),
         "bad.json: assets[0]: no compound with id '99999999-0000-4000-8000-000000000001'"},
        {"compound id with a space",
         R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","compounds":[{"id":"old main","name":"M"}]}]})",
         "bad.json: libraries[L]/compounds[M]: 'old main' is not a valid item id"},
        {"asset of a compound without a UID",
         R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","compounds":[{"id":"legacy:main","name":"M"}]}],
             "assets":[{"compound":"legacy:main"}]})",
         "bad.json: assets[0]: compound 'legacy:main' has no UID and cannot be stored as an asset"},
        {"asset listed twice", Document("", "", "", "", R"({"compound":"22222222-0000-4000-8000-000000000001"},
              {"compound":"22222222-0000-4000-8000-000000000001","readOnly":true})"),
         "bad.json: assets[1]: compound 22222222-0000-4000-8000-000000000001 is listed twice"},
        {"dictionary entry not text",
         R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","dictionary":["a",2]}]})",
         "bad.json: libraries[L]/dictionary[1]: a dictionary entry must be a string"},
        {"library twice",
         R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L"},{"name":"L"}]})",
         "bad.json: libraries[L]: duplicate library name 'L'"},
        {"description not text", Document("", onePort(R"({"name":"p","type":"float","description":3})")),
         "bad.json: " + port + ": field 'description' must be a string"},
        {"description too long",
         Document("", onePort(R"({"name":"p","type":"float","description":")" + std::string(10001, 'a') + R"("})")),
         "bad.json: " + port + ": the description is longer than 10000 bytes"},
        {"description of a sub-port", Document("", onePort(R"({"name":"p","type":"vector3",
              "children":[{"name":"m_x","description":"x"}]})")),
         "bad.json: " + port + "/children[m_x]: unknown field 'description'"},
        {"type description too long", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T",
              "kind":1,"valueType":"bool","description":")" + std::string(10001, 'a') + R"("})", ""),
         "bad.json: libraries[L]/types[T]: the description is longer than 10000 bytes"},
        {"array too large for a file", Document(R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"T",
              "kind":4,"elementType":"float","size":100001})", ""),
         "bad.json: libraries[L]/types[T]: default size is above 100000"},
    };
}

// The checks inside the loop are EXPECT and not ASSERT, so one failing case does not hide those
// after it. The trace adds the case name to each failure, since the line number is the same for
// the whole table.
TEST(GraphFile, BadInputIsRefusedWithAMessageNamingThePlace)
{
    for (const BadCase& testCase : BadCases()) {
        SCOPED_TRACE(testCase.name);
        // The string is new for each case, so a message left by the previous case cannot make this
        // one pass.
        std::string error;
        std::unique_ptr<CGraph> graph = CGraphFile::FromJson(testCase.json, "bad.json", &error);
        EXPECT_FALSE(graph);
        EXPECT_EQ(error, testCase.message);
        ExpectLoadAsFromJson(testCase.json);
    }
}

// The smallest item limit under which json loads.
std::uint64_t ItemsMade(const std::string& json)
{
    std::string error;
    for (std::uint64_t limit = 1; limit <= 1000; ++limit) {
        if (CGraphFile::FromJson(json, "limit.json", &error, limit))
            return limit;
    }
    ADD_FAILURE() << "does not load: " << error;
    return 0;
}

TEST(GraphFile, TheItemLimitCountsWhatTheGraphHoldsSoASavedGraphLoadsUnderTheSameLimit)
{
    // "Bytes" holds 4 default elements. The count is the most items the load
    // holds at once: an array given in the file replaces its defaults.
    const std::string bytesType = R"({"key":"DDDDDDDD-0000-4000-8000-000000000010","name":"Bytes","kind":4,
        "elementType":"uint8","size":4})";
    auto node = [](const std::string& port) { return R"({"name":"N","ports":[)" + port + "]}"; };
    // The body is placed directly after the type field's colon, so it must begin with a quoted
    // type key and may go on with further fields, such as a comma and a value.
    auto value = [](const std::string& body) {
        return R"({"id":"CCCCCCCC-0000-4000-8000-000000000001","name":"v","type":)" + body + "}";
    };
    // The quotes are part of the string, because it is pasted into JSON as a complete value.
    const std::string bytesKey = R"("DDDDDDDD-0000-4000-8000-000000000010")";
    struct Case {
        const char* name;
        std::string json;
        // The expected smallest limit, or 0 where no number is stated and the test just requires
        // the saved text to need the same limit as the original.
        std::uint64_t items;
    };
    // A port or value counts as one item and each array element as one more. With the four
    // defaults that makes 1 + 4 = 5. Two given elements would need just 3, but the defaults were
    // held first, so the peak stays 5; an empty list gives 5 for the same reason. Six children
    // need 1 + 6 = 7, which is above the default count.
    const Case cases[] = {
        {"port with default elements", Document(bytesType, node(R"({"name":"p","type":)" + bytesKey + "}")), 5},
        {"port with two elements as a value",
         Document(bytesType, node(R"({"name":"p","type":)" + bytesKey + R"(,"value":[1,2]})")), 5},
        {"port with six elements as children",
         Document(bytesType, node(R"({"name":"p","type":)" + bytesKey
                                  + R"(,"children":[{},{},{},{},{},{"value":7}]})")), 7},
        {"port with no elements", Document(bytesType, node(R"({"name":"p","type":)" + bytesKey + R"(,"value":[]})")),
         5},
        {"value with default elements", Document(bytesType, "", "", value(bytesKey)), 5},
        {"value with two elements", Document(bytesType, "", "", value(bytesKey + R"(,"value":[8,9])")), 5},
        {"asset reference port given as a UID",
         Document("", node(R"({"name":"p","type":"assetReference","value":"AB9E1D97-57C5-44C4-94CD-1B03B076F21D"})")),
         0},
        {"asset reference value given as a UID",
         Document("", "", "", value(R"("assetReference","value":"AB9E1D97-57C5-44C4-94CD-1B03B076F21D")")), 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::uint64_t items = ItemsMade(testCase.json);
        if (testCase.items != 0) {
            EXPECT_EQ(items, testCase.items);
        }
        std::string error;
        // Loading at exactly the measured limit gives the graph to save. The saved text is then
        // measured from scratch, so a writer whose output needed a higher limit than its input
        // would be caught here.
        std::unique_ptr<CGraph> graph = CGraphFile::FromJson(testCase.json, "limit.json", &error, items);
        ASSERT_TRUE(graph) << error;
        const std::string saved = CGraphFile::ToJson(*graph);
        EXPECT_EQ(ItemsMade(saved), items) << saved;
    }
    // Without the UID, an asset reference counts as the same tree of defaults.
    EXPECT_EQ(ItemsMade(Document("", node(R"({"name":"p","type":"assetReference","value":"AB9E1D97-57C5-44C4-94CD-1B03B076F21D"})"))),
              ItemsMade(Document("", node(R"({"name":"p","type":"assetReference"})"))));
}

TEST(GraphFile, AFileThatMakesTooManyItemsIsRefusedAtTheItemThatCrossesTheLimit)
{
    // Each of the two values makes 5 items, itself and four default elements, so the document
    // needs 10. A limit of 10 is accepted, which shows that the limit is inclusive. With 9, the
    // first value fits and the last item of the second goes over, so the message names
    // values[second].
    const std::string json = Document(R"({"key":"DDDDDDDD-0000-4000-8000-000000000010","name":"Bytes","kind":4,
        "elementType":"uint8","size":4})", "", "",
        R"({"id":"CCCCCCCC-0000-4000-8000-000000000001","name":"first","type":"DDDDDDDD-0000-4000-8000-000000000010"},
           {"id":"CCCCCCCC-0000-4000-8000-000000000002","name":"second","type":"DDDDDDDD-0000-4000-8000-000000000010"})");
    std::string error;
    EXPECT_TRUE(CGraphFile::FromJson(json, "limit.json", &error, 10)) << error;
    EXPECT_FALSE(CGraphFile::FromJson(json, "limit.json", &error, 9));
    EXPECT_EQ(error, "limit.json: libraries[L]/values[second]: the file makes more than 9 ports and values");
    EXPECT_TRUE(CGraphFile::FromJson(json, "limit.json", &error)) << error; // the default limit
}

TEST(GraphFile, TheBadCaseDocumentsAreOtherwiseGood)
{
    // Guards the table above: its skeleton loads, so each case fails for its own reason.
    std::string error;
    // A.out and B.in are both floats with the right directions, so this connection is valid. The
    // connection cases in the table each alter an end or repeat it, which leaves that change as
    // the reason for the refusal.
    EXPECT_TRUE(CGraphFile::FromJson(Document("", kTwoNodes, Connection("A.out", "B.in")), "good.json", &error))
        << error;
}

// An item id need not be a UID, but it is not free text either: the table of bad cases refuses one
// with a space, and refuses to store a compound with such an id as an asset. Here the id must come
// back unchanged, without the upper-casing that UIDs get.
TEST(GraphFile, ACompoundMayCarryAnIdThatIsNotAUid)
{
    const std::string json =
        R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","compounds":[{"id":"legacy:main","name":"M"}]}]})";
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(json, "plain.json", &error);
    ASSERT_TRUE(graph) << error;
    CompoundAccessor compound = graph->FindCompound("M");
    ASSERT_TRUE(compound.IsValid());
    EXPECT_EQ(ItemIDUnlock::GetItemIDUID(compound.GetItem().GetItemID()), "legacy:main");
    std::unique_ptr<CGraph> again = CGraphFile::FromJson(CGraphFile::ToJson(*graph), "plain.json", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(CGraphFile::ToJson(*again), CGraphFile::ToJson(*graph));
}

TEST(GraphFile, MissingFilesAndUnwritablePathsAreReported)
{
    std::string error;
    EXPECT_FALSE(CGraphFile::Load("/nonexistent/graph.json", &error));
    // Calling rfind with position 0 can match only at the start, so this is a prefix test. It
    // leaves whatever follows, such as a reason from the system, free to vary between platforms.
    EXPECT_EQ(error.rfind("/nonexistent/graph.json: cannot open the file", 0), 0u) << error;
    CGraph graph;
    EXPECT_FALSE(CGraphFile::Save(graph, "/nonexistent/dir/graph.json", &error));
    EXPECT_EQ(error.rfind("/nonexistent/dir/graph.json: cannot write the file", 0), 0u) << error;
}

// This keeps the documentation honest: the example is cut out of the Markdown file and loaded as
// it stands. The test depends on the section heading and on a json fence following it, so renaming
// either breaks it.
TEST(GraphFile, TheFormatDocumentsExampleLoads)
{
    QFile file(QString::fromStdString(std::string(TORVO_SOURCE_DIR) + "/docs/graph-format.md"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    std::size_t section = text.find("## A complete example");
    ASSERT_NE(section, std::string::npos);
    std::size_t begin = text.find("```json\n", section);
    ASSERT_NE(begin, std::string::npos);
    // The opening fence is eight characters: three backticks, the word json and the newline.
    // Skipping them also matters for the next search, which would otherwise find the opening fence
    // again instead of the closing one.
    begin += 8;
    std::size_t end = text.find("```", begin);
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(text.substr(begin, end - begin), "example", &error);
    ASSERT_TRUE(graph) << error;
    EXPECT_TRUE(graph->FindCompound("Main").FindNode("Mixer").FindPort("quality").HasNodeOverrideValue(false));
    EXPECT_FALSE(graph->FindCompound("Main").FindNode("Mixer").FindPort("level").GetDescription().empty());
}

TEST(GraphFile, DescriptionsOfTypesAndPortsAreReadKeptAndWritten)
{
    // Level gives a default and Volume does not. Volume also leaves out its kind, which an alias
    // may do because the kind follows from the type it points to.
    const std::string types = R"({"key":"EEEEEEEE-0000-4000-8000-000000000002","name":"Level","kind":1,
        "valueType":"uint8","default":7,"description":"How loud, from 0 to 255."},
        {"key":"EEEEEEEE-0000-4000-8000-000000000003","name":"Volume","contentType":"alias",
        "aliasOf":"EEEEEEEE-0000-4000-8000-000000000002","description":"A level of sound."})";
    // In a raw literal the backslash sequences reach the JSON parser untouched, so it is the
    // parser that decodes the line break, the quotes and the accented letters. The expected string
    // further down spells the same text with C++ escapes.
    const std::string nodes = R"({"name":"N","ports":[
        {"name":"gain","type":"float","description":"Line one.\nLine two: \"quoted\", \u00e9t\u00e9."},
        {"name":"level","type":"EEEEEEEE-0000-4000-8000-000000000002"},
        {"name":"volume","type":"EEEEEEEE-0000-4000-8000-000000000003","description":""}],
        "alternatePorts":[{"name":"amount","type":"float","description":"The compact port."}]})";
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(Document(types, nodes), "d.json", &error);
    ASSERT_TRUE(graph) << error;
    const NodeAccessor node = graph->FindCompound("Main").FindNode("N");
    EXPECT_EQ(node.FindPort("gain").GetDescription(), "Line one.\nLine two: \"quoted\", \u00e9t\u00e9.");
    // A port without a description reports an empty one and does not borrow its type's. A caller
    // that wants the type's text has to ask the type, as the next line does.
    EXPECT_EQ(node.FindPort("level").GetDescription(), "");
    EXPECT_EQ(node.FindPort("level").GetType().GetDescription(), "How loud, from 0 to 255.");
    EXPECT_EQ(node.FindPort("volume").GetType().GetDescription(), "A level of sound.");
    // The port called amount is declared among the alternate ports, so FindPort searches those as
    // well. This is why a name may not occur in both lists.
    EXPECT_EQ(node.FindPort("amount").GetDescription(), "The compact port.");
    EXPECT_TRUE(node.FindPort("level").GetType().HasGivenDefault());
    EXPECT_FALSE(node.FindPort("gain").GetType().HasGivenDefault());
    EXPECT_EQ(node.FindPort("gain").GetChildPorts().GetCount(), 0u);

    // Written where given (an empty one is not written), and read back to the same bytes.
    const std::string saved = CGraphFile::ToJson(*graph);
    EXPECT_NE(saved.find(R"("description": "The compact port.")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("description": "A level of sound.")"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(R"("description": "")"), std::string::npos) << saved;
    std::unique_ptr<CGraph> again = CGraphFile::FromJson(saved, "d.json", &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(CGraphFile::ToJson(*again), saved);

    // A graph built through the API keeps the same limit.
    TypeDefinition definition;
    definition.key = "EEEEEEEE-0000-4000-8000-000000000009";
    definition.name = "Long";
    definition.valueType = CSimpleValue::eBool;
    definition.description = std::string(10001, 'a');
    // The length check is shared with the file reader, but here there is no file or path to put in
    // front, so the message is the bare sentence. Refusal shows as an invalid accessor, with the
    // reason in error.
    EXPECT_FALSE(graph->AddType(graph->GetLibraries().back(), definition, &error).IsValid());
    EXPECT_EQ(error, "the description is longer than 10000 bytes");
}

TEST(GraphFile, AConnectedInputNamesItsSourceAndSoDoItsSubPorts)
{
    const std::string nodes = kTwoNodes + R"(,{"name":"C","ports":[{"name":"v","type":"vector3","direction":"output"},
        {"name":"in","type":"float"}]},{"name":"D","ports":[{"name":"v","type":"vector3"}]})";
    // A.out feeds two inputs, which is allowed; it is a second connection into the same input that
    // the reader refuses. The first connection ends at a single member of B.v, while the second
    // joins two whole vectors.
    const std::string connections = Connection("A.out", "B.v/m_y") + "," + Connection("C.v", "D.v") + ","
        + Connection("A.out", "C.in");
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(Document("", nodes, connections), "c.json", &error);
    ASSERT_TRUE(graph) << error;
    const CompoundAccessor main = graph->FindCompound("Main");
    // Searches the direct children of a port by name. If none matches it returns an invalid
    // accessor, which the validity assertion in the loop below turns into a failure.
    auto sub = [&](const char* node, const char* port, const char* member) {
        for (PortDescriptorIterator it = main.FindNode(node).FindPort(port).GetChildPorts(); !it.IsDone(); it.Next()) {
            if (it.Get().GetName() == member)
                return it.Get();
        }
        return PortDescriptorAccessor();
    };
    // A connection is inherited downwards only. D.v is connected as a whole, so its member m_z
    // reports C.v, the source of the parent and not C.v/m_z. The connection on B.v/m_y reaches
    // neither its sibling m_x nor B.v above it.
    const struct {
        const char* what;
        PortDescriptorAccessor port;
        const char* source; // "" none
    } cases[] = {
        {"a connected input", main.FindNode("C").FindPort("in"), "A.out"},
        {"the connected sub-port", sub("B", "v", "m_y"), "A.out"},
        {"a sibling of the connected sub-port", sub("B", "v", "m_x"), ""},
        {"the composite above it", main.FindNode("B").FindPort("v"), ""},
        {"a sub-port of a connected composite", sub("D", "v", "m_z"), "C.v"},
        {"an output", main.FindNode("A").FindPort("out"), ""},
        {"an input without a connection", main.FindNode("B").FindPort("in"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.port.IsValid());
        // For a port without a source the accessor returned is invalid and its path must still be
        // readable, as empty text. The next line compares validity with whether the expected text
        // has a first character.
        EXPECT_EQ(c.port.GetSource().GetPath(), c.source);
        EXPECT_EQ(c.port.GetSource().IsValid(), *c.source != 0);
    }
    EXPECT_EQ(sub("D", "v", "m_z").GetPath(), "D.v/m_z");
}

// A default-constructed graph must be writable and readable without any setup. The library count
// is checked on the loaded graph: a library created on loading beside one read from the file would
// make it two.
TEST(GraphFile, AnEmptyGraphRoundTrips)
{
    CGraph graph;
    std::string json = CGraphFile::ToJson(graph);
    std::string error;
    std::unique_ptr<CGraph> loaded = CGraphFile::FromJson(json, "empty.json", &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(CGraphFile::ToJson(*loaded), json);
    EXPECT_EQ(loaded->GetLibraries().size(), 1u);
}

} // namespace
} // namespace test
} // namespace datamodel
} // namespace torvo
