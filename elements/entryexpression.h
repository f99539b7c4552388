// The arithmetic of typed entries: an expression evaluated by muParser.
#pragma once

#include <cstddef>
#include <string>

namespace torvo {
namespace valueeditor {

// The longest expression evaluated; a longer entry is refused unread.
constexpr std::size_t kMaxExpressionLength = 1000;

// Evaluates text: arithmetic with precedence and parentheses, the constants
// pi and e, and the functions of muParser (sqrt, sin, cos, abs, min, max, ...)
// plus round, floor, ceil and trunc. On success answers true and sets
// *result (which may be nan or infinite); otherwise answers false and sets
// *reason to the parser's reason. A position the reason names counts
// characters the way the user does: firstPosition is the place of text's
// first character in what the user typed (1 when text is all of it), and
// the end of the text is the place just after its last character. Text
// holding several comma-separated values is refused: it is most often a
// decimal comma. Never throws.
bool EvaluateExpression(const std::string& text, double* result, std::string* reason, std::size_t firstPosition = 1);

} // namespace valueeditor
} // namespace torvo
