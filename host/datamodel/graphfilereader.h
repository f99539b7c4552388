// GraphFileReader: builds a fresh graph from a JSON graph document, or says why not (internal).
#pragma once

#include "cgraph.h"
#include "graphitem.h"

#include "graphjsonnode.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kel4 {
class DbObjectId;
}

namespace torvo {
namespace datamodel {

class GraphJsonDocument;

class GraphFileReader {
public:
    GraphFileReader(std::string fileName, std::uint64_t maxItems);
    // The graph, or null with error "<file>:<line>:<column>: <problem>" or
    // "<file>: <item path>: <problem>". Nothing of a refused file is kept.
    std::unique_ptr<CGraph> Read(const std::string& bytes, std::string* error);
    // The same from the first size bytes of an open regular file, read in
    // blocks and never held whole. Where that cannot say exactly what is
    // wrong (a syntax fault, a document that is strict JSON only in Qt's
    // reading) or the file changed meanwhile, answers null with readWhole
    // set: the caller reads the bytes and calls Read.
    std::unique_ptr<CGraph> ReadFile(int fd, std::size_t size, std::string* error, bool& readWhole);

private:
    struct PendingLibrary {
        std::shared_ptr<LibraryItem> library;
        GraphJsonNode json;
        std::string path;
    };
    struct PendingCompound {
        std::shared_ptr<CompoundItem> compound;
        GraphJsonNode json;
        std::string path;
    };

    void Reset();
    bool ReadParsed(GraphJsonDocument& document);
    // Forgets the indexes; the graph on success, else null with error set.
    std::unique_ptr<CGraph> Finish(bool ok, std::string* error);
    bool Fail(const std::string& path, const std::string& problem);
    // "<file>:<line>:<column>: <problem>" for a fault at a byte offset.
    void SetPositionError(const std::string& bytes, std::size_t offset, const std::string& problem);
    // The syntax error Qt's JSON parser finds in bytes, if it finds one.
    bool SyntaxError(const std::string& bytes);
    bool CheckFields(const GraphJsonNode& json, const std::string& path, std::initializer_list<const char*> allowed);
    bool RequireString(const GraphJsonNode& json, const char* key, const std::string& path, std::string& value);
    bool OptionalString(const GraphJsonNode& json, const char* key, const std::string& path, std::string& value);
    bool OptionalArray(const GraphJsonNode& json, const char* key, const std::string& path, GraphJsonNode& value);
    // The optional "description" of a type or top-level port, within its limit.
    bool ReadDescription(const GraphJsonNode& json, const std::string& path, std::string& value);
    bool ObjectAt(const GraphJsonNode& array, std::size_t index, const std::string& path, GraphJsonNode& value);
    static std::string Step(const std::string& path, const char* member, const std::string& name);
    // Step(path, member, NameOrIndex(json, index)) into a buffer that keeps its memory.
    static void StepInto(std::string& buffer, const std::string& path, const char* member, const GraphJsonNode& json,
                         std::size_t index);
    static std::string NameOrIndex(const GraphJsonNode& json, std::size_t index);
    // Counts items the file makes; refuses files that make too many.
    bool CountItems(std::uint64_t count, const std::string& path);
    // An array given in the file replaces the default elements it was built
    // with; those leave the count, so a saved graph counts as it did on load.
    void UncountDefaultElements(const TypeItem& arrayType);

    bool ReadRoot(const GraphJsonNode& root);
    bool ReadLibrary(const GraphJsonNode& json, const std::string& path);
    bool ReadType(const std::shared_ptr<LibraryItem>& library, const GraphJsonNode& json, const std::string& path);
    bool ReadCompoundHeader(const std::shared_ptr<LibraryItem>& library, const GraphJsonNode& json,
                            const std::string& path);
    bool ReadValuesAndDictionary(const PendingLibrary& pending);
    bool ReadCompoundBody(const PendingCompound& pending);
    bool ReadNode(const std::shared_ptr<CompoundItem>& compound, const GraphJsonNode& json, const std::string& path);
    bool ReadPortList(const std::shared_ptr<NodeItem>& node, const GraphJsonNode& ports, bool alternate,
                      const std::string& path);
    bool ReadPortBody(const std::shared_ptr<PortItem>& port, const GraphJsonNode& json, const std::string& path);
    bool ReadPortChildren(const std::shared_ptr<PortItem>& port, const GraphJsonNode& children,
                          const std::string& path);
    // The UID text of an asset reference as its identifier; hasBytes says the
    // reference has its byte array to fill. Counts the 16 bytes it will make.
    bool ReadAssetUid(const GraphJsonNode& json, bool hasBytes, const std::string& path, kel4::DbObjectId& id);
    // Refuses a dynamic array of more than the largest array size.
    bool CheckArraySize(std::size_t size, const std::string& path);
    // The elements of a dynamic array value: a JSON array within that size.
    bool ArrayElements(const GraphJsonNode& json, const std::string& path, GraphJsonNode& elements);
    bool ReadPortTree(const std::shared_ptr<PortItem>& port, const GraphJsonNode& json, const std::string& path);
    bool ReadDataTree(const std::shared_ptr<DataItem>& data, const GraphJsonNode& json, const std::string& path);
    bool ReadConnection(const std::shared_ptr<CompoundItem>& compound, const GraphJsonNode& json,
                        const std::string& path);
    bool ReadAssets(const GraphJsonNode& assets);
    // The name indexes of the compound being read, made as they are needed.
    void ForgetCompoundIndexes();
    // The top-level ports of a node, or the sub-ports of a port, by name.
    const std::unordered_map<std::string, std::shared_ptr<PortItem>>& PortsOf(const GraphItem& owner);
    std::shared_ptr<PortItem> ResolvePortEnd(const GraphJsonNode& json,
                                             const std::string& path);

    std::string m_fileName;
    std::string m_error;
    std::unique_ptr<CGraph> m_graph;
    GraphJsonDocument* m_document = nullptr; // while a parsed document is read
    std::vector<PendingLibrary> m_libraries;
    std::vector<PendingCompound> m_compounds;
    std::uint64_t m_maxItems;
    std::uint64_t m_itemCount = 0;
    // Of the compound being read (names of one node's ports while it is read).
    // Keys are views of the names of the items themselves, which the graph keeps.
    std::unordered_map<std::string_view, NodeItem*> m_nodesByName;
    std::unordered_map<const GraphItem*, std::unordered_map<std::string, std::shared_ptr<PortItem>>> m_portsByOwner;
    std::unordered_set<const PortItem*> m_connectedTargets;
    std::unordered_set<std::string_view> m_portNames;
    // Item paths of the node and the port being read, their buffers reused.
    std::string m_nodePath;
    std::string m_portPath;
};

} // namespace datamodel
} // namespace torvo
