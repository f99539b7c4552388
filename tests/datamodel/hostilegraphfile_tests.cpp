// CGraphFile under hostile input: generated deep and wide files, special
// files to read and to save over, numbers out of range, failing writes.
#include "generatedgraphs.h"
#include "graphfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace torvo {
namespace datamodel {
namespace test {
namespace {

using torvo::test::ChainDocument;
using torvo::test::ChainLink;
using torvo::test::ChainTypes;
using torvo::test::GeneratedUid;
using torvo::test::GraphDocument;
using torvo::test::NodeWithOnePortOf;

// Drives the reading and saving of graph files to their limits and checks the exact outcome,
// including the full error text. Small builders produce JSON documents, and two tables pair such
// documents with the expected result; each table row runs through FromJson and, by way of
// ExpectLoadAsFromJson, through a real file as well. The later tests work in a temporary directory
// with special files, links, file modes, size limits and killed processes. They check the target's
// content and the directory listing after a save, since a refused or interrupted save must leave
// the old file and no extra one.
const std::size_t kMaxDepth = 128; // GraphStore::kMaxTypeDepth

// The text in last is appended as it stands, so it must bring its own leading comma. Ports are
// named p0 to p(count-1), which lets a case add a duplicate such as "p7".
std::string ManyPorts(std::size_t count, const std::string& last = "")
{
    std::string ports;
    for (std::size_t i = 0; i < count; ++i)
        ports += std::string(i ? "," : "") + R"({"name":"p)" + std::to_string(i) + R"(","type":"int32"})";
    return GraphDocument("", R"({"name":"N","ports":[)" + ports + last + "]}");
}

// Nodes are named n0 to n(count-1); with 20000 of them "n19999" repeats the last one. As with
// ManyPorts, last starts with a comma.
std::string ManyNodes(std::size_t count, const std::string& last = "")
{
    std::string nodes;
    for (std::size_t i = 0; i < count; ++i)
        nodes += std::string(i ? "," : "") + R"({"name":"n)" + std::to_string(i) + R"("})";
    return GraphDocument("", nodes + last);
}

// The value is inserted as raw JSON, so a string needs its own quotes. Expected columns depend on
// this layout: with type "double" the value starts at column 211, with "text", two letters
// shorter, at 209. Changing the layout or GraphDocument shifts the positions in both tables.
std::string OneValue(const std::string& type, const std::string& value)
{
    return GraphDocument("", R"({"name":"N","ports":[{"name":"p","type":")" + type + R"(","value":)" + value + "}]}");
}

// A data value of 0e999 (which is 0), its id's third group given.
std::string ZeroPastRange(const std::string& idGroup)
{
    // The group "4000" completes a valid id. Another group lets a case make the id invalid while
    // the number after it stays the same.
    return R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","values":[{"id":"CCCCCCCC-0000-)"
        + idGroup + R"(-8000-000000000002","name":"v","type":"double","value":0e999}]}]})";
}

// Entry i has value i and name "k" plus i, so neither values nor names repeat and the count alone
// decides the outcome. One port uses the type.
std::string ManyChoices(std::size_t count)
{
    std::string entries;
    for (std::size_t i = 0; i < count; ++i)
        entries += std::string(i ? "," : "") + R"({"value":)" + std::to_string(i) + R"(,"name":"k)" + std::to_string(i)
            + R"("})";
    return GraphDocument(R"({"key":")" + GeneratedUid(1) + R"(","name":"E","kind":1,"contentType":"enum","enum":[)"
                             + entries + "]}",
                         NodeWithOnePortOf(GeneratedUid(1)));
}

std::string ManyDictionaryEntries(std::size_t count)
{
    std::string entries;
    for (std::size_t i = 0; i < count; ++i)
        entries += std::string(i ? "," : "") + "\"e" + std::to_string(i) + "\"";
    std::string document = GraphDocument("", "");
    // The last "}]}" closes the library, the library list and the document. Inserting in front of
    // it puts the dictionary inside the library object. If GraphDocument ended differently, rfind
    // could give npos and insert would throw.
    document.insert(document.rfind("}]}"), R"(,"dictionary":[)" + entries + "]");
    return document;
}

// One row of the table that both GeneratedGraphFile tests run through.
struct HostileCase {
    const char* name;
    // A function rather than a string, so that a document with up to 100,000 types is built when
    // its test runs and not for every row when the table is made.
    std::function<std::string()> json;
    std::string message; // empty: the file loads, and saves to a file that loads to the same bytes
};

