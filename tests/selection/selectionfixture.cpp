// SelectionFixture: the selection document, item lookup by name and the saved graph.
#include "selectionfixture.h"

#include "cgraphfile.h"
#include "inspectortestsupport.h"

#include <algorithm>

using namespace torvo::datamodel;

namespace selectiontest {

// Builds a graph document as JSON text, loads it and turns short names into accessors for
// selection tests. Names given to Show pass through Items, which resolves them as nodes, ports or
// data values; the controller takes the result and then fills the view. Saved writes the same
// graph back as text, so comparing two results shows whether an edit changed it.
const char* const kMainId = "3B7D9E21-6C4A-4F8B-A0D2-5E1F7C3B9A64";
const char* const kOtherId = "7A1C3E5F-2B4D-4F60-8A9C-0E2D4F6B8A13";

namespace {

// A list without its own brackets, spliced into the types array. Mixer and the values s1 and s2
// repeat these keys, so they must change together.
const char* const kTypes = R"(
    {"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
     "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]},
    {"key":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","name":"FloatList","kind":4,"elementType":"float","size":2},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000A","name":"Pair","kind":2,
     "members":[{"name":"m_a","type":"float"},{"name":"m_b","type":"bool"}]})";

// A mixer's ports with these values; extra is appended to the list.
std::string Mixer(const std::string& name, const std::string& gain, const std::string& flag, int quality,
                  const std::string& extra = "")
{
    // gain and flag go in unquoted, so they must be JSON literals such as 0.5 or false. extra
    // needs its own leading comma.
    return R"({"name":")" + name + R"(","ports":[
        {"name":"gain","type":"float","value":)" + gain + R"(},
        {"name":"flag","type":"bool","value":)" + flag + R"(},
        {"name":"quality","type":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","value":)" + std::to_string(quality) + R"(},
        {"name":"label","type":"text","value":"mix"},
        {"name":"list","type":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357"},
        {"name":"asset","type":"assetReference"})" + extra + "]}";
}

std::string Asset(const char* id)
{
    return std::string(R"({"compound":")") + id + R"(","readOnly":true})";
}

} // namespace

std::string SelectionDocument(const std::vector<std::string>& readOnly)
{
    std::string assets;
    // An empty list leaves the assets array empty. Any name other than Main gets the id of Other.
    for (const std::string& name : readOnly)
        assets += (assets.empty() ? "" : ",") + Asset(name == "Main" ? kMainId : kOtherId);
    // Pairs agree or differ by port: A and B share gain 0.5 but differ in flag and quality, while
    // A and C share those two and differ in gain. bias is absent in A, overridden with 3 in B and
    // plain 1 in C.
    const std::string mainNodes = Mixer("A", "0.5", "false", 0) + "," + Mixer("B", "0.5", "true", 2,
        R"(,{"name":"bias","type":"float","value":1,"override":3})") + ","
        + Mixer("C", "0.75", "false", 0, R"(,{"name":"bias","type":"float","value":1})") + ","
        + R"({"name":"D","ports":[{"name":"count","type":"int32","value":1}]},
           {"name":"G1","kind":"getData","ports":[{"name":"m_entry","type":"text","value":"Speed"}]},
           {"name":"G2","kind":"getData","ports":[{"name":"m_entry","type":"text","value":"Health"}]},
           {"name":"A2","ports":[{"name":"gain","type":"float","value":0.5},{"name":"flag","type":"bool","value":false}]},
           {"name":"F","ports":[{"name":"preset","type":"assetReference"}]},
           {"name":"O","ports":[{"name":"gain","type":"float","direction":"output","value":0.5},
                                {"name":"flag","type":"bool","value":false}]})";
    return std::string(R"({"format":"torvo-graph","version":1,"libraries":[{"name":"Test","types":[)") + kTypes
        + R"(],"compounds":[{"id":")" + kMainId + R"(","name":"Main","nodes":[)" + mainNodes
        + R"(]},{"id":")" + kOtherId + R"(","name":"Other","nodes":[)"
        + Mixer("E", "0.25", "true", 2, R"(,{"name":"bias","type":"float","value":1,"override":4},
              {"name":"preset","type":"assetReference","value":")" + std::string(kMainId) + R"("})")
        + R"(]}],"values":[
            {"id":"6DB3F40F-934B-4ADB-9ED7-2634F0811E78","name":"s1","type":"1A2B3C4D-0000-4000-8000-00000000000A",
             "value":{"m_a":1,"m_b":false}},
            {"id":"ADAB9675-B09D-4A1B-9946-A692A6386633","name":"s2","type":"1A2B3C4D-0000-4000-8000-00000000000A",
             "value":{"m_a":2,"m_b":false}},
            {"id":"70F95F08-52E0-40CF-91B2-839FAA00EFC2","name":"t","type":"float","value":3}
        ],"dictionary":["Speed","Health"]}],"assets":[)" + assets + "]}";
}

