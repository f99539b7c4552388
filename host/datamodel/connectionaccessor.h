// ConnectionAccessor: a connection between two ports of a compound.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "taccessoriterator.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

using ConnectionIterator = TAccessorIterator<ConnectionAccessor>;

// Gives access to one connection: it hands out new accessors for the two end ports, the nodes
// those ports belong to and the function that encloses them. AcceptsKind limits it to items of
// kind Connection.
class TORVO_DATAMODEL_EXPORT ConnectionAccessor : public BaseAccessor {
public:
    ConnectionAccessor();
    explicit ConnectionAccessor(const BaseAccessor& other);
    NodeAccessor GetSourceNode() const;
    NodeAccessor GetTargetNode() const;
    PortDescriptorAccessor GetSourcePort() const;
    PortDescriptorAccessor GetTargetPort() const;
    FunctionAccessor GetParentFunction() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