std::vector<HostileCase> HostileCases()
{
    const std::string types = "hostile.json: libraries[L]/types[T";
    const std::string port = "hostile.json: libraries[L]/compounds[Main]/nodes[N]/ports[p]: ";
    // The basic type at the bottom is a level of its own, so type number i nests i + 1 levels:
    // T127 has the permitted 128, and T128 is refused with 129. A chain of 50,000 is refused at
    // T128 as well, the first type past the limit.
    auto tooDeep = [&types](std::size_t i) {
        return types + std::to_string(i) + "]: type 'T" + std::to_string(i) + "' nests " + std::to_string(i + 1)
            + " levels of members and elements; at most 128 are allowed";
    };
    // Most limits come as a pair, one row on the limit and one just past it. Indexes in messages
    // count from 0, so the 10,001st dictionary entry is dictionary[10000], and the type that
    // follows 100,000 aliases is types[100000]. Positions count from 1: in the -1.8e308 row the
    // minus sign is the 37th character, after two spaces.
    return {
        {"structures at the limit", [] { return ChainDocument(kMaxDepth - 1, ChainLink::Structure); }, ""},
        {"structures past the limit", [] { return ChainDocument(kMaxDepth, ChainLink::Structure); },
         tooDeep(kMaxDepth)},
        {"arrays at the limit", [] { return ChainDocument(kMaxDepth - 1, ChainLink::Array); }, ""},
        {"arrays past the limit", [] { return ChainDocument(kMaxDepth, ChainLink::Array); }, tooDeep(kMaxDepth)},
        {"structures and arrays at the limit",
         [] { return ChainDocument(kMaxDepth - 1, ChainLink::Alternating); }, ""},
        {"a chain of 50,000 structures", [] { return ChainDocument(50000, ChainLink::Structure); },
         tooDeep(kMaxDepth)},
        {"an alias chain of 100,000", [] { return ChainDocument(100000, ChainLink::Alias); }, ""},
        {"an alias chain of 100,000 and then an error",
         [] { return ChainDocument(100000, ChainLink::Alias, R"(,{"name":"N"})"); },
         "hostile.json: libraries[L]/compounds[Main]/nodes[N]: duplicate node name 'N'"},
        {"100,000 unused aliases and then an error",
         [] { return GraphDocument(ChainTypes(100000, ChainLink::Alias) + R"(,{"key":"x"})", ""); },
         "hostile.json: libraries[L]/types[100000]: missing field 'name'"},
        {"20,000 ports of one node", [] { return ManyPorts(20000); }, ""},
        {"20,000 ports and a duplicate", [] { return ManyPorts(20000, R"(,{"name":"p7","type":"int32"})"); },
         "hostile.json: libraries[L]/compounds[Main]/nodes[N]/ports[p7]: duplicate port name 'p7'"},
        {"20,000 nodes", [] { return ManyNodes(20000); }, ""},
        // Every key or entry is a choice of a popup, which opens with all of them.
        {"an enumeration of 10,000 keys", [] { return ManyChoices(10000); }, ""},
        {"an enumeration of 10,001 keys", [] { return ManyChoices(10001); },
         "hostile.json: libraries[L]/types[E]: an enumeration may have at most 10000 keys; this one has 10001"},
        {"a dictionary of 10,000 entries", [] { return ManyDictionaryEntries(10000); }, ""},
        {"a dictionary of 10,001 entries", [] { return ManyDictionaryEntries(10001); },
         "hostile.json: libraries[L]/dictionary[10000]: a dictionary may have at most 10000 entries"},
        {"20,000 nodes and a duplicate", [] { return ManyNodes(20000, R"(,{"name":"n19999"})"); },
         "hostile.json: libraries[L]/compounds[Main]/nodes[n19999]: duplicate node name 'n19999'"},
        {"a double underflowing to zero", [] { return OneValue("double", "1e-400"); },
         "hostile.json:1:211: number 1e-400 of field 'value' is out of range: a double is 0 or of magnitude from "
         "4.9e-324 to 1.7976931348623157e308"},
        {"a double past the largest", [] { return R"({"format":"torvo-graph", "value" :  -1.8e308})"; },
         "hostile.json:1:37: number -1.8e308 of field 'value' is out of range: a double is 0 or of magnitude "
         "from 4.9e-324 to 1.7976931348623157e308"},
        {"an array element past range", [] { return "{\"format\":\"torvo-graph\",\"list\":[1,\n1e999]}"; },
         "hostile.json:2:1: number 1e999 is out of range: a double is 0 or of magnitude from 4.9e-324 to "
         "1.7976931348623157e308"},
        {"a double as text underflowing", [] { return OneValue("double", R"("1e-400")"); },
         port + "'1e-400' is out of range: a double is 0 or of magnitude from 4.9e-324 to 1.7976931348623157e308"},
        {"a float underflowing", [] { return OneValue("float", "1e-46"); },
         port + "value 1e-46 is out of range: a float is 0 or of magnitude from 1.4e-45 to 3.4028235e38"},
        {"a float as text past range", [] { return OneValue("float", R"("3.5e38")"); },
         port + "'3.5e38' is out of range: a float is 0 or of magnitude from 1.4e-45 to 3.4028235e38"},
        {"the smallest double", [] { return OneValue("double", "4.9e-324"); }, ""},
        {"the smallest float", [] { return OneValue("float", "1.4e-45"); }, ""},
        {"a zero with an exponent past range", [] { return ZeroPastRange("4000"); }, ""},
        {"a zero with an exponent past range after a NUL in a string",
         [] { return ZeroPastRange(std::string("40\0" "0", 4)); },
         "hostile.json: libraries[L]/values[v]: 'CCCCCCCC-0000-40" + std::string(1, '\0')
             + "0-8000-000000000002' is not a valid item id"},
        {"a port named U+FEFF after raw control characters",
         [] {
             // An ordinary literal, not a raw one, so that the tab and the three bytes of U+FEFF
             // get into the document as themselves and not as escapes.
             return GraphDocument("", "{\"name\":\"N\",\"ports\":[{\"name\":\"p\t\",\"type\":\"int32\"},"
                                      "{\"name\":\"\xEF\xBB\xBF\",\"type\":\"int32\"}]}");
         },
         ""},
        {"a malformed number", [] { return OneValue("double", "1e"); }, "hostile.json:1:213: illegal number"},
    };
}

// Has no state of its own; it ties the parameter type to the two tests below, which each run once
// per row.
class GeneratedGraphFile : public ::testing::TestWithParam<HostileCase> {
};

// An accepted document goes through load, save, load and save.
TEST_P(GeneratedGraphFile, LoadsOrIsRefusedWithTheReason)
{
    const HostileCase& testCase = GetParam();
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(testCase.json(), "hostile.json", &error);
    // The whole message is compared, so the place and the reason are both part of what is checked.
    if (!testCase.message.empty()) {
        EXPECT_FALSE(graph);
        EXPECT_EQ(error, testCase.message);
        return;
    }
    ASSERT_TRUE(graph) << error;
    const std::string saved = CGraphFile::ToJson(*graph);
    std::unique_ptr<CGraph> again = CGraphFile::FromJson(saved, "saved.json", &error);
    ASSERT_TRUE(again) << error;
    // The two saved forms are compared with each other and not with the input, because the input
    // may write a value differently: 0e999 is simply zero once loaded.
    EXPECT_EQ(CGraphFile::ToJson(*again), saved);
}

