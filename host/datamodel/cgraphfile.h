// Reading and writing a whole graph as a versioned JSON document.
#pragma once

#include "cgraph.h"
#include "torvo_datamodel_export.h"

#include <cstdint>
#include <memory>
#include <string>

namespace torvo {
namespace datamodel {

class TORVO_DATAMODEL_EXPORT CGraphFile {
public:
    // Items (ports, values and their parts) a file may make before it is refused.
    static const std::uint64_t kMaxItems = 5000000;

    // A loaded graph, or null with error set to "<file>:<line>:<column>: <problem>"
    // (or "<file>: <item path>: <problem>" where the parser gives no position).
    // A refused file leaves nothing behind.
    static std::unique_ptr<CGraph> Load(const std::string& path, std::string* error);
    // maxItems lowers the item limit for callers that must bound their work on
    // untrusted bytes (a few kilobytes of default array sizes make millions of items).
    static std::unique_ptr<CGraph> FromJson(const std::string& bytes, const std::string& fileName,
                                            std::string* error, std::uint64_t maxItems = kMaxItems);
    // Deterministic: saving, loading and saving again gives the same bytes.
    static std::string ToJson(const CGraph& graph);
    static bool Save(const CGraph& graph, const std::string& path, std::string* error);
};

} // namespace datamodel
} // namespace torvo
