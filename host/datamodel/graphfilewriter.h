// GraphFileWriter: the canonical JSON document of a graph (internal).
#pragma once

#include <cstdint>
#include <string>

namespace torvo {
namespace datamodel {

class GraphStore;

class GraphFileWriter {
public:
    // Indented JSON (or compact, without white space, where compact is set);
    // keys in alphabetical order, so the bytes depend only on the graph.
    static std::string Write(GraphStore& store, bool compact = false);
    // The size of Write(store, true), counted from the graph: neither the
    // document nor its text is made.
    static std::uint64_t CompactSize(GraphStore& store);
};

} // namespace datamodel
} // namespace torvo
