// CGraphFile::CompactSize: the counted size of the compact saved form is its exact size.
#include "graphfixture.h"

#include "generatedgraphs.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace torvo {
namespace datamodel {
namespace test {
namespace {

using torvo::test::ChainDocument;
using torvo::test::ChainLink;
using torvo::test::GeneratedUid;
using torvo::test::GraphDocument;

// text as a JSON string for a document: control characters, '"' and '\\'
// escaped, every other byte as it is.
std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        // These two would end the string or start an escape, so a backslash goes in front: say
        // "hi" becomes say \"hi\".
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            // Bytes from 0x80 up land here thanks to the cast to unsigned char in the test above.
            // As negative chars they would count as below 0x20, and UTF-8 text would be torn into
            // escapes.
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The count and the compact text of the graph json makes agree; so does the
// size the load check reports when the limit is below it.
void ExpectCountedSizeIsTheSavedSize(const std::string& json)
{
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(json, "graph.json", &error);
    // A failed assertion leaves this helper but not the calling test, so the loops there go on
    // with their next case.
    ASSERT_TRUE(graph) << error << "\n" << json;
    const std::string compact = CGraphFile::ToJson(*graph, true);
    EXPECT_EQ(CGraphFile::CompactSize(*graph), compact.size()) << compact;
    // With a limit of 0 bytes the load has to be refused, and the message then gives away the size
    // counted on that path. Comparing it with the compact text ties the load check to the real
    // saved size too.
    EXPECT_FALSE(CGraphFile::FromJson(json, "graph.json", &error, CGraphFile::kMaxItems, 0));
    EXPECT_EQ(error, "graph.json: the graph would save to " + std::to_string(compact.size())
                         + " bytes, more than the 0 a graph file may have");
}

// The text is a std::string because one case contains a zero character, where a C string would
// end.
struct TextCase {
    const char* name;
    std::string text;
};

std::vector<TextCase> TextCases()
{
    // Repeats escapes and characters of two, three and four bytes over 5000 lines, so that a text
    // far longer than the other cases is counted as well.
    std::string mixed;
    for (int i = 0; i < 5000; ++i)
        mixed += "line \"" + std::to_string(i) + "\"\t\\ \x01 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n";
    // The zero-character case passes its length of 8, or the text would stop after "nul". In the
    // case with U+FEFF inside, the literal is split before "dle" because the d would otherwise be
    // read as another digit of the \xBF escape.
    return {
        {"empty", ""},
        {"plain", "plain text"},
        {"quotes", "say \"hi\""},
        {"backslashes", "C:\\path\\"},
        {"slash, never escaped", "a/b</script>"},
        {"short escapes", "\b\f\n\r\t"},
        {"other control characters", "\x01\x02\x1e\x1f"},
        {"a zero character", std::string("nul\0byte", 8)},
        {"delete, never escaped", "\x7f"},
        {"two-byte characters", "\xC3\xA9 \xC3\xBC \xC2\x80 \xDF\xBF"},
        {"three-byte characters", "\xE2\x82\xAC \xE4\xB8\xAD \xE0\xA0\x80 \xEF\xBF\xBD"},
        {"four-byte characters", "\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E \xF0\x90\x80\x80"},
        {"the last character", "\xF4\x8F\xBF\xBF"},
        {"noncharacters", "\xEF\xBF\xBE \xEF\xBF\xBF \xEF\xB7\x90"},
        {"a leading U+FEFF", "\xEF\xBB\xBFmarked"},
        {"leading U+FEFFs only", "\xEF\xBB\xBF\xEF\xBB\xBF"},
        {"a U+FEFF inside", "mid\xEF\xBB\xBF" "dle"},
        {"long, mixed", mixed},
    };
}

// Every place a text is written: a comment, a text port's value and its
// description, a text value, a dictionary entry, a type's description.
TEST(CompactSize, CountsEveryTextAsQtWritesIt)
{
    for (const TextCase& item : TextCases()) {
        SCOPED_TRACE(item.name);
        const std::string text = Quoted(item.text);
        // An empty text and one above 10000 bytes get no description, so the long mixed case is
        // tested in the other places alone. The size is in bytes, not characters.
        const bool describable = !item.text.empty() && item.text.size() <= 10000;
        const std::string description = describable ? R"(,"description":)" + text : std::string();
        const std::string types = R"({"key":")" + GeneratedUid(1) + R"(","name":"Described","kind":2,"members":[])"
            + description + "}";
        // The same text goes into each place at once, so a miscount in one of them shifts the
        // total. The dictionary is left out when the text is empty.
        const std::string document = R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","types":[)"
            + types + R"(],"compounds":[{"id":")" + GeneratedUid(2) + R"(","name":"Main","comments":[{"text":)"
            + text + R"(}],"nodes":[{"name":"N","ports":[{"name":"p","type":"text","value":)" + text + description
            + R"(}]}]}],"values":[{"id":")" + GeneratedUid(3) + R"(","name":"V","type":"text","value":)" + text
            + "}]" + (item.text.empty() ? std::string() : R"(,"dictionary":[)" + text + "]") + "}]}";
        ExpectCountedSizeIsTheSavedSize(document);
    }
}

// A graph made through the API can hold names that are not valid UTF-8;
// Qt writes what its conversion makes of them (U+FFFD for each bad part).
TEST(CompactSize, CountsNamesThatAreNotValidUtf8AsQtWritesThem)
{
    // The bad parts differ in kind: an impossible byte, a character cut short, an overlong form, a
    // surrogate, a code point past the last one and a stray continuation byte. The last name puts
    // a leading mark before a bad byte.
    const std::string names[] = {
        "bad \xFF byte", "cut \xE2\x82", "overlong \xC0\xAF", "surrogate \xED\xA0\x80", "beyond \xF4\x90\x80\x80",
        "lone \x80 continuation", "\xEF\xBB\xBF\xFF after a mark",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CGraph graph;
        std::string error;
        ItemLibraryAccessor library = graph.AddLibrary(name, ItemLibraryAccessor::eReadWrite, &error);
        ASSERT_TRUE(library.IsValid()) << error;
        // The added " entry" puts valid text after the bad part. A character cut short is thus met
        // at the end of a string in the library name and before a space here.
        ASSERT_TRUE(graph.AddDictionaryEntry(library, name + " entry", &error)) << error;
        // Compares the two directly, since the helper above starts from JSON text and this graph
        // was never loaded from any.
        EXPECT_EQ(CGraphFile::CompactSize(graph), CGraphFile::ToJson(graph, true).size());
    }
}

// The value is pasted into the document as raw JSON. The 64-bit extremes bring their own quotes,
// because a JSON number read as a double loses whole-number precision beyond 2^53.
struct NumberCase {
    const char* type;
    const char* value; // as the file gives it
};

// Reals and whole numbers at the edges of how Qt 5 and Qt 6 write them:
// whole doubles as integers up to 2^53 (Qt 6) or in fixed notation below
// 2^64 (Qt 5), the others in the shortest form, exponent or not.
const NumberCase kNumberCases[] = {
    {"double", "0"},
    {"double", "-0"},
    {"double", "1"},
    {"double", "-1"},
    {"double", "0.1"},
    {"double", "-123456.5"},
    {"double", "1e300"},
    {"double", "-1e300"},
    {"double", "1e-300"},
    {"double", "4.9e-324"},
    {"double", "1.7976931348623157e308"},
    {"double", "9007199254740992"},
    {"double", "-9007199254740992"},
    {"double", "9007199254740994"},
    {"double", "9007100000000000"},
    {"double", "9007199255000000"},
    {"double", "-9100000000000000"},
    {"double", "1e15"},
    {"double", "1e16"},
    {"double", "1e17"},
    {"double", "9223372036854775808"},
    {"double", "18446744073709549568"},
    {"double", "18446744073709551616"},
    {"double", "1e21"},
    {"double", "1e23"},
    {"double", "100000"},
    {"double", "1.5e10"},
    {"double", "0.001"},
    {"double", "0.0001"},
    {"double", "1e-5"},
    {"double", "1.23e-5"},
    {"double", "0.3333333333333333"},
    {"float", "0.1"},
    {"float", "-0"},
    {"float", "3.4028235e38"},
    {"float", "1.4e-45"},
    {"float", "16777216"},
    {"float", "1e-5"},
    {"float", "100000"},
    {"int8", "-128"},
    {"uint8", "255"},
    {"int16", "-32768"},
    {"uint16", "65535"},
    {"int32", "-2147483648"},
    {"int32", "2147483647"},
    {"uint32", "4294967295"},
    {"int64", "\"-9223372036854775808\""},
    {"int64", "9007199254740992"},
    {"uint64", "\"18446744073709551615\""},
    {"bool", "true"},
    {"bool", "false"},
};

TEST(CompactSize, CountsEveryNumberAsQtWritesIt)
{
    for (const NumberCase& item : kNumberCases) {
        SCOPED_TRACE(std::string(item.type) + " " + item.value);
        // The number is given as the port's value and as its override, and below as a library
        // value, so one row covers three places where it can be written.
        const std::string port = R"({"name":"N","ports":[{"name":"p","type":")" + std::string(item.type)
            + R"(","value":)" + item.value + R"(,"override":)" + item.value + "}]}";
        const std::string value = R"({"id":")" + GeneratedUid(3) + R"(","name":"V","type":")" + item.type
            + R"(","value":)" + item.value + "}";
        ExpectCountedSizeIsTheSavedSize(GraphDocument("", port, value));
    }
}

