// Checks CSimpleValue's text form against an independent reading of its rules.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvofuzz {

// Interprets the bytes as one test case and aborts (with a message on
// stderr) when CSimpleValue breaks a rule of its text form.
//
// First byte, low 4 bits: the value type (0 to 12; 13 to 15 stand for
// types that do not exist: 13, -1 and 1000). High bit clear: the rest is the text given to
// SetFromStringRepresentation; the answer is checked against a reference
// reading of the text. High bit set: the rest is the raw bytes of a number
// set through the type's setter; its text form must parse back to the same
// value.
void CheckSimpleValueInput(const std::uint8_t* data, std::size_t size);

} // namespace torvofuzz
