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
    // Larger files are refused before they are read (256 MiB).
    static const std::uint64_t kMaxFileBytes = 256u * 1024u * 1024u;

    // A loaded graph, or null with error set to "<file>:<line>:<column>: <problem>"
    // (or "<file>: <item path>: <problem>" where the parser gives no position).
    // A refused file leaves nothing behind. Only a regular file is read: a
    // FIFO, a device or a directory is refused without waiting or reading.
    static std::unique_ptr<CGraph> Load(const std::string& path, std::string* error);
    // maxItems lowers the item limit for callers that must bound their work on
    // untrusted bytes (a few kilobytes of default array sizes make millions of items).
    static std::unique_ptr<CGraph> FromJson(const std::string& bytes, const std::string& fileName,
                                            std::string* error, std::uint64_t maxItems = kMaxItems);
    // Deterministic: saving, loading and saving again gives the same bytes.
    static std::string ToJson(const CGraph& graph);
    // Replaces path (or the regular file a symbolic link at path leads to)
    // through a synced temporary file; a path that is a device, a FIFO or a
    // directory is refused. error gets the system's reason for a failure.
    // A graph whose indented form is over maxBytes is written compact; one
    // whose compact form is over it too is refused, so what is saved loads.
    static bool Save(const CGraph& graph, const std::string& path, std::string* error,
                     std::uint64_t maxBytes = kMaxFileBytes);
};

} // namespace datamodel
} // namespace torvo
