// Test fixtures of the data model.
#include "graphfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvo {
namespace datamodel {
namespace test {

// Supplies the data model tests with a small graph as JSON text, loads graphs from such text,
// finds and names ports, and turns graph notifications into strings. GraphWithUndo loads a graph
// first and looks its nodes up afresh in compound "Main" on each call. PortAtPath turns a path
// such as "pair/m_inner" into a port, and PortLabel goes the other way. RecordingObserver builds
// its event texts with the same labels, in the order the calls arrive. ExpectLoadAsFromJson stands
// apart: it compares reading a file with parsing the same bytes.
const char* const kFloatListKey = "11111111-0000-4000-8000-000000000001";
const char* const kQualityKey = "11111111-0000-4000-8000-000000000002";
const char* const kQualityAliasKey = "11111111-0000-4000-8000-000000000003";
const char* const kPairKey = "11111111-0000-4000-8000-000000000004";
const char* const kMainId = "22222222-0000-4000-8000-000000000001";
const char* const kOtherId = "22222222-0000-4000-8000-000000000002";

// The type keys and compound ids in this text repeat the constants above, so a change to one needs
// the same change in the other. Quality lists its entries as 2, 0, 1, so listed order and value
// order differ, and the dictionary holds "alpha" twice. Source sends level 0.25 to a Mixer port
// whose own value is 1, which keeps the two distinguishable.
const char* const kSmallGraph = R"json({
  "format": "torvo-graph", "version": 1,
  "libraries": [ {
    "name": "Test",
    "types": [
      { "key": "11111111-0000-4000-8000-000000000001", "name": "FloatList", "kind": 4, "elementType": "float" },
      { "key": "11111111-0000-4000-8000-000000000002", "name": "Quality", "kind": 1, "contentType": "enum",
        "enum": [ { "value": 2, "name": "High" }, { "value": 0, "name": "Low" }, { "value": 1, "name": "Medium" } ] },
      { "key": "11111111-0000-4000-8000-000000000003", "name": "QualityAlias", "contentType": "alias",
        "aliasOf": "11111111-0000-4000-8000-000000000002" },
      { "key": "11111111-0000-4000-8000-000000000004", "name": "Pair", "kind": 2,
        "members": [ { "name": "m_first", "type": "float" }, { "name": "m_inner", "type": "vector3" } ] }
    ],
    "compounds": [
      { "id": "22222222-0000-4000-8000-000000000001", "name": "Main",
        "nodes": [
          { "name": "Source", "ports": [
              { "name": "level", "type": "float", "direction": "output", "value": 0.25 },
              { "name": "position", "type": "vector3", "direction": "output" } ] },
          { "name": "Mixer", "ports": [
              { "name": "level", "type": "float", "value": 1 },
              { "name": "enabled", "type": "bool", "value": true },
              { "name": "gain", "type": "float", "value": 1, "override": 0.5 },
              { "name": "offset", "type": "vector3", "value": { "m_y": 2 } },
              { "name": "samples", "type": "11111111-0000-4000-8000-000000000001", "value": [ 1, 2, 3 ] },
              { "name": "quality", "type": "11111111-0000-4000-8000-000000000003", "value": 1 },
              { "name": "label", "type": "text", "value": "mix", "state": "locked" },
              { "name": "pair", "type": "11111111-0000-4000-8000-000000000004",
                "children": [ { "name": "m_inner", "state": "hidden" } ] } ],
            "alternatePorts": [ { "name": "amount", "type": "float", "value": 0.5 } ] },
          { "name": "Reader", "kind": "getData", "ports": [ { "name": "m_entry", "type": "text", "value": "beta" } ] }
        ],
        "connections": [
          { "source": { "node": "Source", "port": "level" }, "target": { "node": "Mixer", "port": "level" } } ],
        "comments": [ { "text": "small graph" } ] },
      { "id": "22222222-0000-4000-8000-000000000002", "name": "Other" }
    ],
    "values": [
      { "id": "33333333-0000-4000-8000-000000000001", "name": "Flag", "type": "bool", "value": true },
      { "id": "33333333-0000-4000-8000-000000000002", "name": "Choice",
        "type": "11111111-0000-4000-8000-000000000002", "value": 2 },
      { "id": "33333333-0000-4000-8000-000000000003", "name": "Setup",
        "type": "11111111-0000-4000-8000-000000000004", "value": { "m_first": 1.5 } }
    ],
    "dictionary": [ "alpha", "beta", "alpha" ]
  } ]
})json";

// A function that returns a value cannot use ASSERT_TRUE, so a failed load is reported here and
// the null pointer goes back to the caller, who must test it before use.
std::unique_ptr<CGraph> LoadGraph(const std::string& json)
{
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(json, "fixture.json", &error);
    EXPECT_TRUE(graph) << error;
    return graph;
}

std::string SamplePath()
{
    return std::string(TORVO_SOURCE_DIR) + "/examples/sample.json";
}

// Json and Main dereference graph, so they need a load that succeeded. The manager keeps the
// address of stack and is declared after it, so it is destroyed first.
GraphWithUndo::GraphWithUndo(const std::string& json)
    : graph(LoadGraph(json))
{
}

PortDescriptorAccessor GraphWithUndo::Port(const std::string& node, const std::string& path) const
{
    return PortAtPath(Node(node), path);
}

