// Expressions and relative edits typed into value rows, per value type: what is written, why a refusal, the preview.
#include "inspectortestsupport.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// One port per number type, each holding 5 (the reals 0.5), and a vector
// whose cells are number fields too. Text rows take such entries as text
// (the bad-input table of the reliability tests).
std::string NumberDocument()
{
    // The starting values matter to the relative cases: "+=3" on i8 gives 8 because it holds 5,
    // and "-=0.5" on offset/z gives 2.5 because m_z is 3. Changing a value here means working out
    // those expectations again.
    return MakeDocument("", R"({"name":"Values","ports":[
            {"name":"i8","type":"int8","value":5},
            {"name":"u8","type":"uint8","value":5},
            {"name":"i16","type":"int16","value":5},
            {"name":"u16","type":"uint16","value":5},
            {"name":"i32","type":"int32","value":5},
            {"name":"u32","type":"uint32","value":5},
            {"name":"i64","type":"int64","value":"5"},
            {"name":"u64","type":"uint64","value":"5"},
            {"name":"f","type":"float","value":0.5},
            {"name":"d","type":"double","value":0.5},
            {"name":"offset","type":"vector3","value":{"m_x":1,"m_y":2,"m_z":3}}]})");
}

// Preview and result are separate expectations. " 12 " is written but previews nothing, while "+7"
// previews "= 7"; entries that end in a refusal preview nothing either.
struct ExpressionCase {
    const char* name;
    const char* row;     // label path under "Values"
    const char* entry;   // typed as keys
    const char* preview; // what the open editor shows beside the entry ("" none)
    // Null selects the refusal branch of the test, where the reason is compared. For accepted
    // entries the reason is not looked at and stays empty in the table.
    const char* result;  // the port's value afterwards; null: refused
    const char* reason;  // the refusal's reason
};

// Lets gtest name the case in its messages; without it the struct would be printed as bytes.
void PrintTo(const ExpressionCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ExpressionEntryTest : public ::testing::TestWithParam<ExpressionCase> {
protected:
    void SetUp() override
    {
        // The view has to be on screen because the entries arrive as mouse and key events. If this
        // assertion fails in SetUp, gtest does not run the test body.
        ASSERT_TRUE(m_fixture.ShowOnScreen(m_fixture.Node("Values"), 400, 600));
    }
    // The port behind a row label path: "offset/x" is the sub-port m_x.
    std::string Held(const std::string& row)
    {
        // For "offset/y" the slash is at index 6, so the path becomes "offset" + "/m_" + "y", that
        // is "offset/m_y". Names without a slash pass unchanged. The prefix goes in after the
        // first slash only, so deeper paths would need more than this.
        const std::string::size_type slash = row.find('/');
        const std::string path = slash == std::string::npos ? row : row.substr(0, slash) + "/m_" + row.substr(slash + 1);
        return m_fixture.Port("Values", path).GetValue().GetStringRepresentation(-1);
    }

    InspectorFixture m_fixture{NumberDocument()};
};

TEST_P(ExpressionEntryTest, TheRowWritesTheResultOrSaysWhyNotAndPreviewsWhileTyping)
{
    const ExpressionCase& testCase = GetParam();
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, std::string("Values/") + testCase.row);
    ASSERT_NE(row, nullptr) << torvotest::DumpTree(m_fixture.m_view);
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    ASSERT_NE(field, nullptr);
    // Read before anything is typed, as both outcomes are measured against it: undo has to bring
    // this value back, and a refusal has to leave it alone.
    const std::string before = Held(testCase.row);

    // The click opens the editor, so GetEditor is asked only afterwards. The point lies close to
    // the left edge at half height, inside the field whatever its width.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    ASSERT_NE(editor, nullptr);
    // Selecting the old text first makes the typed keys replace it. Relative entries are not
    // affected, since they work from the value held and not from the text in the editor.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The table holds UTF-8, and decoding it turns the two bytes of the multiplication sign into
    // one character. The reported positions rely on that.
    QTest::keyClicks(editor, QString::fromUtf8(testCase.entry));
    EXPECT_EQ(field->GetEntryPreview().toStdString(), testCase.preview);
    // The tool tip and the accessible description are compared only where a preview is expected;
    // without one, the test makes no statement about them.
    if (*testCase.preview) {
        EXPECT_EQ(editor->toolTip().toStdString(), testCase.preview);
        EXPECT_EQ(editor->accessibleDescription().toStdString(), testCase.preview);
    }
    EXPECT_EQ(m_fixture.m_stack.count(), 0) << "typing writes nothing before Enter";
    QTest::keyClick(editor, Qt::Key_Return);

    // An accepted entry is checked in both directions: the value is written with a single command,
    // and undoing that command restores the earlier value.
    if (testCase.result) {
        EXPECT_EQ(Held(testCase.row), testCase.result);
        EXPECT_EQ(m_fixture.m_stack.count(), 1) << "one undo step";
        EXPECT_FALSE(field->IsEntryRefused());
        m_fixture.m_stack.undo();
        EXPECT_EQ(Held(testCase.row), before);
        // Leaves before the refusal checks, which apply to entries without a result.
        return;
    }
    EXPECT_EQ(Held(testCase.row), before) << "a refused entry writes nothing";
    EXPECT_EQ(m_fixture.m_stack.count(), 0) << "and leaves no command";
    EXPECT_TRUE(field->IsEntryRefused());
    EXPECT_EQ(field->GetRefusalReason().toStdString(), testCase.reason);
}