// Graphs of every port kind and value form: states, overrides, sub-ports,
// default and given array elements, empty arrays and structures, nesting,
// enumerations, aliases, asset references (as UID text and spelled out),
// node kinds and references, alternate ports, connections, values, types'
// defaults, dictionaries and assets.
TEST(CompactSize, CountsGraphsOfEveryShape)
{
    // The enumeration uses both ends of the int32 range, and one name contains quotes, so signs,
    // long numbers and escapes are counted together.
    const std::string enumType = R"({"key":")" + GeneratedUid(1)
        + R"(","name":"E","kind":1,"contentType":"enum","enum":[{"value":-2147483648,"name":"Low"},)"
          R"({"value":0,"name":"Zero \"0\""},{"value":2147483647,"name":"High"}],"default":0})";
    // The cases reuse the same generated UID, which is no clash because each type goes into a
    // document of its own.
    const std::string emptyArray = R"({"key":")" + GeneratedUid(1) + R"(","name":"A","kind":4,"elementType":"float","size":0})";
    const std::string emptyStructure = R"({"key":")" + GeneratedUid(1) + R"(","name":"S","kind":2,"members":[]})";
    // An array of 1000 elements whose type defaults to 0.1. The port using it gives no value and
    // the library value gives just three elements, so the rest have to come from the default. This
    // document holds two types and so needs two UIDs.
    const std::string manyElements = R"({"key":")" + GeneratedUid(2) + R"(","name":"Tenth","kind":1,"valueType":"double",)"
                                     R"("default":0.1,"description":"a tenth"},{"key":")" + GeneratedUid(1)
        + R"(","name":"A","kind":4,"elementType":")" + GeneratedUid(2) + R"(","size":1000})";
    // The first port gives its reference as UID text. The second sets a state on a single byte,
    // which has to be written as nested children down to that byte.
    const std::string assetNodes =
        R"({"name":"N","ports":[{"name":"id","type":"assetReference","value":"0F6F1A57-0000-4000-8000-00000000ABCD"},)"
        R"({"name":"hidden","type":"assetReference","children":[{"name":"m_objectId","children":[{"name":"m_bytes",)"
        R"("children":[{"state":"hidden"}]}]}]}]})";
    QFile sample(QString::fromStdString(SamplePath()));
    // Without the sample, its row below would hold an empty text and fail with a misleading load
    // error.
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const struct {
        const char* name;
        // The rows own their text because most are put together at run time or read from the
        // sample file.
        std::string json;
    } cases[] = {
        {"the small graph", kSmallGraph},
        {"the bundled sample", sample.readAll().toStdString()},
        {"no libraries", R"({"format":"torvo-graph","version":1})"},
        {"an empty compound", GraphDocument("", "")},
        {"an enumeration at the int32 edges", GraphDocument(enumType, R"({"name":"N","ports":[{"name":"p","type":")"
                                                                    + GeneratedUid(1) + R"(","value":-2147483648}]})",
                                                            R"({"id":"V","name":"V","type":")" + GeneratedUid(1)
                                                                + R"(","value":2147483647})")},
        {"an empty array", GraphDocument(emptyArray, R"({"name":"N","ports":[{"name":"p","type":")" + GeneratedUid(1)
                                                         + R"("}]})",
                                         R"({"id":"V","name":"V","type":")" + GeneratedUid(1) + R"(","value":[]})")},
        {"an empty structure", GraphDocument(emptyStructure, R"({"name":"N","ports":[{"name":"p","type":")"
                                                                 + GeneratedUid(1) + R"("}]})",
                                             R"({"id":"V","name":"V","type":")" + GeneratedUid(1) + R"(","value":{}})")},
        {"default elements spelled out", GraphDocument(manyElements, R"({"name":"N","ports":[{"name":"p","type":")"
                                                                         + GeneratedUid(1) + R"("}]})",
                                                       R"({"id":"V","name":"V","type":")" + GeneratedUid(1)
                                                           + R"(","value":[1,2,3]})")},
        {"asset references", GraphDocument("", assetNodes,
                                           R"({"id":"V","name":"V","type":"assetReference",)"
                                           R"("value":"0F6F1A57-0000-4000-8000-00000000ABCD"})")},
        {"structures and arrays nested 40 deep", ChainDocument(40, ChainLink::Alternating)},
        {"an alias chain", ChainDocument(50, ChainLink::Alias)},
    };
    // The name goes into the trace because the documents can be long and a failure message would
    // otherwise not show which shape it belongs to.
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ExpectCountedSizeIsTheSavedSize(item.json);
    }
}

} // namespace
} // namespace test
} // namespace datamodel
} // namespace torvo
