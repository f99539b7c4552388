// Helpers: small tests on accessors.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

namespace Helpers {
// node is valid and a set-data or get-data node.
TORVO_DATAMODEL_EXPORT bool IsGetSetDataNode(const NodeAccessor& node);
// item is valid and of the graph item type itemType (TorvoType names).
TORVO_DATAMODEL_EXPORT bool IsValidGraphItemType(const ItemAccessor& item, const char* itemType);
} // namespace Helpers

} // namespace datamodel
} // namespace torvo