// The int64 limit written with an exponent has 19 digits, more than a double can hold, so it fails
// if the entry is read through one. Positions count leading blanks and the relative operator: in "
// *=1+" the end is place 6. The right side of a relative entry is worked out first: "+=2*pi/pi"
// adds 2 to 5. The literal "\xc3\x97" "3" is split because a hex escape would otherwise take the 3
// as a further digit. Dividing by zero gives different reasons in "1/0" and "/=0".
const ExpressionCase kExpressions[] = {
    // Numbers written freely, read exactly.
    {"SpacesAroundAnInt8", "i8", " 12 ", "", "12", ""},
    {"LeadingPlusInAUInt16", "u16", "+7", "= 7", "7", ""},
    {"ExponentIntoAnInt32", "i32", "1e3", "= 1000", "1000", ""},
    {"ZeroFractionIntoAUInt32", "u32", "4.0", "= 4", "4", ""},
    {"ExponentPastAnInt8", "i8", "1e3", "", nullptr, "out of range for int8 (-128 to 127)"},
    {"FractionIntoAnInt32", "i32", "3.7", "", nullptr, "not a whole number"},
    {"LargestInt64WithAnExponent", "i64", "9.223372036854775807e18", "= 9223372036854775807", "9223372036854775807",
     ""},
    {"PastUInt64", "u64", "18446744073709551616", "", nullptr, "out of range for uint64 (0 to 18446744073709551615)"},
    // Expressions.
    {"ProductIntoAnInt32", "i32", "2*3", "= 6", "6", ""},
    {"PrecedenceAndParentheses", "i16", "2*(3+4)-1", "= 13", "13", ""},
    {"PiOverTwoIntoAFloat", "f", "pi/2", "= 1.5707964", "1.5707964", ""},
    {"AThirdIntoADouble", "d", "1/3", "= 0.3333333333333333", "0.3333333333333333", ""},
    {"Functions", "d", "sqrt(16)+abs(-1)+max(1,2)+round(2.4)", "= 9", "9", ""},
    {"EIntoADouble", "d", "e", "= 2.718281828459045", "2.718281828459045", ""},
    {"AnExpressionCell", "offset/y", "2^4", "= 16", "16", ""},
    {"HalfIntoAnInt64", "i64", "7/2", "", nullptr, "not a whole number: the result is 3.5"},
    {"PastUInt8", "u8", "2^8", "", nullptr, "out of range for uint8 (0 to 255)"},
    {"NegativeIntoAUInt32", "u32", "1-2", "", nullptr, "out of range for uint32 (0 to 4294967295)"},
    {"PastFloat", "f", "1e38*10", "", nullptr, "out of range for float (0 or a magnitude from 1.4e-45 to 3.4028235e38)"},
    {"DivisionByZero", "d", "1/0", "", nullptr, "the result is infinite"},
    {"SquareRootOfMinusOne", "d", "sqrt(-1)", "", nullptr, "the result is not a number"},
    // Wrong expressions: places are counted from 1 for the first character
    // typed, in characters; the end is the place just after the last one.
    {"Unfinished", "f", "2*", "", nullptr, "unexpected end of expression at position 3"},
    {"UnknownName", "f", "2*x", "", nullptr, "unexpected token \"x\" found at position 3"},
    {"UnknownNameFirst", "f", "x+1", "", nullptr, "unexpected token \"x\" found at position 1"},
    {"SpacesBeforeAnUnknownName", "d", " 2 * y", "", nullptr, "unexpected token \"y\" found at position 6"},
    {"OperatorTwice", "d", "2**3", "", nullptr, "unexpected operator \"*\" found at position 3"},
    {"ClosingParenthesisFirst", "i32", "2)", "", nullptr, "unexpected parenthesis \")\" at position 2"},
    {"EmptyParentheses", "d", "2*(3+)", "", nullptr, "unexpected parenthesis \")\" at position 6"},
    {"UnfinishedFunction", "d", "1+sin(", "", nullptr, "unexpected end of expression at position 7"},
    {"TooManyParameters", "d", "sqrt(1,2)", "", nullptr,
     "too many parameters for function \"sqrt\" at expression position 9"},
    {"TwoValuesInARow", "d", "1 pi", "", nullptr, "unexpected value \"pi\" found at position 3"},
    {"AMultiplicationSign", "d", "2\xc3\x97" "3", "", nullptr, "unexpected token \"\xc3\x97" "3\" found at position 2"},
    {"AfterAMultiplicationSign", "d", "2\xc3\x97" "3+x", "", nullptr, "unexpected token \"\xc3\x97" "3+x\" found at position 2"},
    {"RelativeWithAnUnknownName", "d", "+= 2*x", "", nullptr, "unexpected token \"x\" found at position 6"},
    {"RelativeUnfinished", "i32", " *=1+", "", nullptr, "unexpected end of expression at position 6"},
    {"DecimalComma", "f", "0,5", "", nullptr, "more than one value (a decimal number takes a point, not a comma)"},
    {"AWord", "i32", "five", "", nullptr, "not a number"},
    // Relative edits, from the value the row holds.
    {"AddToAnInt8", "i8", "+=3", "= 8", "8", ""},
    {"SubtractFromAUInt8", "u8", "-=5", "= 0", "0", ""},
    {"SubtractBelowAUInt8", "u8", "-=6", "", nullptr, "out of range for uint8 (0 to 255)"},
    {"MultiplyAFloat", "f", "*=3", "= 1.5", "1.5", ""},
    {"DivideADouble", "d", "/=4", "= 0.125", "0.125", ""},
    {"DivideAnIntExactly", "i32", "/= 5", "= 1", "1", ""},
    {"DivideAnIntNotExactly", "i32", "/=2", "", nullptr, "not a whole number: the result is 2.5"},
    {"HalveAnIntByAFraction", "i64", "*=0.4", "= 2", "2", ""},
    {"RelativeExpression", "u64", "+=2*pi/pi", "= 7", "7", ""},
    {"RelativeDivisionByZero", "f", "/=0", "", nullptr, "division by zero"},
    {"RelativeOnACell", "offset/z", "-=0.5", "= 2.5", "2.5", ""},
};

