// Load, walk, save and reload a graph file from arbitrary bytes.
#include "graphfilefuzzcheck.h"

#include "cgraph.h"
#include "cgraphfile.h"
#include "torvodatamodel.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using namespace torvo::datamodel;

namespace torvofuzz {
namespace {

// Checks the graph loader and writer with one input at a time, starting at CheckGraphFileInput. A
// refused input only has its error message checked. A loaded graph is first walked through its
// libraries, compounds and values, then saved, reloaded and saved again. Each broken rule goes
// through Expect to Fail, which aborts the process, so the checks return nothing.
const char* const kFileName = "fuzz.json";
// The loader refuses types nested deeper (GraphStore::kMaxTypeDepth), so
// every tree is walked whole; the guard only keeps a fault from recursing.
const int kMaxWalkDepth = 128;
// A few hundred bytes of default array sizes make the loader's full five
// million items, which take seconds to build and save under the sanitizers.
// The fuzzer looks for faults, not for the cost of big graphs, so it keeps
// each input's work to a fraction of a second.
const std::uint64_t kMaxItems = 2000;

// The abort is what makes a broken rule visible to the fuzzer as a crash. The detail is cut to
// 2000 bytes because it can hold the whole input and both saved documents.
[[noreturn]] void Fail(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "graph file check failed: %s\n%s\n", what, detail.substr(0, 2000).c_str());
    std::abort();
}

void Expect(bool condition, const char* what, const std::string& detail)
{
    if (!condition)
        Fail(what, detail);
}

// Reads everything a port shows, as the inspector would.
void WalkPort(const PortDescriptorAccessor& port, int depth)
{
    Expect(port.IsValid(), "a listed port is not valid", port.GetName());
    // The results of these reads are dropped on purpose: the calls run the accessor code, so that
    // a crash or a sanitizer report shows up here.
    port.GetName();
    port.GetKind();
    port.GetArraySize();
    port.GetTypeItem().GetItemID();
    port.GetType().GetTypeAsString(false);
    port.GetValue().GetStringRepresentation(-1);
    port.GetOwnValue().GetStringRepresentation(-1);
    std::map<int, std::string> definition;
    port.GetEnumDefinition(definition);
    port.TestPortState(true, false, nullptr);
    port.TestPortState(true, true, nullptr);
    bool goOn = true;
    if (port.NeedsOverrideCheck())
        port.CheckOverride(goOn);
    port.HasNodeOverrideValue(true);
    Expect(port.GetNode().IsValid(), "a port has no node", port.GetName());
    // Leaving here also skips the size check below, which needs the sub-ports to have been
    // counted.
    if (depth >= kMaxWalkDepth)
        return;
    std::uint64_t children = 0;
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
        WalkPort(it.Get(), depth + 1);
        ++children;
    }
    // Only kind 4 ties the array size to the number of sub-ports; for other kinds the two may
    // differ.
    if (port.GetKind() == 4)
        Expect(children == port.GetArraySize(), "a dynamic array's size is not its number of sub-ports",
               port.GetName());
}

void WalkNode(const NodeAccessor& node)
{
    Expect(node.IsValid(), "a listed node is not valid", node.GetName());
    node.GetNodeKind();
    node.GetReference().GetName();
    Helpers::IsGetSetDataNode(node);
    // A node reached from a compound must also lead back to one.
    Expect(node.GetParentCompound().IsValid(), "a node has no compound", node.GetName());
    for (PortDescriptorIterator it = node.GetPorts(); !it.IsDone(); it.Next())
        WalkPort(it.Get(), 0);
    for (PortDescriptorIterator it = node.GetAlternatePorts(); !it.IsDone(); it.Next())
        WalkPort(it.Get(), 0);
}

void WalkCompound(const CompoundAccessor& compound)
{
    Expect(compound.IsValid(), "a listed compound is not valid", compound.GetName());
    for (NodeIterator it = compound.GetNodes(); !it.IsDone(); it.Next())
        WalkNode(it.Get());
    for (ConnectionIterator it = compound.GetConnections(); !it.IsDone(); it.Next()) {
        const ConnectionAccessor& connection = it.Get();
        Expect(connection.GetSourcePort().IsValid() && connection.GetTargetPort().IsValid(),
               "a connection end is not valid", compound.GetName());
        connection.GetSourceNode().GetName();
        connection.GetTargetNode().GetName();
    }
    for (CommentIterator it = compound.GetComments(); !it.IsDone(); it.Next())
        it.Get().GetText();
}

