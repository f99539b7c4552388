// GraphFileWriter: the canonical JSON document of a graph (internal).
#pragma once

#include <string>

namespace torvo {
namespace datamodel {

class GraphStore;

class GraphFileWriter {
public:
    // Indented JSON (or compact, without white space, where compact is set);
    // keys in alphabetical order, so the bytes depend only on the graph.
    static std::string Write(GraphStore& store, bool compact = false);
};

} // namespace datamodel
} // namespace torvo