// Reading in blocks has to give the same result wherever a block happens to end, so the large
// documents and the malformed ones are both worth sending through a file.
TEST_P(GeneratedGraphFile, LoadsFromAFileAsFromItsBytes)
{
    ExpectLoadAsFromJson(GetParam().json());
}

// "an alias chain of 100,000" -> "AnAliasChainOf100000"
std::string CaseName(const ::testing::TestParamInfo<HostileCase>& info)
{
    // Test names may hold letters, digits and underscores and must differ within a suite, so two
    // rows must not shrink to the same name.
    std::string name;
    bool upper = true;
    for (const char* c = info.param.name; *c; ++c) {
        // The cast matters because the character functions are undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        } else if (*c == ' ') {
            // A space capitalizes the next letter, while other punctuation is dropped without
            // effect, so "100,000" stays together as "100000".
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Hostile, GeneratedGraphFile, ::testing::ValuesIn(HostileCases()), CaseName);

// No value changes silently: a whole number is read exactly or refused with
// its field and the way to write it; a lone surrogate is refused as the text
// form refuses text that is not valid Unicode.
struct ExactCase {
    const char* name;
    std::string type;
    std::string value;    // the JSON of the port's value
    std::string expected; // the value's text form once loaded, or the whole refusal
    // Says which meaning expected has. An empty text cannot mark success as it does in
    // HostileCase, because here both outcomes come with a text.
    bool refused;
};

std::vector<ExactCase> ExactCases()
{
    const std::string port = "exact.json: libraries[L]/compounds[Main]/nodes[N]/ports[p]: ";
    // When the number fits the port's type the refusal goes on with the exact digits to write, as
    // for 2^53+1. For 1e300, which no int64 holds, it ends after this part.
    const std::string inexact = " of field 'value' cannot be held exactly by a JSON number (at most 2^53 in "
                                "magnitude); write it as a decimal string";
    const std::string doubleRange = "a double is 0 or of magnitude from 4.9e-324 to 1.7976931348623157e308";
    const std::string surrogate = ": text must be valid Unicode (a character above U+FFFF is written as a pair of "
                                  "escapes)";
    // A double has no value for 2^53+1 and would give 9007199254740992, so that row must be
    // refused, not rounded. In the same way 1.0000000000000001 would become 1, so wholeness has to
    // be judged from the digits: 1.5e3 is 1500, 100.000e-2 is 1, but 15e-1 is 1.5. With 400 digits
    // and e-300 the value is about 1.8e99, within range although the digits alone are not. The
    // refusal of a 400-digit number quotes its first 40 characters.
    return {
        {"int64 2^53 as a number", "int64", "9007199254740992", "9007199254740992", false},
        {"int64 minus 2^53 as a number", "int64", "-9007199254740992", "-9007199254740992", false},
        {"int64 2^53+1 as a number", "int64", "9007199254740993",
         port + "number 9007199254740993" + inexact + ": \"9007199254740993\"", true},
        {"int64 minus (2^53+1) as a number", "int64", "-9007199254740993",
         port + "number -9007199254740993" + inexact + ": \"-9007199254740993\"", true},
        {"int64 2^53+1 in exponent form", "int64", "9.007199254740993e15",
         port + "number 9.007199254740993e15" + inexact + ": \"9007199254740993\"", true},
        {"int64 2^53+1 as a string", "int64", "\"9007199254740993\"", "9007199254740993", false},
        {"uint64 largest as a number", "uint64", "18446744073709551615",
         port + "number 18446744073709551615" + inexact + ": \"18446744073709551615\"", true},
        {"uint64 largest as a string", "uint64", "\"18446744073709551615\"", "18446744073709551615", false},
        {"int64 past every range", "int64", "1e300", port + "number 1e300" + inexact, true},
        {"int32 a whole number in exponent form", "int32", "1.5e3", "1500", false},
        {"int32 a whole number with a fraction of zeros", "int32", "100.000e-2", "1", false},
        {"int32 a fraction a double would round away", "int32", "1.0000000000000001",
         port + "value must be a whole number", true},
        {"int32 a fraction after the exponent", "int32", "15e-1", port + "value must be a whole number", true},
        {"int32 minus 0", "int32", "-0", "0", false},
        // What Qt's parser reads beyond strict JSON is read too, as it was.
        {"double with no whole part", "double", ".5", "0.5", false},
        {"int32 with no fraction digits", "int32", "-1.e1", "-10", false},
        // Numbers a double holds that RapidJSON alone refuses: the value Qt reads.
        {"double zero with an exponent past range", "double", "0e999", "0", false},
        {"double zero with a fraction and an exponent past range", "double", "0.0e400", "0", false},
        {"double minus zero with an exponent past range", "double", "-0e999", "-0", false},
        {"double zero with no fraction digits and an exponent past range", "double", "0.e999", "0", false},
        {"double 400 digits brought into range by the exponent", "double", "1" + std::string(399, '7') + "e-300",
         "1.777777777777778e+99", false},
        {"double 400 digits with a fraction brought into range", "double",
         "-" + std::string(400, '9') + ".5e-92", "-1e+308", false},
        {"int32 zero with an exponent past range", "int32", "0e+999", "0", false},
        {"int64 400 digits brought into range by the exponent", "int64", "1" + std::string(399, '7') + "e-300",
         port + "number 1.777777777777778e+99" + inexact, true},
        {"double past range with an exponent", "double", "1e400",
         "exact.json:1:211: number 1e400 of field 'value' is out of range: " + doubleRange, true},
        {"double past range with 400 digits", "double", "1" + std::string(399, '0'),
         "exact.json:1:211: number 1" + std::string(39, '0') + " of field 'value' is out of range: " + doubleRange,
         true},
        {"text with raw control characters", "text", "\"a\tb\x01\"", "a\tb\x01", false},
        {"text with escapes JSON does not have", "text", "\"a\\yb\\'\\\t\\\xA6\"",
         "ayb'\t\xC2\xA6", false},
        {"text with a pair of surrogates", "text", "\"\\uD83D\\uDE00\"", "\xF0\x9F\x98\x80", false},
        {"text with a lone high surrogate", "text", "\"a\\uD800b\"",
         "exact.json:1:211: lone surrogate \\uD800 in a string" + surrogate, true},
        {"text with a lone low surrogate", "text", "\"a\\uDC00\"",
         "exact.json:1:211: lone surrogate \\uDC00 in a string" + surrogate, true},
        {"text with a high surrogate at the end", "text", "\"\\uDBFF\"",
         "exact.json:1:210: lone surrogate \\uDBFF in a string" + surrogate, true},
        {"text with a surrogate written as UTF-8 bytes", "text", "\"\xED\xA0\x80\"",
         "exact.json:1:210: invalid UTF8 string", true},
        {"text with two high surrogates", "text", "\"\\uD800\\uD800\"",
         "exact.json:1:210: lone surrogate \\uD800 in a string" + surrogate, true},
    };
}

// Shares its rows among three tests: the value itself, the file route and the comparison with Qt.
class ExactGraphFileValue : public ::testing::TestWithParam<ExactCase> {
};

// Checks each row in memory, as a value or as a refusal.
TEST_P(ExactGraphFileValue, IsReadExactlyOrRefused)
{
    const ExactCase& testCase = GetParam();
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(OneValue(testCase.type, testCase.value), "exact.json", &error);
    if (testCase.refused) {
        EXPECT_FALSE(graph);
        EXPECT_EQ(error, testCase.expected);
        return;
    }
    ASSERT_TRUE(graph) << error;
    PortDescriptorAccessor port = graph->FindCompound("Main").FindNode("N").FindPort("p");
    // Comparing text shows what a comparison of doubles would hide, such as the sign of "-0".
    EXPECT_EQ(port.GetValue().GetStringRepresentation(-1), testCase.expected);
}

// Rows with raw control characters and invalid UTF-8 go to disk byte for byte, so the file reader
// meets the same input as the parser.
TEST_P(ExactGraphFileValue, LoadsFromAFileAsFromItsBytes)
{
    ExpectLoadAsFromJson(OneValue(GetParam().type, GetParam().value));
}

// Uses Qt's own parser as the reference, so the expected column of the table plays no part here.
TEST_P(ExactGraphFileValue, ANumberIsReadAsQtReadsIt)
{
    const ExactCase& testCase = GetParam();
    // Rows of other types, and doubles written as strings, have no counterpart in a plain JSON
    // number; they return early and count as passed.
    if (testCase.type != "double" || testCase.value[0] == '"')
        return;
    // A QJsonDocument holds an array or an object, so the bare number is wrapped in an array of
    // one element.
    const std::string array = "[" + testCase.value + "]";
    QJsonParseError parseError;
    QJsonDocument qt = QJsonDocument::fromJson(QByteArray::fromStdString(array), &parseError);
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(OneValue(testCase.type, testCase.value), "exact.json", &error);
    // Both parsers must agree on whether the number is acceptable before their values can be
    // compared; 1e400 has to fail in both.
    EXPECT_EQ(graph == nullptr, parseError.error != QJsonParseError::NoError) << error;
    if (!graph)
        return;
    PortDescriptorAccessor port = graph->FindCompound("Main").FindNode("N").FindPort("p");
    // No tolerance is allowed: the two doubles must be equal. Zero and minus zero compare equal
    // here, so their difference rests on the text check above.
    EXPECT_EQ(port.GetValue().GetDoubleValue(), qt.array().at(0).toDouble());
}

// A plain TEST belongs to a suite without the "Exact/" prefix of the instantiated one, so the two
// can share this name although their fixtures differ.
TEST(ExactGraphFileValue, ALoneSurrogateInANameIsRefused)
{
    // In a raw string the escape reaches the parser as six characters. The error points at its
    // backslash, column 164, right after the N.
    const std::string json = GraphDocument("", R"({"name":"N\uDFFF","ports":[]})");
    std::string error;
    EXPECT_FALSE(CGraphFile::FromJson(json, "exact.json", &error));
    EXPECT_EQ(error, "exact.json:1:164: lone surrogate \\uDFFF in a string: text must be valid Unicode (a character "
                     "above U+FFFF is written as a pair of escapes)");
}

// The three bytes stand before the opening brace, where they are an encoding mark and not part of
// any text.
TEST(ExactGraphFileValue, AByteOrderMarkIsSkipped)
{
    std::string error;
    EXPECT_TRUE(CGraphFile::FromJson("\xEF\xBB\xBF" + OneValue("int32", "7"), "exact.json", &error)) << error;
}

// Keeps letters and digits alone, so "int64 2^53 as a number" gives "int64253asanumber" and the
// row for 2^53+1 gives "int642531asanumber". Rows that differ in signs alone would collide, which
// is why the names spell out "minus".
std::string ExactCaseName(const ::testing::TestParamInfo<ExactCase>& info)
{
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Exact, ExactGraphFileValue, ::testing::ValuesIn(ExactCases()), ExactCaseName);

TEST(HostileGraphFile, LeadingByteOrderMarkCharactersAreKeptBySaving)
{
    // U+FEFF at the start of a text is a character, not a byte order mark.
    const std::string mark = "\xEF\xBB\xBF";
    // Covers one mark alone, two in a row, one that is not at the start, and one followed by a raw
    // tab.
    for (const std::string& text : {mark, mark + mark + "a", "a" + mark, mark + "\t"}) {
        SCOPED_TRACE(text);
        // The same text serves as node name, port name and port value, so names and values are
        // both tested.
        const std::string json = GraphDocument(
            "", R"({"name":")" + text + R"(","ports":[{"name":")" + text + R"(","type":"text","value":")" + text + "\"}]}");
        std::string error;
        std::unique_ptr<CGraph> graph = CGraphFile::FromJson(json, "mark.json", &error);
        ASSERT_TRUE(graph) << error;
        // The second load is what shows a loss in saving; the first only shows that the text can
        // be read.
        std::unique_ptr<CGraph> saved = CGraphFile::FromJson(CGraphFile::ToJson(*graph), "saved.json", &error);
        ASSERT_TRUE(saved) << error;
        // Looking up by the full text makes the test fail if either name lost a mark.
        PortDescriptorAccessor port = saved->FindCompound("Main").FindNode(text).FindPort(text);
        ASSERT_TRUE(port.IsValid());
        EXPECT_EQ(port.GetValue().GetStringValue(), text);
    }
}

