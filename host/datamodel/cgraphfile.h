// Reading and writing a whole graph as a versioned JSON document.
#pragma once

#include "cgraph.h"
#include "torvo_datamodel_export.h"

#include <memory>
#include <string>

namespace torvo {
namespace datamodel {

class TORVO_DATAMODEL_EXPORT CGraphFile {
public:
    // A loaded graph, or null with error set to "<file>:<line>:<column>: <problem>"
    // (or "<file>: <item path>: <problem>" where the parser gives no position).
    // A refused file leaves nothing behind.
    static std::unique_ptr<CGraph> Load(const std::string& path, std::string* error);
    static std::unique_ptr<CGraph> FromJson(const std::string& bytes, const std::string& fileName,
                                            std::string* error);
    // Deterministic: saving, loading and saving again gives the same bytes.
    static std::string ToJson(const CGraph& graph);
    static bool Save(const CGraph& graph, const std::string& path, std::string* error);
};

} // namespace datamodel
} // namespace torvo
