// Checks the reading of typed entries (CTorvoValueEntry): expressions, free numbers, relative edits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvofuzz {

// Interprets the bytes as one test case and aborts (with a message on
// stderr) when a typed entry breaks a rule of the rows' entry reading.
//
// First byte: the value type, low 4 bits modulo 10 over int8 ... double.
// Second byte: the row's current value, an index into a table of values
// from 0 to the type's extremes. The rest: the typed text.
//
// The rules: an entry gives a valid value of exactly the row's type or a
// refusal with a reason, the same with or without asking the reason and on
// every reading; the value's text form reads back to it; the preview is
// "= " and that text or nothing; a plain integer is read exactly, and a
// relative "+=" of a small integer adds exactly.
void CheckExpressionInput(const std::uint8_t* data, std::size_t size);

} // namespace torvofuzz