// Complements the generated rows, which leave the values at their defaults, by changing a value at
// the very bottom.
TEST(HostileGraphFile, TheDeepestNestingRoundTripsThroughAFileByteForByte)
{
    // A port and a data value of every link kind at the deepest level, with
    // a value at the bottom, saved to disk, loaded and saved again.
    for (ChainLink link : {ChainLink::Structure, ChainLink::Array, ChainLink::Alternating}) {
        SCOPED_TRACE(static_cast<int>(link));
        // A data value of the deepest type in the library, so that the nesting occurs in a second
        // place besides the port.
        const std::string value = R"({"id":"CCCCCCCC-0000-4000-8000-000000000001","name":"V","type":")"
            + GeneratedUid(kMaxDepth - 1) + R"("})";
        std::string error;
        // A chain of 127 types over a basic one gives exactly the 128 levels allowed.
        const std::string json = GraphDocument(ChainTypes(kMaxDepth - 1, link),
                                               NodeWithOnePortOf(GeneratedUid(kMaxDepth - 1)), value);
        std::unique_ptr<CGraph> graph = CGraphFile::FromJson(json, "deep.json", &error);
        ASSERT_TRUE(graph) << error;
        PortDescriptorAccessor port = graph->FindCompound("Main").FindNode("N").FindPort("p");
        std::size_t levels = 1;
        // Each type in the chain has a single child, so following it while the count is 1 ends at
        // the basic type. Counting starts at 1 for the port itself: 127 steps down make 128
        // levels.
        for (; port.GetChildPorts().GetCount() == 1; ++levels)
            port = port.GetChildPorts().Get();
        EXPECT_EQ(levels, kMaxDepth);
        CSimpleValue bottom;
        bottom.SetInt32Value(-7);
        // Without a value of its own at the bottom, a save or load that stopped short of the
        // deepest level could go unnoticed.
        ASSERT_TRUE(CompoundModifierAccessor(graph->FindCompound("Main")).SetPortValue(port, bottom, nullptr));

        QTemporaryDir directory;
        const std::string path = QDir(directory.path()).filePath("deep.json").toStdString();
        ASSERT_TRUE(CGraphFile::Save(*graph, path, &error)) << error;
        std::unique_ptr<CGraph> loaded = CGraphFile::Load(path, &error);
        ASSERT_TRUE(loaded) << error;
        const std::string first = CGraphFile::ToJson(*graph);
        EXPECT_EQ(CGraphFile::ToJson(*loaded), first);
        // Saves over the file that was just loaded, so replacing an existing target is covered
        // too.
        ASSERT_TRUE(CGraphFile::Save(*loaded, path, &error)) << error;
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), first);
        // The comparisons above would also hold if the value were missing on both sides; this
        // shows that it was written.
        EXPECT_NE(first.find("-7"), std::string::npos);
    }
}