// The names end up in the test names, so a new case needs a unique one made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Entries, ExpressionEntryTest, ::testing::ValuesIn(kExpressions),
                         [](const ::testing::TestParamInfo<ExpressionCase>& info) { return std::string(info.param.name); });

TEST(ExpressionPreview, ThePreviewFollowsTheTypingAndIsDrawnBesideTheEntry)
{
    InspectorFixture fixture(NumberDocument());
    fixture.Show(fixture.Node("Values"));
    fixture.m_view.resize(400, 600);
    fixture.m_view.show();
    // Clicks and grabs below need a window that is really shown, so the test waits for it and
    // stops here if it does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(torvotest::FindRow(fixture.m_view, "Values/d")->m_pWidget);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(field->GetEntryPreview().isEmpty()) << "the shown value previews nothing";
    // Taken before any key is pressed, as the picture to compare with once a preview is shown.
    const QImage plain = editor->grab().toImage();

    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Keys are sent in pieces because the preview is recomputed while typing: "2*" is unfinished
    // and shows nothing, and the 3 completes it to 6.
    QTest::keyClicks(editor, "2*");
    EXPECT_TRUE(field->GetEntryPreview().isEmpty()) << "an unfinished expression previews nothing";
    QTest::keyClicks(editor, "3");
    EXPECT_EQ(field->GetEntryPreview(), QStringLiteral("= 6"));
    EXPECT_NE(editor->grab().toImage(), plain) << "the preview is drawn in the editor";
    // The right text margin reserves room for the preview, so long entries do not run underneath
    // it.
    EXPECT_GT(editor->textMargins().right(), 0) << "the entry keeps clear of the preview";
    // Removing the 3 leaves "2*" again, so the preview has to disappear and the margin has to
    // return to 0. A margin left behind would narrow the field for nothing.
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_TRUE(field->GetEntryPreview().isEmpty());
    EXPECT_EQ(editor->textMargins().right(), 0);

    // Escape writes nothing, whatever the preview said.
    QTest::keyClicks(editor, "4");
    // The 4 follows the "2*" that is still in the editor, so a valid result of 8 is on display
    // when Escape is pressed. That makes the unchanged 0.5 below meaningful: the entry could have
    // been written.
    EXPECT_EQ(field->GetEntryPreview(), QStringLiteral("= 8"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(fixture.m_stack.count(), 0);
    EXPECT_EQ(fixture.Port("Values", "d").GetValue().GetStringRepresentation(-1), "0.5");
}

TEST(ExpressionPreview, AnArraySizePreviewsTheSizeItWouldGive)
{
    // The list type is set up with 3 elements, the size from which the relative entries below are
    // worked out. The port has to name the same type key as the type entry.
    InspectorFixture fixture(MakeDocument(torvotest::QualityAndListTypes(3),
                                          std::string(R"({"name":"N","ports":[{"name":"list","type":")")
                                              + torvotest::kFloatListType + R"("}]})"));
    fixture.Show(fixture.Node("N"));
    fixture.m_view.resize(400, 300);
    fixture.m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(torvotest::FindRow(fixture.m_view, "N/list/ArraySize")->m_pWidget);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "+=2");
    // 3 + 2 gives 5. Nothing is entered yet, so the next relative entry starts from 3 again and
    // not from the previewed 5.
    EXPECT_EQ(field->GetEntryPreview(), QStringLiteral("= 5"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "-=4");
    // 3 - 4 would be -1. The number itself can be computed, but an array cannot take it, so the
    // preview follows the rules for sizes and not just those for numbers.
    EXPECT_TRUE(field->GetEntryPreview().isEmpty()) << "a size below zero previews nothing";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "2*2");
    EXPECT_EQ(field->GetEntryPreview(), QStringLiteral("= 4"));
    // The two previews before this wrote nothing; Return applies the last entry, and the array has
    // the 4 elements that were announced.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(fixture.Port("N", "list").GetArraySize(), 4u);
}

} // namespace
