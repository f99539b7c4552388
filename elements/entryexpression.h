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
// *reason to the parser's reason. Text holding several comma-separated values
// is refused: it is most often a decimal comma. Never throws.
bool EvaluateExpression(const std::string& text, double* result, std::string* reason);

} // namespace valueeditor
} // namespace torvo