// Builds the types through AddType instead of a file, to show that the model keeps the same depth
// limit as the loader.
TEST(HostileGraphFile, NoTypeDeeperThanTheReaderReadsCanBeMadeSoNoneIsWritten)
{
    CGraph graph;
    std::string error;
    ItemLibraryAccessor library = graph.AddLibrary("L", ItemLibraryAccessor::eReadWrite, &error);
    // Holds the key of the deepest type so far. It starts with a basic type, which is one level by
    // itself.
    std::string below = "int32";
    // Each structure has one member of the type before it, so T1 nests 2 levels and T127, the last
    // one, nests 128.
    for (std::size_t i = 1; i < kMaxDepth; ++i) {
        TypeDefinition definition;
        definition.key = GeneratedUid(i);
        definition.name = "T" + std::to_string(i);
        definition.kind = 2;
        definition.members = {{"m", below}};
        ASSERT_TRUE(graph.AddType(library, definition, &error).IsValid()) << error;
        below = definition.key;
    }
    TypeDefinition tooDeep;
    tooDeep.key = GeneratedUid(kMaxDepth);
    tooDeep.name = "Deep";
    tooDeep.kind = 4;
    // An array over T127 adds the 129th level. The chain itself consists of structures, so this
    // also shows that elements count like members.
    tooDeep.elementTypeKey = below;
    EXPECT_FALSE(graph.AddType(library, tooDeep, &error).IsValid());
    // The message has no file name or path in front, since no document is involved.
    EXPECT_EQ(error, "type 'Deep' nests 129 levels of members and elements; at most 128 are allowed");
    TypeDefinition alias;
    alias.key = GeneratedUid(kMaxDepth + 1);
    alias.name = "Same";
    alias.contentType = 2;
    // Refers to T127, the same type that the refused array used, so the alias itself is the
    // difference.
    alias.aliasedTypeKey = below;
    EXPECT_TRUE(graph.AddType(library, alias, &error).IsValid()) << error; // an alias adds no level
}

