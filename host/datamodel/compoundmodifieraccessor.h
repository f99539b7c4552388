// CompoundModifierAccessor: checked, guarded, undoable changes of a compound.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "csimplevalue.h"
#include "torvo_datamodel_export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace torvo {
namespace datamodel {

// Changes a compound. Its context is the compound; copies and accessors built
// over the same context share the installed sink. Every change:
//   1. is checked (the port, node or connection must belong to this compound,
//      the value must have the port's value type, ...); a bad request changes
//      nothing, asks no guard and answers false;
//   2. is put to the sink (if any): on refusal nothing changes,
//      CompoundCantBeModified is called with the permission of the
//      compound's library and false (or an empty accessor) is answered;
//   3. runs as one command on manager (applied without undo for a null
//      manager) and answers true. A valid request is recorded even when it
//      sets what is already there.
// Undo restores the compound exactly, the very same items included (their
// accessors become valid again); redo applies the change again.
class TORVO_DATAMODEL_EXPORT CompoundModifierAccessor : public BaseAccessor {
public:
    // The largest size SetNodeDynamicPortSize accepts (a negative size an
    // element converted to unsigned is far above it).
    static const std::uint64_t kMaxDynamicArraySize = 100000;

    CompoundModifierAccessor();
    // Over the compound that holds node (or connection), with a new context;
    // empty when node (connection, compound) is not valid.
    explicit CompoundModifierAccessor(const NodeAccessor& node);
    explicit CompoundModifierAccessor(const ConnectionAccessor& connection);
    explicit CompoundModifierAccessor(const CompoundAccessor& compound);

    // Resolves the context after ResetContext; answers IsValid().
    bool Initialize();
    // Installs the guard on the shared context (null removes it); nothing
    // happens without a context. Not owned; a guard that is destroyed is
    // taken off the contexts it was installed on.
    void SetModificationCallback(ICompoundModifierSink* sink);
    ICompoundModifierSink* GetModificationCallback() const;
    // Puts a change to the installed guard as a write would (a refusal is
    // told back to it), and changes nothing: for a gesture that writes many
    // times, asked once before it starts. True without a guard; false when
    // the compound is gone.
    bool AskModification();

    // The value the port shows: on a port that carries a node override value
    // that override value is replaced (the port stays overridden, its own
    // value stays, and removing the override still brings it back); on any
    // other port its own value. A value equal to the port's type default is
    // stored all the same. Sends OnNodeOverrideChange. Leaf ports only
    // (sub-ports included); value valid and of the port's value type. The
    // command is named "Set Mixer.gain to 0.9".
    bool SetPortValue(const PortDescriptorAccessor& port, const CSimpleValue& value,
                      pkf::fwk::ICommandManager* manager);
    // SetPortValue of the i-th sub-port of parent to values[i], for every i,
    // as one change: all are checked first and the sink is asked once; on
    // any failure nothing is written. One command per sub-port, in order
    // (open a complex command around the call to undo them as one). Refused
    // when values is empty or longer than parent's list of sub-ports.
    bool SetChildPortValues(const PortDescriptorAccessor& parent, const std::vector<CSimpleValue>& values,
                            pkf::fwk::ICommandManager* manager);
    // Adds or replaces the override of a leaf port; same checks as SetPortValue.
    bool AddNodeOverrideValue(const PortDescriptorAccessor& port, const CSimpleValue& value,
                              pkf::fwk::ICommandManager* manager);
    // Removing an override the port does not have changes nothing (false).
    bool RemoveNodeOverrideValue(const PortDescriptorAccessor& port, pkf::fwk::ICommandManager* manager);
    // size above kMaxDynamicArraySize, or a port that is not a dynamic array,
    // is refused, as is a size whose elements would make more than a million
    // sub-ports. New elements take their type's default value; dropped ones
    // take their connections with them.
    bool SetNodeDynamicPortSize(const PortDescriptorAccessor& port, std::uint64_t size,
                                pkf::fwk::ICommandManager* manager);

    // Structural edits. Names of nodes and ports are non-empty, hold no "/"
    // (the separator of port paths) and are unique: node names in their
    // compound, port names in their node over both lists.
    // nodeKind: an eNodeKind. Answers the new node (empty when refused).
    NodeAccessor AddNode(const std::string& name, int nodeKind, pkf::fwk::ICommandManager* manager);
    // Removes the node with every connection of its ports.
    bool RemoveNode(const NodeAccessor& node, pkf::fwk::ICommandManager* manager);
    // typeKey: a type known to the graph (key, either case, or a built-in's
    // name). alternate: add to the alternate list. The port gets its type's
    // default values. Answers the new port (empty when refused).
    PortDescriptorAccessor AddPort(const NodeAccessor& node, const std::string& name, const std::string& typeKey,
                                   bool input, bool alternate, pkf::fwk::ICommandManager* manager);
    // Top-level ports only (sub-ports follow their port's type); removes the
    // port's connections too.
    bool RemovePort(const PortDescriptorAccessor& port, pkf::fwk::ICommandManager* manager);
    // source: an output port (or sub-port), target: an input of another node
    // of this compound, of the same type (aliases followed), not yet the
    // target of a connection.
    ConnectionAccessor AddConnection(const PortDescriptorAccessor& source, const PortDescriptorAccessor& target,
                                     pkf::fwk::ICommandManager* manager);
    bool RemoveConnection(const ConnectionAccessor& connection, pkf::fwk::ICommandManager* manager);
    // state: an eState; any port, sub-ports included.
    bool SetPortState(const PortDescriptorAccessor& port, int state, pkf::fwk::ICommandManager* manager);
    // Top-level ports only; the type must differ from the current one. The
    // port keeps its state and gets the new type's sub-ports and default
    // values; its connections are removed.
    bool SetPortType(const PortDescriptorAccessor& port, const std::string& typeKey,
                     pkf::fwk::ICommandManager* manager);
    // reference: the compound the node instantiates (of the same graph), or
    // an empty accessor to clear it; an accessor on a gone compound is refused.
    bool SetNodeReference(const NodeAccessor& node, const CompoundAccessor& reference,
                          pkf::fwk::ICommandManager* manager);

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
