// The undoable commands that change a graph (internal): one per kind of change.
//
// Each command holds the items it changes (so that a removed item stays
// alive for its undo) and both states. Redo applies the change, Undo reverts
// it; both tell the compound's observers what they did. Once the graph is
// gone (or the item was never put back), Redo and Undo do nothing.
#pragma once

#include "graphitem.h"

#include "icommand.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace torvo {
namespace datamodel {

// A connection and its index in its compound's list.
using IndexedConnections = std::vector<std::pair<std::size_t, std::shared_ptr<ConnectionItem>>>;

// The connections of compound that start or end inside one of roots' port trees.
IndexedConnections ConnectionsTouching(const CompoundItem& compound,
                                       const std::vector<std::shared_ptr<PortItem>>& roots);
// The connections of compound that start or end on a port of node.
IndexedConnections ConnectionsOfNode(const CompoundItem& compound, const NodeItem& node);

// An item's name as the inspector labels its row: without a leading "m_".
// Command names are built from these, so the history says what the rows say.
std::string RowLabelOfName(const std::string& name);
// " to 0.9", " to \"Volume\"": the value a command writes, as its name ends.
std::string ValueNameSuffix(const CSimpleValue& value);

class GraphCommand : public pkf::fwk::ICommand {
public:
    explicit GraphCommand(std::string name);
    std::string GetName() const override;

protected:
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

// What a leaf change touches on one port: own value, override and state.
struct PortLeafState {
    CSimpleValue value;
    bool hasOverride = false;
    CSimpleValue overrideValue;
    int state = 0;
};

PortLeafState CapturePortLeaf(const PortItem& port);

// Own value, override or state of one port; tells OnNodeOverrideChange.
class PortLeafCommand : public GraphCommand {
public:
    PortLeafCommand(const std::string& name, std::shared_ptr<PortItem> port, PortLeafState before,
                    PortLeafState after);
    void Redo() override;
    void Undo() override;
    // Steps of one gesture on the same port merge into one change.
    bool CanMergeWith(const pkf::fwk::ICommand& later) const override;
    void MergeWith(const pkf::fwk::ICommand& later) override;
    bool ChangesNothing() const override;

private:
    void Apply(const PortLeafState& state);
    std::shared_ptr<PortItem> m_port;
    PortLeafState m_before;
    PortLeafState m_after;
};

// The leaf value of a plain data value; tells nobody (values are not in compounds).
class DataValueCommand : public GraphCommand {
public:
    DataValueCommand(std::shared_ptr<DataItem> data, CSimpleValue before, CSimpleValue after);
    void Redo() override;
    void Undo() override;
    bool CanMergeWith(const pkf::fwk::ICommand& later) const override;
    void MergeWith(const pkf::fwk::ICommand& later) override;
    bool ChangesNothing() const override;

private:
    std::shared_ptr<DataItem> m_data;
    CSimpleValue m_before;
    CSimpleValue m_after;
};

// The sub-ports (and with them the value) of a port: a resize of a dynamic
// array, or a type change. Connections to sub-ports that go away are removed.
class PortChildrenCommand : public GraphCommand {
public:
    struct State {
        std::shared_ptr<TypeItem> type;
        PortLeafState leaf;
        std::vector<std::shared_ptr<PortItem>> children;
    };
    // typeChange: tells OnNodePortTypeChanged, else OnDynamicArrayPortNbChildrenChange.
    PortChildrenCommand(const std::string& name, std::shared_ptr<PortItem> port, State before, State after,
                        IndexedConnections removed, bool typeChange);
    void Redo() override;
    void Undo() override;

private:
    void Apply(const State& from, const State& to, bool forward);
    std::shared_ptr<PortItem> m_port;
    State m_before;
    State m_after;
    IndexedConnections m_removed;
    bool m_typeChange;
};

// Adds or removes one node (with the connections of its ports).
class NodeCommand : public GraphCommand {
public:
    NodeCommand(std::shared_ptr<CompoundItem> compound, std::shared_ptr<NodeItem> node, std::size_t index,
                IndexedConnections connections, bool adding);
    void Redo() override;
    void Undo() override;

private:
    void Insert();
    void Remove();
    std::shared_ptr<CompoundItem> m_compound;
    std::shared_ptr<NodeItem> m_node;
    std::size_t m_index;
    IndexedConnections m_connections;
    bool m_adding;
};

// Adds or removes one top-level port (with its connections).
class PortCommand : public GraphCommand {
public:
    PortCommand(std::shared_ptr<NodeItem> node, std::shared_ptr<PortItem> port, std::size_t index,
                IndexedConnections connections, bool adding);
    void Redo() override;
    void Undo() override;

private:
    void Insert();
    void Remove();
    std::vector<std::shared_ptr<PortItem>>& List() const;
    std::shared_ptr<NodeItem> m_node;
    std::shared_ptr<PortItem> m_port;
    std::size_t m_index;
    IndexedConnections m_connections;
    bool m_adding;
};

// Adds or removes one connection.
class ConnectionCommand : public GraphCommand {
public:
    ConnectionCommand(std::shared_ptr<CompoundItem> compound, std::shared_ptr<ConnectionItem> connection,
                      std::size_t index, bool adding);
    void Redo() override;
    void Undo() override;

private:
    std::shared_ptr<CompoundItem> m_compound;
    IndexedConnections m_connection;
    bool m_adding;
};

// The compound a node instantiates.
class NodeReferenceCommand : public GraphCommand {
public:
    NodeReferenceCommand(std::shared_ptr<NodeItem> node, std::weak_ptr<CompoundItem> before,
                         std::weak_ptr<CompoundItem> after);
    void Redo() override;
    void Undo() override;

private:
    void Apply(const std::weak_ptr<CompoundItem>& reference);
    std::shared_ptr<NodeItem> m_node;
    std::weak_ptr<CompoundItem> m_before;
    std::weak_ptr<CompoundItem> m_after;
};

} // namespace datamodel
} // namespace torvo