SelectionFixture::SelectionFixture(const std::string& json)
    : m_graph(torvotest::LoadGraph(json))
{
    m_controller.SetView(&m_view);
    m_view.SetController(&m_controller);
    m_view.resize(480, 900);
}

// Clear runs while all members still exist. They are then destroyed in reverse order of
// declaration, so m_graph must stay declared first to go last.
SelectionFixture::~SelectionFixture()
{
    // Rows and subscriptions go before the graph.
    m_controller.Clear();
}

NodeAccessor SelectionFixture::Node(const std::string& name) const
{
    // Main is searched first, so its node wins if both compounds have the name.
    for (const char* compound : {"Main", "Other"}) {
        const NodeAccessor node = m_graph->FindCompound(compound).FindNode(name);
        if (node.IsValid())
            return node;
    }
    return NodeAccessor();
}

PortDescriptorAccessor SelectionFixture::Port(const std::string& path) const
{
    // For A/list/1 the node is A and rest is list/1: the first pass finds port list, the second
    // its child 1. Without a slash, the whole text serves as both node and port name.
    std::string::size_type slash = path.find('/');
    PortDescriptorAccessor port;
    std::string rest = path.substr(slash + 1);
    const NodeAccessor node = Node(path.substr(0, slash));
    for (bool top = true; !rest.empty(); top = false) {
        const std::string::size_type next = rest.find('/');
        const std::string name = rest.substr(0, next);
        // Without the npos test, next + 1 would wrap to 0, rest would never shrink and the loop
        // would not end.
        rest = next == std::string::npos ? std::string() : rest.substr(next + 1);
        if (top) {
            port = node.FindPort(name);
            continue;
        }
        // Starts empty at each level, so an unmatched name does not leave the parent port as the
        // result. Among equal names the last child wins.
        PortDescriptorAccessor found;
        for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
            if (it.Get().GetName() == name)
                found = it.Get();
        }
        port = found;
    }
    return port;
}

DataAccessor SelectionFixture::Value(const std::string& name) const
{
    return m_graph->FindValue(name);
}

std::vector<UnspecifiedAccessor> SelectionFixture::Items(const std::vector<std::string>& names) const
{
    std::vector<UnspecifiedAccessor> items;
    for (const std::string& name : names) {
        // front() needs a non-empty name. A name that resolves to nothing still adds an item, so
        // the result keeps the count and order of names.
        if (name.front() == '=')
            items.emplace_back(Value(name.substr(1)));
        else if (name.find('/') != std::string::npos)
            items.emplace_back(Port(name));
        else
            items.emplace_back(Node(name));
    }
    return items;
}

void SelectionFixture::Show(const std::vector<std::string>& names)
{
    m_controller.SetSelection(&m_manager, Items(names), nullptr);
    m_controller.FillInspectorView();
}

std::string SelectionFixture::Saved() const
{
    return CGraphFile::ToJson(*m_graph);
}

void SelectionFixture::Deliver()
{
    torvotest::InspectorFixture::Deliver();
}

} // namespace selectiontest