// --- Files to read ---------------------------------------------------------------------

class GraphFilePaths : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with paths in a
    // directory that does not exist.
    void SetUp() override { ASSERT_TRUE(m_directory.isValid()); }
    // Builds a name inside the temporary directory and creates nothing. With an empty name the
    // tests use it for the directory itself.
    std::string Path(const std::string& name) const
    {
        return QDir(m_directory.path()).filePath(QString::fromStdString(name)).toStdString();
    }
    static std::string Contents(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
    }
    // The file is closed on return, so its bytes are on hand for whatever opens the path next.
    static void Write(const std::string& path, const std::string& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Takes the directory and all that the test left in it away when the fixture is destroyed.
    QTemporaryDir m_directory;
};

TEST_F(GraphFilePaths, OnlyARegularFileWithinTheSizeLimitIsRead)
{
    // An ordinary open of a FIFO for reading waits for a writer, so a loader that opened it that
    // way would hang here and not fail.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("directory").c_str(), 0700), 0);
    {
        // Sparse: the size is there, the bytes are not.
        int fd = ::open(Path("huge.json").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // One byte past the limit, the smallest size that must be refused.
        ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(CGraphFile::kMaxFileBytes) + 1), 0);
        ::close(fd);
    }
    // This device yields bytes without end, and through the link its name gives no hint of that.
    ASSERT_EQ(::symlink("/dev/zero", Path("zero-link").c_str()), 0);
    const std::string tooLarge = ": the file is larger than 268435456 bytes";
    struct Case {
        std::string path;
        std::string message;
    };
    // The message names the path as given but describes what a link leads to: zero-link is
    // reported as a character device.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero: cannot open the file: it is a character device, not a regular file"},
        {"/dev/null", "/dev/null: cannot open the file: it is a character device, not a regular file"},
        {Path("zero-link"), Path("zero-link") + ": cannot open the file: it is a character device, not a regular file"},
        {Path("fifo"), Path("fifo") + ": cannot open the file: it is a FIFO, not a regular file"},
        {Path("directory"), Path("directory") + ": cannot open the file: it is a directory, not a regular file"},
        {Path("huge.json"), Path("huge.json") + tooLarge},
        {Path("absent.json"), Path("absent.json") + ": cannot open the file: No such file or directory"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        std::string error;
        EXPECT_FALSE(CGraphFile::Load(testCase.path, &error));
        EXPECT_EQ(error, testCase.message);
    }
}

// --- Files to save over ----------------------------------------------------------------