void WalkValue(const DataAccessor& value, int depth)
{
    value.GetType();
    value.GetDisplayName();
    value.GetDataType().GetTypeAsString(false);
    value.GetValue().GetStringRepresentation(-1);
    // The caller owns the modifier it gets, so it is deleted at once; without this each walked
    // value that has one would leak it.
    if (IModifier* modifier = value.GetModifier())
        delete modifier;
    if (depth >= kMaxWalkDepth)
        return;
    for (int i = 0; i < value.GetNbMembers(); ++i)
        WalkValue(value.GetMemberAt(i), depth + 1);
}

void WalkLibrary(const ItemLibraryAccessor& library)
{
    library.GetName();
    library.GetPermission();
    for (ItemIterator it = library.GetTOC().GetItems(nullptr); !it.IsDone(); it.Next()) {
        const ItemAccessor& item = it.Get();
        library.GetItemName(item.GetItemID(), true, nullptr);
        // The answer does not matter here; the content is read for items of other types too.
        Helpers::IsValidGraphItemType(item, TorvoType::gCompound);
        item.GetContent();
    }
    const DictionaryAccessor dictionary = GetGlobalBlackboardDictionary(library, false);
    for (DictionaryEntryIterator it = dictionary.GetEntries(); !it.IsDone(); it.Next())
        it.Get().GetName();
}

void WalkGraph(const CGraph& graph)
{
    for (const ItemLibraryAccessor& library : graph.GetLibraries())
        WalkLibrary(library);
    for (const CompoundAccessor& compound : graph.GetCompounds())
        WalkCompound(compound);
    for (const DataAccessor& value : graph.GetValues())
        WalkValue(value, 0);
}

void CheckRefusal(const std::string& error, const std::string& input)
{
    const std::string prefix = std::string(kFileName) + ":";
    // The prefix "fuzz.json:" has 10 characters, so a message needs at least 12: the prefix, one
    // separator and some text. "fuzz.json: " with nothing after it fails.
    Expect(error.compare(0, prefix.size(), prefix) == 0 && error.size() > prefix.size() + 1,
           "a refused file's message does not name the file and the problem", error + "\ninput:\n" + input);
}

// The reader's own parser and Qt's agree on what is JSON: a syntax error
// either finds comes with a line and column, and a document only the reader
// refuses is one that holds a lone surrogate (which Qt turns into U+FFFD).
void CheckSyntaxAgreement(bool loaded, const std::string& error, const std::string& input)
{
    QJsonParseError parseError;
    QJsonDocument::fromJson(QByteArray::fromRawData(input.data(), static_cast<int>(input.size())), &parseError);
    const std::string prefix = std::string(kFileName) + ":";
    const bool positioned = !loaded && error.size() > prefix.size()
        && std::isdigit(static_cast<unsigned char>(error[prefix.size()]));
    if (parseError.error != QJsonParseError::NoError) {
        Expect(positioned, "Qt's parser refuses a document the reader took for JSON",
               error + "\ninput:\n" + input);
    } else {
        Expect(!positioned || error.find("lone surrogate") != std::string::npos,
               "the reader refuses as JSON a document Qt's parser reads", error + "\ninput:\n" + input);
    }
}

void CheckRoundTrip(const CGraph& graph, const std::string& input)
{
    const std::string saved = CGraphFile::ToJson(graph);
    std::string error;
    std::unique_ptr<CGraph> reloaded = CGraphFile::FromJson(saved, kFileName, &error, kMaxItems);
    Expect(reloaded != nullptr, "a saved graph does not load again", error + "\ninput:\n" + input + "\nsaved:\n" + saved);
    const std::string savedAgain = CGraphFile::ToJson(*reloaded);
    Expect(savedAgain == saved, "saving, loading and saving again gives other bytes",
           "input:\n" + input + "\nfirst save:\n" + saved + "\nsecond save:\n" + savedAgain);
    // The loader refuses exactly the graphs whose compact form is over its
    // byte limit, so a graph that loads is never too large to save.
    const std::string compact = CGraphFile::ToJson(graph, true);
    Expect(CGraphFile::CompactSize(graph) == compact.size(), "the counted compact size is not the compact text's",
           "input:\n" + input + "\ncompact:\n" + compact);
    Expect(CGraphFile::FromJson(input, kFileName, &error, kMaxItems, compact.size()) != nullptr,
           "a graph does not load under a byte limit its compact form fits", error + "\ninput:\n" + input);
    Expect(CGraphFile::FromJson(input, kFileName, &error, kMaxItems, compact.size() - 1) == nullptr,
           "a graph loads under a byte limit its compact form is over", "input:\n" + input);
}

} // namespace

void CheckGraphFileInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(input, kFileName, &error, kMaxItems);
    CheckSyntaxAgreement(graph != nullptr, error, input);
    if (!graph) {
        CheckRefusal(error, input);
        return;
    }
    WalkGraph(*graph);
    CheckRoundTrip(*graph, input);
}

} // namespace torvofuzz
