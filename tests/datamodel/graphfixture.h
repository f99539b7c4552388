// Test fixtures of the data model: small graphs loaded from JSON, a real undo stack.
#pragma once

#include "cgraph.h"
#include "cgraphfile.h"
#include "cundostackcommandmanager.h"
#include "torvodatamodel.h"

#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

namespace torvo {
namespace datamodel {
namespace test {

// Type keys and ids of the small graph.
extern const char* const kFloatListKey;
extern const char* const kQualityKey;
extern const char* const kQualityAliasKey;
extern const char* const kPairKey;
extern const char* const kMainId;
extern const char* const kOtherId;

// A graph with one compound "Main": Source --level--> Mixer, plus Other.
// Mixer has ports level, enabled, gain (override 0.5), offset (vector3),
// samples (3 floats), quality (alias of an enumeration), label and pair.
extern const char* const kSmallGraph;

// The graph in json; fails the test (and answers null) when it does not load.
std::unique_ptr<CGraph> LoadGraph(const std::string& json);
std::string SamplePath();

// Writes json to a file and checks that Load answers for it what FromJson
// answers for its bytes: the same graph, or the same refusal.
void ExpectLoadAsFromJson(const std::string& json);

// A top-level port of node by name, or a sub-port by a path of names
// ("material/m_roughness"); empty when a step is missing.
PortDescriptorAccessor PortAtPath(const NodeAccessor& node, const std::string& path);

// A graph, its undo stack and a command manager over it.
struct GraphWithUndo {
    explicit GraphWithUndo(const std::string& json = kSmallGraph);
    std::string Json() const { return CGraphFile::ToJson(*graph); }
    CompoundAccessor Main() const { return graph->FindCompound("Main"); }
    NodeAccessor Node(const std::string& name) const { return Main().FindNode(name); }
    PortDescriptorAccessor Port(const std::string& node, const std::string& path) const;
    CompoundModifierAccessor Modifier() const { return CompoundModifierAccessor(Main()); }

    std::unique_ptr<CGraph> graph;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager{&stack};
};

// Records every notification as one line of text.
class RecordingObserver : public ICompoundNotification {
public:
    std::vector<std::string> events;

    void OnInvalidateContext(const CompoundAccessor& compound) override;
    void OnNodeInvalidated(const CompoundAccessor& compound, const NodeAccessor& node) override;
    void OnNodeAdded(const CompoundAccessor& compound, const NodeAccessor& node) override;
    void OnNodePreRemoved(const CompoundAccessor& compound, const NodeAccessor& node) override;
    void OnConnect(const CompoundAccessor& compound, const ConnectionAccessor& connection) override;
    void OnPreDisconnect(const CompoundAccessor& compound, const ConnectionAccessor& connection) override;
    void OnNodePortAdded(const CompoundAccessor& compound, const PortDescriptorAccessor& port) override;
    void OnNodePortTypeChanged(const CompoundAccessor& compound, const PortDescriptorAccessor& port) override;
    void OnNodePortPreRemoved(const CompoundAccessor& compound, const PortDescriptorAccessor& port) override;
    void OnNodeOverrideChange(const CompoundAccessor& compound, const NodeAccessor& node,
                              const PortDescriptorAccessor& port) override;
    void OnNodeReferenceChanged(const CompoundAccessor& compound, const NodeAccessor& node) override;
    void OnDynamicArrayPortNbChildrenChange(const CompoundAccessor& compound, const NodeAccessor& node,
                                            const PortDescriptorAccessor& port) override;
};

// "Node.port/sub" for a port; "?" when it is not valid.
std::string PortLabel(const PortDescriptorAccessor& port);

} // namespace test
} // namespace datamodel
} // namespace torvo