TEST_F(GraphFilePaths, ASaveRefusesWhatIsNotARegularFileAndChangesNothing)
{
    // The load has to succeed first, because every save below dereferences the graph.
    std::unique_ptr<CGraph> graph = LoadGraph(kSmallGraph);
    ASSERT_TRUE(graph);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(Path("directory").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/dev/null", Path("null-link").c_str()), 0);
    // The link points to a name that is not created, so following it finds no file.
    ASSERT_EQ(::symlink(Path("absent.json").c_str(), Path("dangling").c_str()), 0);
    const std::string refused = ": cannot write the file: ";
    struct Case {
        std::string path;
        std::string message;
        mode_t type; // what the path must still be
    };
    // A type of 0 marks the rows where nothing exists at the path, so there is nothing to inspect
    // afterwards.
    const Case cases[] = {
        {"", refused + "no file name given", 0},
        {"/dev/null", "/dev/null" + refused + "it is a character device; a graph is saved only to a regular file",
         S_IFCHR},
        {"/dev/full", "/dev/full" + refused + "it is a character device; a graph is saved only to a regular file",
         S_IFCHR},
        {Path("null-link"),
         Path("null-link") + refused + "it is a character device; a graph is saved only to a regular file", S_IFLNK},
        {Path("fifo"), Path("fifo") + refused + "it is a FIFO; a graph is saved only to a regular file", S_IFIFO},
        {Path("directory"), Path("directory") + refused + "it is a directory; a graph is saved only to a regular file",
         S_IFDIR},
        {Path("dangling"), Path("dangling") + refused + "it is a symbolic link to a file that does not exist",
         S_IFLNK},
        {Path("absent/graph.json"), Path("absent/graph.json") + refused + "No such file or directory", 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        std::string error;
        EXPECT_FALSE(CGraphFile::Save(*graph, testCase.path, &error));
        EXPECT_EQ(error, testCase.message);
        struct stat info;
        if (testCase.type != 0) {
            // Uses lstat because stat would follow null-link to the device and fail on the
            // dangling link. A save that renamed a new file over the path would show here as a
            // regular file.
            ASSERT_EQ(::lstat(testCase.path.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & S_IFMT, testCase.type);
        }
    }
    // Without QDir::System the listing would leave out the FIFO and the dangling link, and the
    // count would not be 4.
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                  .size(),
              4); // fifo, directory, null-link, dangling: no temporary file left
}

TEST_F(GraphFilePaths, ASaveWritesThroughASymbolicLinkAndKeepsTheFileMode)
{
    std::unique_ptr<CGraph> graph = LoadGraph(kSmallGraph);
    ASSERT_TRUE(graph);
    // The old content is there so that the comparison at the end proves a replacement.
    Write(Path("real.json"), "old");
    // A mode set by hand, so that a save which simply created a new file with default rights would
    // be noticed.
    ASSERT_EQ(::chmod(Path("real.json").c_str(), 0640), 0);
    // The relative target is resolved from the directory of the link, not from the working
    // directory of the test.
    ASSERT_EQ(::symlink("real.json", Path("link.json").c_str()), 0);
    std::string error;
    ASSERT_TRUE(CGraphFile::Save(*graph, Path("link.json"), &error)) << error;
    struct stat info;
    ASSERT_EQ(::lstat(Path("link.json").c_str(), &info), 0);
    // Together with the check of real.json this shows that the content went to the target and the
    // link was not replaced by a file.
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(Path("real.json").c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits and the three special ones.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Contents(Path("real.json")), CGraphFile::ToJson(*graph));
    EXPECT_TRUE(CGraphFile::Load(Path("link.json"), &error)) << error;
}

TEST_F(GraphFilePaths, AGraphTooLargeIndentedIsSavedCompactAndOneTooLargeEvenSoIsRefused)
{
    std::unique_ptr<CGraph> graph = LoadGraph(kSmallGraph);
    ASSERT_TRUE(graph);
    // The sizes of the two forms are measured and not written down, so the limits follow the
    // fixture when it changes.
    const std::string indented = CGraphFile::ToJson(*graph);
    std::string error;
    // Under a limit between the two forms the file is the compact one, loads
    // and is saved to the same bytes again.
    ASSERT_TRUE(CGraphFile::Save(*graph, Path("graph.json"), &error, indented.size() - 1)) << error;
    const std::string compact = Contents(Path("graph.json"));
    EXPECT_LT(compact.size(), indented.size());
    // The first and the last newline are the same one, or there is none.
    EXPECT_EQ(compact.find('\n'), compact.rfind('\n')); // one line
    std::unique_ptr<CGraph> loaded = CGraphFile::Load(Path("graph.json"), &error);
    ASSERT_TRUE(loaded) << error;
    // Indenting the loaded graph gives the first text again, so the compact form lost nothing.
    EXPECT_EQ(CGraphFile::ToJson(*loaded), indented);
    ASSERT_TRUE(CGraphFile::Save(*loaded, Path("again.json"), &error, indented.size() - 1)) << error;
    EXPECT_EQ(Contents(Path("again.json")), compact);
    // Under a limit below the compact form nothing is written.
    Write(Path("old.json"), "old");
    // One byte less than the compact form needs, so neither form fits.
    EXPECT_FALSE(CGraphFile::Save(*graph, Path("old.json"), &error, compact.size() - 1));
    EXPECT_EQ(error, Path("old.json") + ": cannot write the file: the graph makes " + std::to_string(compact.size())
                  + " bytes, more than the " + std::to_string(compact.size() - 1) + " a graph file may have");
    // The refusal must come before the target is touched.
    EXPECT_EQ(Contents(Path("old.json")), "old");
}

TEST_F(GraphFilePaths, AFailingWriteGivesTheSystemsReasonAndKeepsTheOldFile)
{
    std::unique_ptr<CGraph> graph = LoadGraph(kSmallGraph);
    ASSERT_TRUE(graph);
    Write(Path("graph.json"), "old");
    // A file size limit makes the write fail as a full disk does, with the
    // system's own reason; the signal it would send is ignored meanwhile.
    struct rlimit saved;
    // Keeps the old limit for restoring, since it applies to the whole process and would affect
    // later tests.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process. Ignored, it lets the write return an error, whose
    // text is the "File too large" expected below.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Lowers the soft limit alone; a process without privileges can raise that again, but not a
    // lowered hard limit.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is stored and checked after the limit and the handler are back, because an
    // assertion could leave the test early, or write a report to a file, while the limit still
    // applies.
    const bool saved_ok = CGraphFile::Save(*graph, Path("graph.json"), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(error, Path("graph.json") + ": cannot write the file: File too large");
    EXPECT_EQ(Contents(Path("graph.json")), "old");
    // Hidden files are listed too, so a temporary name with a leading dot would be counted.
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}


// What a save does to each kind of existing target: replaced, or refused with
// the reason and left exactly as it was.
TEST_F(GraphFilePaths, ASaveRespectsWriteProtectionHardLinksAndLongNames)
{
    std::unique_ptr<CGraph> graph = LoadGraph(kSmallGraph);
    ASSERT_TRUE(graph);
    const std::string refused = ": cannot write the file: ";
    const std::string longName = std::string(250, 'g') + ".json"; // 255 bytes, the most a name may have
    struct Case {
        const char* name;
        std::string file;
        // Prepares the target at the path it is given. An ASSERT inside such a lambda leaves the
        // lambda only, and the row goes on.
        std::function<void(const std::string&)> make;
        std::string message; // empty: saved
    };
    // All rows use one directory, so every file name must be different and the files add up.
    // Replacing the first letter of the long name with "x" gives a second name that is also 255
    // bytes long.
    const Case cases[] = {
        {"a writable file", "plain.json", [this](const std::string& path) { Write(path, "old"); }, ""},
        {"a file of mode 0444",
         "protected.json",
         [this](const std::string& path) {
             Write(path, "old");
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         },
         "the file is write-protected; save the graph under another name"},
        {"a file of mode 0400",
         "owner-read.json",
         [this](const std::string& path) {
             Write(path, "old");
             ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
         },
         "the file is write-protected; save the graph under another name"},
        {"a file with another hard link",
         "linked.json",
         [this](const std::string& path) {
             Write(path, "old");
             ASSERT_EQ(::link(path.c_str(), Path("other-name.json").c_str()), 0);
         },
         "the file has 1 other hard link(s), which a save would leave with the old content; save the graph "
         "under another name"},
        {"a new file of a 255-byte name", longName, [](const std::string&) {}, ""},
        {"an existing file of a 255-byte name", "x" + longName.substr(1), [this](const std::string& path) { Write(path, "old"); },
         ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::string path = Path(testCase.file);
        testCase.make(path);
        struct stat before;
        // False for the new file, whose before is then left unset; the checks that read before are
        // limited to rows with an existing file.
        const bool existed = ::stat(path.c_str(), &before) == 0;
        std::string error;
        const bool saved = CGraphFile::Save(*graph, path, &error);
        struct stat after;
        // In every row a file must be there afterwards, newly written or untouched.
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        if (testCase.message.empty()) {
            EXPECT_TRUE(saved) << error;
            EXPECT_EQ(Contents(path), CGraphFile::ToJson(*graph));
            EXPECT_TRUE(CGraphFile::Load(path, &error)) << error;
        } else {
            EXPECT_FALSE(saved);
            EXPECT_EQ(error, path + refused + testCase.message);
            EXPECT_EQ(Contents(path), "old");
            // The same inode number shows that the file was not swapped for a copy with equal
            // content. For linked.json the link count must stay at 2.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_nlink, before.st_nlink);
        }
        // A replaced file keeps the permissions it had.
        if (existed && testCase.message.empty()) {
            EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        }
    }
    // Nothing but the targets and the second link: no temporary file stays.
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files | QDir::Hidden).size(), 7);
}

// A save killed while it writes leaves the old file and nothing else; what
// an earlier crash left under the temporary name goes with the next save.
TEST_F(GraphFilePaths, ACrashDuringASaveLeavesNothingThatStays)
{
    std::unique_ptr<CGraph> graph = LoadGraph(kSmallGraph);
    ASSERT_TRUE(graph);
    const std::string path = Path("graph.json");
    Write(path, "old");
    // Three rounds, so that anything left by one interrupted save would meet the next one, or pile
    // up.
    for (int crash = 0; crash < 3; ++crash) {
        // The save runs in a child process because it has to be killed; the parent stays alive to
        // look at what remains.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, which skips destructors, so it cannot remove the
        // temporary directory that the parent still uses. It gets that far only if the save was
        // not cut off.
        if (child == 0) {
            // Past 16 bytes the write kills the process, as a crash would.
            struct rlimit small;
            // The hard limit is lowered as well, since the child has no need to raise it again.
            small.rlim_cur = small.rlim_max = 16;
            // Restores the deadly default in case the child inherited an ignored signal; otherwise
            // the write would just return an error.
            std::signal(SIGXFSZ, SIG_DFL);
            ::setrlimit(RLIMIT_FSIZE, &small);
            std::string error;
            CGraphFile::Save(*graph, path, &error);
            ::_exit(0);
        }
        int status = 0;
        // Waiting makes sure that the child has ended before the directory is examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the save was not cut off";
    }
    EXPECT_EQ(Contents(path), "old");
    // Comparing the names and not just the count also shows that the file left is the target.
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("graph.json")});

    // A file system without unnamed files leaves the temporary name behind,
    // a short one in the same directory whatever the target's name.
    const std::string temporary = CGraphFile::TemporaryPath(path);
    // Removes the "x" again and so keeps the separator at the end, which makes the sizes below
    // count the bare file name.
    const std::string directory = Path("x").substr(0, Path("x").size() - 1);
    EXPECT_EQ(temporary.substr(0, directory.size()), directory);
    // A name built by adding to the target's would pass the 255 bytes a name may have when the
    // target already uses them all.
    EXPECT_LE(CGraphFile::TemporaryPath(Path(std::string(255, 'n'))).size() - directory.size(), 40u);
    // Puts the leftover in place by hand, because whether a real crash leaves one depends on the
    // file system.
    Write(temporary, "a partial save");
    std::string error;
    ASSERT_TRUE(CGraphFile::Save(*graph, path, &error)) << error;
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("graph.json")});
}

