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
    // A graph whose saved form (compact) would be over maxBytes is refused, so
    // that every graph that loads can be saved again: a file may leave out
    // what its saved form spells out (default array elements, for one).
    static std::unique_ptr<CGraph> FromJson(const std::string& bytes, const std::string& fileName,
                                            std::string* error, std::uint64_t maxItems = kMaxItems,
                                            std::uint64_t maxBytes = kMaxFileBytes);
    // Deterministic: saving, loading and saving again gives the same bytes.
    // compact: without white space, the form a save uses when the indented
    // one is too large.
    static std::string ToJson(const CGraph& graph, bool compact = false);
    // The size of ToJson(graph, true), counted from the graph: neither the
    // document nor its text is made. What FromJson checks against maxBytes.
    static std::uint64_t CompactSize(const CGraph& graph);
    // Replaces path (or the regular file a symbolic link at path leads to)
    // through a synced temporary file; a path that is a device, a FIFO or a
    // directory is refused, and so is a file that is write-protected or has
    // other hard links. error gets the reason for a failure. The temporary
    // file is unnamed until it is complete where the file system allows it;
    // a crash can leave at most TemporaryPath(path's file), which the next
    // save of that file removes.
    // A graph whose indented form is over maxBytes is written compact; one
    // whose compact form is over it too is refused, so what is saved loads.
    static bool Save(const CGraph& graph, const std::string& path, std::string* error,
                     std::uint64_t maxBytes = kMaxFileBytes);
    // Where a save of file puts the new content before it renames it over
    // file: a short hidden name in file's directory, the same for every save
    // of file, whatever the length of file's own name.
    static std::string TemporaryPath(const std::string& file);
};

} // namespace datamodel
} // namespace torvo
