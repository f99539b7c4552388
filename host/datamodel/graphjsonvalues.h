// Leaf values and asset-reference identifiers in the graph file's JSON (internal).
#pragma once

#include "graphitem.h"

#include <QJsonValue>

#include <string>

namespace torvo {
namespace datamodel {

// The lossless JSON form of a valid leaf value.
QJsonValue LeafToJson(const CSimpleValue& value);
// Reads json as a value of valueType; on failure answers false and sets problem.
bool LeafFromJson(const QJsonValue& json, int valueType, CSimpleValue& value, std::string& problem);
// The numbers a float or double holds: a number that would round to 0 or
// beyond the largest finite value is refused, in a file and in the text form.
std::string RealRange(int valueType);

// The byte array of a port or value tree of the asset-reference layout: the
// first member of the first member. Null when the tree has another shape.
std::shared_ptr<PortItem> AssetRefBytes(const PortItem& port);
std::shared_ptr<DataItem> AssetRefBytes(const DataItem& data);
// Whether type (aliases followed) is the built-in asset reference.
bool IsAssetRefType(const TypeItem& type);

} // namespace datamodel
} // namespace torvo