// The loader refuses a graph whose saved form is over the byte limit, even
// from a smaller file: default array elements are spelled out when saved. A
// graph that loads therefore always saves, and loads again.
TEST_F(GraphFilePaths, AGraphThatLoadsAlwaysSavesAndLoadsAgain)
{
    // The document states a size of 2000 and no element values, so it is short while the graph it
    // describes is large.
    const std::string file = GraphDocument(
        R"({"key":")" + GeneratedUid(1) + R"(","name":"Many","kind":4,"elementType":"int32","size":2000})",
        NodeWithOnePortOf(GeneratedUid(1)));
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(file, "many.json", &error);
    ASSERT_TRUE(graph) << error;
    // The compact form is the smallest a save can write, so its size is what the loader's limit is
    // measured against.
    const std::string compact = CGraphFile::ToJson(*graph, true);
    ASSERT_GT(compact.size(), 2 * file.size()) << "the saved form spells the elements out";
    // One byte too few, an exact fit and one to spare: the limit itself is still allowed.
    for (std::uint64_t limit : {compact.size() - 1, compact.size(), compact.size() + 1}) {
        SCOPED_TRACE(limit);
        std::unique_ptr<CGraph> loaded = CGraphFile::FromJson(file, "many.json", &error, CGraphFile::kMaxItems, limit);
        if (limit < compact.size()) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(error, "many.json: the graph would save to " + std::to_string(compact.size())
                                 + " bytes, more than the " + std::to_string(limit) + " a graph file may have");
            // A refused load leaves no graph to save, so this round ends here.
            continue;
        }
        ASSERT_TRUE(loaded) << error;
        // The indented form may be over this limit; the save then falls back to the compact one,
        // which the load has already found to fit.
        ASSERT_TRUE(CGraphFile::Save(*loaded, Path("saved.json"), &error, limit)) << error;
        const std::string saved = Contents(Path("saved.json"));
        EXPECT_LE(saved.size(), limit);
        // Closes the circle under the same limit, so a saved graph can be opened again by a reader
        // with equal settings.
        EXPECT_TRUE(CGraphFile::FromJson(saved, "saved.json", &error, CGraphFile::kMaxItems, limit)) << error;
    }
}

} // namespace
} // namespace test
} // namespace datamodel
} // namespace torvo
