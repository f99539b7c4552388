// EvaluateExpression: one muParser per call, set up with our constants and functions.
#include "entryexpression.h"

#include <muParser.h>

#include <algorithm>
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

// The characters (UTF-8 sequences) in the first bytes of text.
std::size_t CharactersIn(const std::string& text, std::size_t bytes)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// The parser's message as the user reads it. muParser counts bytes from 0
// and places the end of the text one past a space it appends; the user
// counts characters from firstPosition, the end being just after the last.
// The token a message quotes loses that space too.
std::string MessageOf(const mu::Parser::exception_type& error, const std::string& text, std::size_t firstPosition)
{
    std::string message = error.GetMsg();
    const std::string token = error.GetToken();
    const std::size_t kept = token.find_last_not_of(' ');
    if (!token.empty() && kept + 1 != token.size()) {
        const std::size_t quoted = message.find('"' + token + '"');
        if (quoted != std::string::npos)
            message.replace(quoted + 1, token.size(), token.substr(0, kept == std::string::npos ? 0 : kept + 1));
    }
    if (error.GetPos() < 0)
        return message;
    const std::size_t at = static_cast<std::size_t>(error.GetPos());
    const std::string said = "position " + std::to_string(at);
    const std::size_t found = message.rfind(said);
    if (found == std::string::npos)
        return message;
    const std::size_t end = found + said.size();
    if (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end])))
        return message;
    const std::size_t position = firstPosition + CharactersIn(text, std::min(at, text.size()));
    message.replace(found, said.size(), "position " + std::to_string(position));
    return message;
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

bool EvaluateExpression(const std::string& text, double* result, std::string* reason, std::size_t firstPosition)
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
        *reason = ReasonOf(MessageOf(error, text, firstPosition));
    } catch (...) {
        *reason = "not an expression";
    }
    return false;
}

} // namespace valueeditor
} // namespace torvo
