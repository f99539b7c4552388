// Bad input through the user's hands: texts typed into every kind of value row, written exactly when they parse.
#include "cgraph.h"
#include "cgraphfile.h"
#include "cinspectordataelement.h"
#include "citemlibrarybaseelement.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"
#include "ctorvocontroller.h"
#include "cundostackcommandmanager.h"
#include "rowactions.h"
#include "rowexpectation.h"

#include <gtest/gtest.h>

#include <QUndoStack>

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace torvo::datamodel;

namespace {

// The fixture's rows, one per value type: ports of the node "Values" and
// plain values named "value <type>", each holding 5 ("start" for text).
const char* const kTypes[] = {"int8",   "uint8",  "int16", "int32",  "uint16", "uint32",
                              "int64",  "uint64", "float", "double", "text"};
// Must match the number of entries in kTypes. Each row of expected outcomes follows that order,
// and a row written too short would be filled with null, which reads as refused.
const int kTypeCount = 11;

// Expected outcomes. A null entry: nothing is written and no command is
// left. kTyped: written, and the value's text form is the text as typed.
// kAsRead: written, with the text form the data model gives the number
// (for reals written in another form). Any other text: written, with this
// text form.
const char* const kRefused = nullptr;
// TypeAndCheck recognizes this and kAsRead by their address, not by their text, so tables must use
// the constants themselves and not a literal spelled alike.
const char* const kTyped = "<typed>";
const char* const kAsRead = "<as read>";

// The text is a QString because some cases, such as a lone surrogate, have no valid UTF-8 form.
struct sBadInput {
    const char* name;
    QString text;
    const char* expected[kTypeCount];
};

// One-letter names keep the table's eleven columns readable; they are undefined again right after
// it.
#define R kRefused
#define T kTyped
#define P kAsRead
#define T2 "1000"
// Rows are read against the start value 5 and the range of each column. "-=6" gives -1, which the
// unsigned types refuse. "/=2" gives 2.5, taken by the two real types alone. "2^7" gives 128, one
// past int8. The text column takes each entry as typed, expressions included.
const std::vector<sBadInput>& BadInputs()
{
    static const std::vector<sBadInput> cases = {
        {"empty", "", {R, R, R, R, R, R, R, R, R, R, T}},
        {"spaces", "   ", {R, R, R, R, R, R, R, R, R, R, T}},
        {"spaces_around_a_number", " 12 ", {"12", "12", "12", "12", "12", "12", "12", "12", "12", "12", T}},
        {"leading_plus", "+12", {"12", "12", "12", "12", "12", "12", "12", "12", "12", "12", T}},
        {"whole_exponent", "1e3", {R, R, T2, T2, T2, T2, T2, T2, T2, T2, T}},
        {"zero_fraction", "4.0", {"4", "4", "4", "4", "4", "4", "4", "4", "4", "4", T}},
        {"fraction_into_an_integer", "3.7", {R, R, R, R, R, R, R, R, T, T, T}},
        {"expression", "2*(1+2)", {"6", "6", "6", "6", "6", "6", "6", "6", "6", "6", T}},
        {"expression_with_a_fraction", "7/2", {R, R, R, R, R, R, R, R, "3.5", "3.5", T}},
        {"expression_past_int8", "2^7", {R, "128", "128", "128", "128", "128", "128", "128", "128", "128", T}},
        {"relative_add", "+=2", {"7", "7", "7", "7", "7", "7", "7", "7", "7", "7", T}},
        {"relative_divide", "/=2", {R, R, R, R, R, R, R, R, "2.5", "2.5", T}},
        {"relative_below_zero", "-=6", {"-1", R, "-1", "-1", R, R, "-1", R, "-1", "-1", T}},
        {"division_by_zero", "1/0", {R, R, R, R, R, R, R, R, R, R, T}},
        {"unfinished_expression", "2*", {R, R, R, R, R, R, R, R, R, R, T}},
        {"exponent_past_every_range", "1e999", {R, R, R, R, R, R, R, R, R, R, T}},
        {"minus_zero", "-0", {"0", "0", "0", "0", "0", "0", "0", "0", "-0", "-0", T}},
        {"nan", "nan", {R, R, R, R, R, R, R, R, R, R, T}},
        {"infinity", "inf", {R, R, R, R, R, R, R, R, R, R, T}},
        {"hexadecimal", "0x10", {R, R, R, R, R, R, R, R, R, R, T}},
        {"decimal_comma", "1,5", {R, R, R, R, R, R, R, R, R, R, T}},
        {"fullwidth_digits", QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"), {R, R, R, R, R, R, R, R, R, R, T}},
        {"negative_one", "-1", {T, R, T, T, R, R, T, R, T, T, T}},
        {"past_int8", "128", {R, T, T, T, T, T, T, T, T, T, T}},
        {"below_int8", "-129", {R, R, T, T, R, R, T, R, T, T, T}},
        {"past_uint8", "256", {R, R, T, T, T, T, T, T, T, T, T}},
        {"past_int16", "32768", {R, R, R, T, T, T, T, T, T, T, T}},
        {"below_int16", "-32769", {R, R, R, T, R, R, T, R, T, T, T}},
        {"past_uint16", "65536", {R, R, R, T, R, T, T, T, T, T, T}},
        {"past_int32", "2147483648", {R, R, R, R, R, T, T, T, P, T, T}},
        {"below_int32", "-2147483649", {R, R, R, R, R, R, T, R, P, T, T}},
        {"past_uint32", "4294967296", {R, R, R, R, R, R, T, T, P, T, T}},
        {"past_int64", "9223372036854775808", {R, R, R, R, R, R, R, T, P, P, T}},
        {"below_int64", "-9223372036854775809", {R, R, R, R, R, R, R, R, P, P, T}},
        {"past_uint64", "18446744073709551616", {R, R, R, R, R, R, R, R, P, P, T}},
        {"past_float", "3.5e38", {R, R, R, R, R, R, R, R, R, P, T}},
        {"past_double", "2e308", {R, R, R, R, R, R, R, R, R, R, T}},
        {"ten_thousand_digits", QString(10000, QLatin1Char('9')), {R, R, R, R, R, R, R, R, R, R, T}},
        {"invalid_utf8_pasted", QString::fromUtf8("a\xC3\x28z\xFF"), {R, R, R, R, R, R, R, R, R, R, T}},
        {"lone_surrogate", QString(QChar(0xD800)) + QLatin1String("x"), {R, R, R, R, R, R, R, R, R, R, T}},
        {"valid_small_number", "42", {T, T, T, T, T, T, T, T, T, T, T}},
        {"valid_fraction", "0.1", {R, R, R, R, R, R, R, R, T, T, T}},
    };
    return cases;
}
#undef R
#undef T
#undef P
#undef T2

// Prints the name and not the text, which can be ten thousand digits long or hold broken
// characters.
void PrintTo(const sBadInput& entry, std::ostream* out)
{
    *out << entry.name;
}

std::string FixtureJson()
{
    // Read from the source tree at run time, through a path set when compiling. A file that cannot
    // be opened gives an empty string here, not an error.
    std::ifstream file(std::string(TORVO_SOURCE_DIR) + "/tests/reliability/badinput.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Decoding puts the replacement character in place of malformed bytes, so encoding again gives
// other bytes. For example C3 28 comes back as EF BF BD 28, and the comparison fails.
bool IsValidUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A graph with the rows of every value type, a real undo stack and an inspector.
class BadInputFixture {
public:
    // An assertion that returns early cannot be used in a constructor, so the tests check graph
    // themselves before they call Show or Port, which use it.
    BadInputFixture()
    {
        std::string error;
        graph = CGraphFile::FromJson(FixtureJson(), "badinput.json", &error);
        controller.SetView(&view);
        view.SetController(&controller);
        view.resize(520, 900);
        view.show();
    }

    // The target has to be set before the fill, which makes the rows for it. Pending events are
    // then let through before a test looks for a row.
    void Show(const UnspecifiedAccessor& target)
    {
        controller.SetTarget(&manager, target, nullptr);
        controller.FillInspectorView();
        SettleEvents();
    }

    PortDescriptorAccessor Port(const std::string& name) const
    {
        return graph->FindCompound("Table").FindNode("Values").FindPort(name);
    }

    // Matches on the display name, so type "int8" finds "value int8". Without a match the result
    // is a default-made accessor.
    DataAccessor Value(const std::string& type) const
    {
        for (const DataAccessor& value : graph->GetValues()) {
            if (value.GetDisplayName() == "value " + type)
                return value;
        }
        return DataAccessor();
    }

    // The row whose element edits item, or null.
    CInspectorView::sInspectorHolder* RowOf(const BaseAccessor& item) const
    {
        // Walks the tree of elements with its own list instead of recursion, taking the last entry
        // first.
        std::vector<CInspectorView::sInspectorElement*> pending(view.GetTopLevel().begin(), view.GetTopLevel().end());
        while (!pending.empty()) {
            CInspectorView::sInspectorElement* entry = pending.back();
            pending.pop_back();
            // Children are added before the entry itself is tested, so rows below an element that
            // is no holder are reached as well.
            pending.insert(pending.end(), entry->m_Children.begin(), entry->m_Children.end());
            auto* holder = dynamic_cast<CInspectorView::sInspectorHolder*>(entry);
            auto* bound = holder ? dynamic_cast<CItemLibraryBaseElement*>(holder->m_pElement) : nullptr;
            if (bound && bound->GetTarget() == item)
                return holder;
        }
        return nullptr;
    }

    // The whole graph as text serves as a snapshot: comparing two of them also catches a change to
    // a value other than the one typed into.
    std::string Json() const { return CGraphFile::ToJson(*graph); }

    // Members are destroyed from last to first, so the controller and the view go before the
    // manager, the stack and the graph. The manager is also built from the address of stack, which
    // must therefore be declared above it.
    std::unique_ptr<CGraph> graph;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager{&stack};
    CQTInspectorView view;
    CTorvoController controller;
};

// Types text into the row of item (shown in fixture), checks what was
// written against expected (read() gives the item's value) and undoes a write.
void TypeAndCheck(BadInputFixture& fixture, const BaseAccessor& item, const std::function<CSimpleValue()>& read,
                  const QString& text, const char* expected, const std::string& where)
{
    // Adds the row's name to each failure below. The ASSERT checks leave only this function, so
    // the caller's loop still goes on to the next type.
    SCOPED_TRACE(where);
    CInspectorView::sInspectorHolder* row = fixture.RowOf(item);
    ASSERT_NE(row, nullptr) << "no row edits " << where;
    const std::string before = fixture.Json();
    // Both numbers are taken relative to now, because earlier calls on the same fixture leave
    // undone commands on the stack. With count 1 and index 0, a new command replaces the undone
    // one and count stays 1; only index shows it.
    const int index = fixture.stack.index();
    const int count = fixture.stack.count();
    // Taken before typing, so that the kAsRead case parses the text into the type the row had at
    // the start.
    const int valueType = read().GetType();

    sTypedEntry entry;
    if (auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget))
        entry = TypeIntoField(field, text);
    else if (auto* textField = dynamic_cast<CQTSimpleTextWidget*>(row->m_pWidget))
        entry = TypeIntoTextField(textField, text);
    ASSERT_TRUE(entry.opened) << "the row took no text";
    SettleEvents();

    if (expected == kRefused) {
        EXPECT_EQ(fixture.stack.index(), index) << "a refused text left a command";
        EXPECT_EQ(fixture.stack.count(), count) << "a refused text left a command";
        EXPECT_EQ(fixture.Json(), before) << "a refused text changed the graph";
        return;
    }
    // Checks index and not count, since the new command may have taken the place of an undone one.
    ASSERT_EQ(fixture.stack.index(), index + 1) << "an accepted text is one command";
    const std::string written = read().GetStringRepresentation(-1);
    std::string wanted = expected;
    if (expected == kTyped) {
        // Compared with what the typing helper reports as entered, not with the text handed to it.
        wanted = entry.entered.toStdString();
    } else if (expected == kAsRead) {
        // The expected text comes from the data model itself: 2147483648 is parsed as a float and
        // written out again, so the table need not spell out how a float of that size is printed.
        CSimpleValue parsed;
        ASSERT_TRUE(parsed.SetFromStringRepresentation(text.toStdString(), valueType));
        wanted = parsed.GetStringRepresentation(-1);
    }
    EXPECT_EQ(written, wanted);
    EXPECT_TRUE(IsValidUtf8(QByteArray::fromStdString(written))) << "the graph holds text that is not UTF-8";
    // The row is looked up again, as the pointer from before the write may no longer stand for the
    // row now shown. Finding none is not counted as a failure.
    if (CInspectorView::sInspectorHolder* shown = fixture.RowOf(item)) {
        EXPECT_EQ(ElementRowState(shown->m_pElement).text, written) << "the row does not show what was written";
    }
    fixture.stack.undo();
    SettleEvents();
    EXPECT_EQ(fixture.Json(), before) << "undo did not give back the graph as it was";
}

class BadInputTest : public ::testing::TestWithParam<sBadInput> {};

// All eleven ports belong to one node, so it is shown once and the types are typed in turn on the
// same graph and stack.
TEST_P(BadInputTest, PortRowsWriteExactlyWhatParses)
{
    BadInputFixture fixture;
    ASSERT_TRUE(fixture.graph);
    fixture.Show(UnspecifiedAccessor(fixture.graph->FindCompound("Table").FindNode("Values")));
    for (int i = 0; i < kTypeCount; ++i) {
        const PortDescriptorAccessor port = fixture.Port(kTypes[i]);
        TypeAndCheck(fixture, port, [port]() { return port.GetValue(); }, GetParam().text, GetParam().expected[i],
                     std::string("port ") + kTypes[i]);
    }
}

TEST_P(BadInputTest, ValueRowsWriteExactlyWhatParses)
{
    BadInputFixture fixture;
    ASSERT_TRUE(fixture.graph);
    for (int i = 0; i < kTypeCount; ++i) {
        const DataAccessor value = fixture.Value(kTypes[i]);
        // Each value is a target of its own, so the inspector is filled again for each type,
        // unlike the port rows.
        fixture.Show(UnspecifiedAccessor(value));
        TypeAndCheck(fixture, value, [value]() { return value.GetValue(); }, GetParam().text, GetParam().expected[i],
                     std::string("value ") + kTypes[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, BadInputTest, ::testing::ValuesIn(BadInputs()),
                         [](const ::testing::TestParamInfo<sBadInput>& info) { return info.param.name; });

// The "ArraySize" row of a dynamic array of two elements. A null size: the
// entry resizes nothing and leaves no command.
struct sSizeInput {
    const char* name;
    QString text;
    int size; // -1: refused
};

void PrintTo(const sSizeInput& entry, std::ostream* out)
{
    *out << entry.name;
}

// The array starts with two elements. 0 is an allowed size, reached by "0" and "-0", so a refusal
// needs the separate mark -1. Whole results count however they are written: "1e2" gives 100, "3.0"
// gives 3 and "2+2" gives 4.
const std::vector<sSizeInput>& SizeInputs()
{
    static const std::vector<sSizeInput> cases = {
        {"empty", "", -1},
        {"spaces", "  ", -1},
        {"nan", "nan", -1},
        {"hexadecimal", "0x10", -1},
        {"exponent", "1e2", 100},
        {"fraction", "1.5", -1},
        {"zero_fraction", "3.0", 3},
        {"expression", "2+2", 4},
        {"negative", "-1", -1},
        {"very_negative", "-2147483648", -1},
        {"past_the_data_model_limit", "100001", -1},
        {"past_int32", "2147483648", -1},
        {"huge", "99999999999", -1},
        {"ten_thousand_digits", QString(10000, QLatin1Char('9')), -1},
        {"minus_zero", "-0", 0},
        {"zero", "0", 0},
        {"grow", "5", 5},
        {"shrink", "1", 1},
    };
    return cases;
}

class ArraySizeInputTest : public ::testing::TestWithParam<sSizeInput> {};

TEST_P(ArraySizeInputTest, ResizesExactlyWhenTheSizeIsAllowed)
{
    BadInputFixture fixture;
    ASSERT_TRUE(fixture.graph);
    const PortDescriptorAccessor samples = fixture.Port("samples");
    fixture.Show(UnspecifiedAccessor(fixture.graph->FindCompound("Table").FindNode("Values")));
    // The size row edits the array port itself; its elements have rows of their own.
    CInspectorView::sInspectorHolder* row = fixture.RowOf(samples);
    ASSERT_NE(row, nullptr) << "no ArraySize row";
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    ASSERT_NE(field, nullptr);
    const std::string before = fixture.Json();

    const sTypedEntry entry = TypeIntoField(field, GetParam().text);
    ASSERT_TRUE(entry.opened);
    SettleEvents();
    if (GetParam().size < 0) {
        // Each case has a fixture of its own and types once, so plain 0 and 1 do here, where
        // TypeAndCheck has to count from an earlier state.
        EXPECT_EQ(fixture.stack.count(), 0) << "a refused size left a command";
        EXPECT_EQ(fixture.Json(), before) << "a refused size changed the graph";
        EXPECT_EQ(samples.GetArraySize(), 2u);
        return;
    }
    EXPECT_EQ(fixture.stack.count(), 1);
    // Refused cases have returned above, so the cast does not meet -1, which would turn into a
    // huge unsigned number.
    EXPECT_EQ(samples.GetArraySize(), static_cast<std::uint64_t>(GetParam().size));
    fixture.stack.undo();
    SettleEvents();
    // For "shrink" and "zero" this also means that undo brings back the removed elements with
    // their values, not just the size 2.
    EXPECT_EQ(fixture.Json(), before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ArraySizeInputTest, ::testing::ValuesIn(SizeInputs()),
                         [](const ::testing::TestParamInfo<sSizeInput>& info) { return info.param.name; });

} // namespace
