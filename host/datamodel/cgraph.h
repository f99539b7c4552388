// The in-memory graph store: item libraries, types, compounds, values, assets.
#pragma once

#include "torvodatamodel.h"
#include "torvo_datamodel_export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kel4 {
class CAssetStore;
}

namespace torvo {
namespace datamodel {

class GraphStore; // internal

// Built-in type keys. Each built-in can also be found by its name ("bool",
// "text", "int8", ..., "double", "vector3", "byteArray", "objectId",
// "assetReference"); docs/graph-format.md lists every key.
struct TORVO_DATAMODEL_EXPORT BuiltinTypes {
    static const char* const gBool;       // "DEA427F9-9A87-461F-957F-D59BF41DA64F"
    static const char* const gText;       // "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7"
    static const char* const gAssetRef;   // "4AC5DAF5-9C58-4E53-8EF3-DCF92F22ABF5"
    // Further built-ins (declared in cgraph.cpp with their keys): int8, uint8,
    // int16, int32, uint16, uint32, int64, uint64, float, double, vector3
    // (kind 3 of three floats), the object id (kind 2, first member the byte
    // array) and the byte array (kind 4 of uint8).
};

// What a type is made of, for AddType. Type references (alias, members,
// element) name built-in types or types added before (key or built-in name).
// An alias takes kind and value type from the type it names (kind and
// valueType here are ignored); an enumeration is of kind 1 and value type
// int32 (valueType 0 or int32), with at least one named entry. A value of
// the type holds at most GraphStore's kMaxTreeSize items (1,000,000) and
// nests at most kMaxTypeDepth levels (128: a leaf is one level, a structure
// or dynamic array one more than its deepest member or element).
struct TORVO_DATAMODEL_EXPORT TypeDefinition {
    std::string key;  // UID text, stored upper-case
    std::string name;
    int kind = 1;
    int contentType = 0;          // 0 plain, 1 enumeration, 2 alias
    int valueType = 0;            // CSimpleValue type of a simple type
    std::string aliasedTypeKey;   // content type 2
    std::map<int, std::string> enumDefinition; // content type 1
    std::vector<std::pair<std::string, std::string>> members; // (name, type key): kinds 2, 3
    std::string elementTypeKey;   // kind 4
    std::uint64_t defaultSize = 0; // kind 4: the elements a new value starts with
    CSimpleValue defaultValue;    // simple types; invalid = the value type's zero
    std::string description;      // what the type is for; at most kMaxDescriptionLength bytes
};

class TORVO_DATAMODEL_EXPORT CGraph {
public:
    // A graph with the built-in library ("Core") and its types.
    CGraph();
    // Tells every observer OnInvalidateContext, then frees the graph; every
    // accessor on it becomes invalid.
    ~CGraph();

    ItemLibraryAccessor GetBuiltinLibrary() const;
    std::vector<ItemLibraryAccessor> GetLibraries() const; // built-in first, then in order added
    TypeAccessor FindType(const std::string& key) const; // key (either case) or built-in name
    ItemAccessor FindItem(const ItemID& id) const;
    CompoundAccessor FindCompound(const std::string& nameOrId) const;
    DataAccessor FindValue(const std::string& nameOrId) const;
    std::vector<CompoundAccessor> GetCompounds() const; // all libraries, in order
    std::vector<DataAccessor> GetValues() const;

    // The assets that hold compounds stored as value assets (keyed by the
    // compound's item ID).
    kel4::CAssetStore& GetAssetStore() const;

    // Construction, not undoable (loaders, fixtures, benchmarks). On a bad
    // request an empty accessor is answered and error (when not null)
    // receives why. Library, compound and value names are unique in the
    // graph; type keys and compound and value ids are UIDs (either case,
    // stored upper-case), unique in the graph. The built-in library takes
    // no additions. Nodes, ports and connections are added with a
    // CompoundModifierAccessor and a null manager.
    ItemLibraryAccessor AddLibrary(const std::string& name, ItemLibraryAccessor::Permission permission,
                                   std::string* error);
    TypeAccessor AddType(const ItemLibraryAccessor& library, const TypeDefinition& definition, std::string* error);
    CompoundAccessor AddCompound(const ItemLibraryAccessor& library, const ItemID& id, const std::string& name,
                                 std::string* error);
    DataAccessor AddValue(const ItemLibraryAccessor& library, const ItemID& id, const std::string& name,
                          const std::string& typeKey, std::string* error);
    // Appends an entry (names may repeat) to the library's dictionary, made when missing.
    bool AddDictionaryEntry(const ItemLibraryAccessor& library, const std::string& name, std::string* error);

    GraphStore& GetStore() const { return *m_store; }

    CGraph(const CGraph&) = delete;
    CGraph& operator=(const CGraph&) = delete;

private:
    std::shared_ptr<GraphStore> m_store;
};

} // namespace datamodel
} // namespace torvo
