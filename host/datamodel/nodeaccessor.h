// NodeAccessor: a node of a compound.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "portdescriptoraccessor.h"
#include "taccessoriterator.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

using NodeIterator = TAccessorIterator<NodeAccessor>;

// A node of a compound. Kinds: a function node (possibly referencing a
// compound it instantiates), a set-data node and a get-data node.
class TORVO_DATAMODEL_EXPORT NodeAccessor : public BaseAccessor {
public:
    enum eNodeKind { eFunction = 0, eSetData = 1, eGetData = 2 };

    NodeAccessor();
    explicit NodeAccessor(const BaseAccessor& other);
    std::string GetName() const;
    int GetNodeKind() const; // eNodeKind; -1 when not valid
    PortDescriptorIterator GetPorts() const;
    // The alternate port list is a node's compact presentation: a set of
    // ports shown instead of the full list. HasAlternatePorts answers whether
    // the node defines one (a non-empty list).
    PortDescriptorIterator GetAlternatePorts() const;
    bool HasAlternatePorts() const;
    // The port GetPorts() (alternate: GetAlternatePorts()) would give at
    // index, without making the others; invalid past the end.
    PortDescriptorAccessor GetPortAt(std::size_t index, bool alternate) const;
    PortDescriptorAccessor FindPort(const std::string& name) const; // top-level, both lists
    FunctionAccessor GetParentFunction() const;
    CompoundAccessor GetParentCompound() const;
    CompoundAccessor GetReference() const; // the compound this node instantiates, or empty

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