// Takes one name per round. For "pair/m_inner" the first round finds "pair" among the node's
// ports, start moves to 5, and the second round looks for "m_inner" among the children of that
// port.
PortDescriptorAccessor PortAtPath(const NodeAccessor& node, const std::string& path)
{
    PortDescriptorAccessor port;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        // The last name has no slash after it, so the rest of the path is taken. A path ending in
        // a slash thus asks for a child with an empty name.
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // No context means that no step has been taken yet, so this name is looked up on the node
        // itself.
        if (!port.GetContext()) {
            port = node.FindPort(name);
        } else {
            PortDescriptorAccessor child;
            // The search does not stop at a match: of several children with the same name the last
            // would win. Without a match child stays empty.
            for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
                if (it.Get().GetName() == name)
                    child = it.Get();
            }
            port = child;
        }
        // A missing step has to end the walk here. Otherwise an empty port could be taken for the
        // start again, and "absent/level" would find the top-level "level".
        if (slash == std::string::npos || !port.IsValid())
            return port;
        start = slash + 1;
    }
}

std::string PortLabel(const PortDescriptorAccessor& port)
{
    // The test comes before any other call on the port, so an observer can record a notification
    // even when its port does not resolve.
    if (!port.IsValid())
        return "?";
    std::string path = port.GetName();
    // Climbs from the port to its top-level parent and puts each name in front, so m_inner becomes
    // "pair/m_inner" and the whole label "Mixer.pair/m_inner".
    for (PortDescriptorAccessor up = port.GetParentPort(); up.IsValid(); up = up.GetParentPort())
        path = up.GetName() + "/" + path;
    return port.GetNode().GetName() + "." + path;
}

namespace {

// The link of the small graph reads "Source.level->Mixer.level"; an end that is not valid shows as
// "?".
std::string ConnectionLabel(const ConnectionAccessor& connection)
{
    return PortLabel(connection.GetSourcePort()) + "->" + PortLabel(connection.GetTargetPort());
}

std::string NodeLabel(const NodeAccessor& node)
{
    return node.IsValid() ? node.GetName() : std::string("<gone>");
}

} // namespace

// The compound is the sole subject of this notification, so its name is recorded; the other events
// leave the compound out.
void RecordingObserver::OnInvalidateContext(const CompoundAccessor& compound)
{
    events.push_back("InvalidateContext " + compound.GetName());
}

void RecordingObserver::OnNodeInvalidated(const CompoundAccessor&, const NodeAccessor& node)
{
    events.push_back("NodeInvalidated " + NodeLabel(node));
}

void RecordingObserver::OnNodeAdded(const CompoundAccessor&, const NodeAccessor& node)
{
    events.push_back("NodeAdded " + NodeLabel(node));
}

// The name is copied into the text during the call, so the event stays readable after the node has
// gone.
void RecordingObserver::OnNodePreRemoved(const CompoundAccessor&, const NodeAccessor& node)
{
    events.push_back("NodePreRemoved " + NodeLabel(node));
}

void RecordingObserver::OnConnect(const CompoundAccessor&, const ConnectionAccessor& connection)
{
    events.push_back("Connect " + ConnectionLabel(connection));
}

void RecordingObserver::OnPreDisconnect(const CompoundAccessor&, const ConnectionAccessor& connection)
{
    events.push_back("PreDisconnect " + ConnectionLabel(connection));
}

void RecordingObserver::OnNodePortAdded(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    events.push_back("PortAdded " + PortLabel(port));
}

void RecordingObserver::OnNodePortTypeChanged(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    events.push_back("PortTypeChanged " + PortLabel(port));
}

void RecordingObserver::OnNodePortPreRemoved(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    events.push_back("PortPreRemoved " + PortLabel(port));
}

// Records the node passed in and, within the port's label, the node the port belongs to, as in
// "OverrideChange Mixer Mixer.gain". A mismatch between the two arguments would show in the text.
void RecordingObserver::OnNodeOverrideChange(const CompoundAccessor&, const NodeAccessor& node,
                                             const PortDescriptorAccessor& port)
{
    events.push_back("OverrideChange " + NodeLabel(node) + " " + PortLabel(port));
}

void RecordingObserver::OnNodeReferenceChanged(const CompoundAccessor&, const NodeAccessor& node)
{
    events.push_back("ReferenceChanged " + NodeLabel(node));
}

void RecordingObserver::OnDynamicArrayPortNbChildrenChange(const CompoundAccessor&, const NodeAccessor& node,
                                                           const PortDescriptorAccessor& port)
{
    events.push_back("ArraySizeChange " + NodeLabel(node) + " " + PortLabel(port));
}

// Load reads a file in blocks and never holds it whole; what it answers is
// what FromJson answers for the same bytes, refusals and their places too.
void ExpectLoadAsFromJson(const std::string& json)
{
    QTemporaryDir directory;
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(directory.isValid());
    const std::string path = QDir(directory.path()).filePath("case.json").toStdString();
    {
        // The inner block closes the file, and so flushes it, before Load opens it by name.
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is passed explicitly because some cases hold a NUL byte, at which a C string
        // would end.
        file.write(json.data(), static_cast<qint64>(json.size()));
    }
    std::string loadError;
    std::string bytesError;
    std::unique_ptr<CGraph> loaded = CGraphFile::Load(path, &loadError);
    // The path serves as the document's name here, so that both error texts start alike and can be
    // compared whole.
    std::unique_ptr<CGraph> parsed = CGraphFile::FromJson(json, path, &bytesError);
    // Both must load or both must fail; this also guarantees that parsed is not null where loaded
    // is not.
    ASSERT_EQ(loaded != nullptr, parsed != nullptr) << loadError << bytesError;
    EXPECT_EQ(loadError, bytesError);
    if (loaded) {
        EXPECT_EQ(CGraphFile::ToJson(*loaded), CGraphFile::ToJson(*parsed));
    }
}

} // namespace test
} // namespace datamodel
} // namespace torvo
