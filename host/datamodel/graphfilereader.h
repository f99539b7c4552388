// GraphFileReader: builds a fresh graph from a JSON graph document, or says why not (internal).
#pragma once

#include "cgraph.h"
#include "graphitem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kel4 {
class DbObjectId;
}

namespace torvo {
namespace datamodel {

class GraphFileReader {
public:
    GraphFileReader(std::string fileName, std::uint64_t maxItems);
    // The graph, or null with error "<file>:<line>:<column>: <problem>" or
    // "<file>: <item path>: <problem>". Nothing of a refused file is kept.
    std::unique_ptr<CGraph> Read(const std::string& bytes, std::string* error);

private:
    struct PendingLibrary {
        std::shared_ptr<LibraryItem> library;
        QJsonObject json;
        std::string path;
    };
    struct PendingCompound {
        std::shared_ptr<CompoundItem> compound;
        QJsonObject json;
        std::string path;
    };

    bool Fail(const std::string& path, const std::string& problem);
    bool CheckFields(const QJsonObject& json, const std::string& path, std::initializer_list<const char*> allowed);
    bool RequireString(const QJsonObject& json, const char* key, const std::string& path, std::string& value);
    bool OptionalString(const QJsonObject& json, const char* key, const std::string& path, std::string& value);
    bool OptionalArray(const QJsonObject& json, const char* key, const std::string& path, QJsonArray& value);
    // The optional "description" of a type or top-level port, within its limit.
    bool ReadDescription(const QJsonObject& json, const std::string& path, std::string& value);
    bool ObjectAt(const QJsonArray& array, int index, const std::string& path, QJsonObject& value);
    static std::string Step(const std::string& path, const char* member, const std::string& name);
    static std::string NameOrIndex(const QJsonObject& json, int index);
    // Counts items the file makes; refuses files that make too many.
    bool CountItems(std::uint64_t count, const std::string& path);
    // An array given in the file replaces the default elements it was built
    // with; those leave the count, so a saved graph counts as it did on load.
    void UncountDefaultElements(const TypeItem& arrayType);

    bool ReadRoot(const QJsonObject& root);
    bool ReadLibrary(const QJsonObject& json, const std::string& path);
    bool ReadType(const std::shared_ptr<LibraryItem>& library, const QJsonObject& json, const std::string& path);
    bool ReadCompoundHeader(const std::shared_ptr<LibraryItem>& library, const QJsonObject& json,
                            const std::string& path);
    bool ReadValuesAndDictionary(const PendingLibrary& pending);
    bool ReadCompoundBody(const PendingCompound& pending);
    bool ReadNode(const std::shared_ptr<CompoundItem>& compound, const QJsonObject& json, const std::string& path);
    bool ReadPortList(const std::shared_ptr<NodeItem>& node, const QJsonArray& ports, bool alternate,
                      const std::string& path);
    bool ReadPortBody(const std::shared_ptr<PortItem>& port, const QJsonObject& json, const std::string& path);
    bool ReadPortChildren(const std::shared_ptr<PortItem>& port, const QJsonArray& children,
                          const std::string& path);
    // The UID text of an asset reference as its identifier; hasBytes says the
    // reference has its byte array to fill. Counts the 16 bytes it will make.
    bool ReadAssetUid(const QJsonValue& json, bool hasBytes, const std::string& path, kel4::DbObjectId& id);
    // Refuses a dynamic array of more than the largest array size.
    bool CheckArraySize(qsizetype size, const std::string& path);
    // The elements of a dynamic array value: a JSON array within that size.
    bool ArrayElements(const QJsonValue& json, const std::string& path, QJsonArray& elements);
    bool ReadPortTree(const std::shared_ptr<PortItem>& port, const QJsonValue& json, const std::string& path);
    bool ReadDataTree(const std::shared_ptr<DataItem>& data, const QJsonValue& json, const std::string& path);
    bool ReadConnection(const std::shared_ptr<CompoundItem>& compound, const QJsonObject& json,
                        const std::string& path);
    bool ReadAssets(const QJsonArray& assets);
    // The name indexes of the compound being read, made as they are needed.
    void ForgetCompoundIndexes();
    // The top-level ports of a node, or the sub-ports of a port, by name.
    const std::unordered_map<std::string, std::shared_ptr<PortItem>>& PortsOf(const GraphItem& owner);
    std::shared_ptr<PortItem> ResolvePortEnd(const QJsonValue& json,
                                             const std::string& path);

    std::string m_fileName;
    std::string m_error;
    std::unique_ptr<CGraph> m_graph;
    std::vector<PendingLibrary> m_libraries;
    std::vector<PendingCompound> m_compounds;
    std::uint64_t m_maxItems;
    std::uint64_t m_itemCount = 0;
    // Of the compound being read (names of one node's ports while it is read).
    std::unordered_map<std::string, std::shared_ptr<NodeItem>> m_nodesByName;
    std::unordered_map<const GraphItem*, std::unordered_map<std::string, std::shared_ptr<PortItem>>> m_portsByOwner;
    std::unordered_set<const PortItem*> m_connectedTargets;
    std::unordered_set<std::string> m_portNames;
};

} // namespace datamodel
} // namespace torvo
