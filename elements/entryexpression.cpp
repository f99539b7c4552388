// EvaluateExpression: one muParser per call, set up with our constants and functions.
#include "entryexpression.h"

#include <muParser.h>

#include <cctype>
#include <cmath>

namespace torvo {
namespace valueeditor {

namespace {

double Round(double value)
{
    return std::round(value);
}

double Floor(double value)
{
    return std::floor(value);
}

double Ceil(double value)
{
    return std::ceil(value);
}

double Trunc(double value)
{
    return std::trunc(value);
}

// The parser's message as a reason of a row: first letter lower-case, no final stop.
std::string ReasonOf(const std::string& message)
{
    std::string reason = message;
    while (!reason.empty() && (reason.back() == '.' || reason.back() == ' '))
        reason.pop_back();
    if (!reason.empty())
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    return reason.empty() ? std::string("not an expression") : reason;
}

void SetUp(mu::Parser& parser)
{
    // muParser's own _pi and _e are short of double precision; ours are not.
    parser.ClearConst();
    parser.DefineConst("pi", 3.14159265358979323846);
    parser.DefineConst("e", 2.71828182845904523536);
    parser.DefineFun("round", Round);
    parser.DefineFun("floor", Floor);
    parser.DefineFun("ceil", Ceil);
    parser.DefineFun("trunc", Trunc);
}

} // namespace

bool EvaluateExpression(const std::string& text, double* result, std::string* reason)
{
    if (text.size() > kMaxExpressionLength) {
        *reason = "longer than " + std::to_string(kMaxExpressionLength) + " characters";
        return false;
    }
    try {
        mu::Parser parser;
        SetUp(parser);
        parser.SetExpr(text);
        const double value = parser.Eval();
        if (parser.GetNumResults() != 1) {
            *reason = "more than one value (a decimal number takes a point, not a comma)";
            return false;
        }
        *result = value;
        return true;
    } catch (const mu::Parser::exception_type& error) {
        *reason = ReasonOf(error.GetMsg());
    } catch (...) {
        *reason = "not an expression";
    }
    return false;
}

} // namespace valueeditor
} // namespace torvo
