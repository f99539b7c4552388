// GraphFileWriter: the canonical JSON document of a graph (internal).
#pragma once

#include <string>

namespace torvo {
namespace datamodel {

class GraphStore;

class GraphFileWriter {
public:
    // Indented JSON; keys in alphabetical order, so the bytes depend only on the graph.
    static std::string Write(GraphStore& store);
};

} // namespace datamodel
} // namespace torvo
