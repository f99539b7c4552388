// Generated graph documents for tests of deep and wide files: chains of
// types and one library "L" with one compound "Main".
#pragma once

#include <cstddef>
#include <string>

namespace torvo {
namespace test {

// How type i of a chain holds type i - 1: a structure of one member "m", a
// dynamic array of one element, an alias, or structure and array in turn.
enum class ChainLink { Structure, Array, Alias, Alternating };

// A type key of the generated documents.
std::string GeneratedUid(std::size_t n);
// A graph document: library "L" with types, compound "Main" with nodes, and values.
std::string GraphDocument(const std::string& types, const std::string& nodes, const std::string& values = "");
// Node "N" with one port "p" of type.
std::string NodeWithOnePortOf(const std::string& type);
// Types T1..Tcount (keys GeneratedUid(i)), T1 of int32, each of the one before.
std::string ChainTypes(std::size_t count, ChainLink link);
// The chain, node "N" with a port "p" of Tcount, then moreNodes (",{...}").
std::string ChainDocument(std::size_t count, ChainLink link, const std::string& moreNodes = "");

} // namespace test
} // namespace torvo
