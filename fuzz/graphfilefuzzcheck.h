// Checks the graph file loader and writer on arbitrary bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace torvofuzz {

// Loads the bytes as a graph file and aborts (with a message on stderr) when
// the loader breaks a rule: a refusal must say why, naming the file; a loaded
// graph must be readable through every accessor and must save to a document
// that loads again and saves to the same bytes.
void CheckGraphFileInput(const std::uint8_t* data, std::size_t size);

} // namespace torvofuzz
