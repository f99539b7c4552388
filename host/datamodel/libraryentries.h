// LibraryEntries: what the accessors of item libraries ask of an entry (internal).
#pragma once

#include "graphitem.h"

#include <memory>
#include <string>
#include <vector>

namespace torvo {
namespace datamodel {

class AccessorContext;

struct LibraryEntries {
    // A type, a compound or a top-level data value.
    static bool IsEntry(const std::shared_ptr<GraphItem>& item);
    // The context's item while it is alive and an entry, else null.
    static std::shared_ptr<GraphItem> LiveEntry(const std::shared_ptr<AccessorContext>& context);
    static const char* TypeName(const GraphItem& item); // TorvoType names
    static std::string Id(const GraphItem& item);       // the key of a type, the id otherwise
    static std::string Name(const GraphItem& item);
    // The library's entries of itemType (all for null) in table order.
    static void Append(const LibraryItem& library, const char* itemType, std::vector<ItemAccessor>& items);
};

} // namespace datamodel
} // namespace torvo
