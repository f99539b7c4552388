// GraphStore: the items of one graph, their lookups, construction and notification (internal).
#pragma once

#include "cgraph.h"
#include "graphitem.h"

#include "cassetstore.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace torvo {
namespace datamodel {

class AccessorContext;

class GraphStore : public std::enable_shared_from_this<GraphStore> {
public:
    // The largest number of items one port or value tree may hold.
    static const std::uint64_t kMaxTreeSize = 1000000;
    // The most levels a port or value tree may have (see TypeItem::depth).
    // A file nests two JSON levels per level of a port, so a saved graph
    // stays well within what the file reader parses.
    static const std::uint64_t kMaxTypeDepth = 128;
    // Keys of one enumeration and entries of one library's dictionary: each
    // becomes a choice of a popup, built whole when it opens.
    static const std::uint64_t kMaxChoices = 10000;
    // The longest description of a type or a port, in bytes of UTF-8.
    static const std::size_t kMaxDescriptionLength = 10000;
    // Empty when text may describe a type or port, else the reason it may not.
    static std::string DescriptionProblem(const std::string& text);

    GraphStore();
    ~GraphStore();
    GraphStore(const GraphStore&) = delete;
    GraphStore& operator=(const GraphStore&) = delete;

    // Builds the built-in library and its types (once, right after creation).
    void CreateBuiltins();
    // Tells every observer of every compound OnInvalidateContext, then
    // detaches every item so that accessors and commands see the graph gone.
    void Shutdown();

    const std::vector<std::shared_ptr<LibraryItem>>& Libraries() const { return m_libraries; }
    const std::shared_ptr<LibraryItem>& Builtin() const { return m_libraries.front(); }
    kel4::CAssetStore& Assets() { return m_assets; }

    // Lookups; key and id text in either case.
    std::shared_ptr<TypeItem> FindType(const std::string& keyOrBuiltinName) const;
    std::shared_ptr<GraphItem> FindItem(const std::string& id) const;
    std::shared_ptr<CompoundItem> FindCompound(const std::string& nameOrId) const;
    std::shared_ptr<DataItem> FindValue(const std::string& nameOrId) const;
    std::shared_ptr<LibraryItem> FindLibrary(const std::string& name) const;

    // Construction. Each answers null (false) and sets error on a bad request.
    std::shared_ptr<LibraryItem> AddLibrary(const std::string& name, ItemLibraryAccessor::Permission permission,
                                            std::string* error);
    std::shared_ptr<TypeItem> AddType(const std::shared_ptr<LibraryItem>& library, const TypeDefinition& definition,
                                      std::string* error);
    std::shared_ptr<CompoundItem> AddCompound(const std::shared_ptr<LibraryItem>& library, const std::string& id,
                                              const std::string& name, std::string* error);
    std::shared_ptr<DataItem> AddValue(const std::shared_ptr<LibraryItem>& library, const std::string& id,
                                       const std::string& name, const std::string& typeKey, std::string* error);
    bool AddDictionaryEntry(const std::shared_ptr<LibraryItem>& library, const std::string& name,
                            std::string* error);
    // Makes the library's (empty) dictionary if it has none.
    void EnsureDictionary(const std::shared_ptr<LibraryItem>& library);
    // Whether the library has a dictionary (for the built-in one: any library).
    bool HasDictionary(const std::shared_ptr<LibraryItem>& library) const;

    // Fresh trees with default values.
    static std::shared_ptr<PortItem> BuildPort(std::string name, const std::shared_ptr<TypeItem>& type, bool input);
    static std::shared_ptr<DataItem> BuildData(const std::string& name, const std::shared_ptr<TypeItem>& type);
    static std::string ElementName(std::size_t index);

    // Observers of a compound.
    bool Register(const std::shared_ptr<CompoundItem>& compound, ICompoundNotification* observer);
    static bool Unregister(const std::shared_ptr<CompoundItem>& compound, ICompoundNotification* observer);
    // Calls call on every observer of compound, in registration order, skipping
    // those unregistered meanwhile; the compound accessor is made once.
    static void Notify(const std::shared_ptr<CompoundItem>& compound,
                const std::function<void(ICompoundNotification*, const CompoundAccessor&)>& call);
    // Forgets observer everywhere (its destructor calls this).
    static void ForgetObserver(ICompoundNotification* observer);

    // Ties a new item of the tree to its owner.
    static void Adopt(const std::shared_ptr<GraphItem>& owner, const std::shared_ptr<GraphItem>& child);

private:
    std::shared_ptr<TypeItem> AddBuiltinType(const TypeDefinition& definition);
    // Type keys must be UIDs; compounds and values may carry other unique
    // text (an imported item, for instance), which then cannot be an asset.
    bool CheckNewId(const std::string& id, bool uidOnly, std::string* error) const;
    std::shared_ptr<TypeItem> ResolveTypeRef(const std::string& keyOrName, const char* what,
                                             std::string* error) const;

    std::vector<std::shared_ptr<LibraryItem>> m_libraries;
    std::map<std::string, std::shared_ptr<TypeItem>> m_typesByKey;
    std::map<std::string, std::shared_ptr<TypeItem>> m_builtinsByName;
    std::map<std::string, std::weak_ptr<GraphItem>> m_itemsById;
    // Name lookups; compounds, values and libraries are never renamed or removed.
    std::unordered_map<std::string, std::shared_ptr<LibraryItem>> m_librariesByName;
    std::unordered_map<std::string, std::shared_ptr<CompoundItem>> m_compoundsByName;
    std::unordered_map<std::string, std::shared_ptr<DataItem>> m_valuesByName;
    kel4::CAssetStore m_assets;
    bool m_makingBuiltins = false;
};

// Accessor contexts and their items.
std::shared_ptr<AccessorContext> MakeContext(const std::shared_ptr<GraphItem>& item);
// The context's item while it is alive, else null.
std::shared_ptr<GraphItem> LiveItem(const std::shared_ptr<AccessorContext>& context);
// The context's item while it is alive and of kind, else null.
template <class T>
std::shared_ptr<T> LiveItemOfKind(const std::shared_ptr<AccessorContext>& context, ItemKind kind)
{
    std::shared_ptr<GraphItem> item = LiveItem(context);
    if (!item || item->kind != kind)
        return nullptr;
    return std::static_pointer_cast<T>(std::move(item));
}
// An accessor of type A on a new context over item (empty for null).
template <class A>
A MakeAccessor(const std::shared_ptr<GraphItem>& item)
{
    if (!item)
        return A();
    return A(BaseAccessor(MakeContext(item)));
}
// An iterator over new accessors of type A on items.
template <class A, class T>
TAccessorIterator<A> MakeIterator(const std::vector<std::shared_ptr<T>>& items)
{
    std::vector<A> accessors;
    accessors.reserve(items.size());
    for (const auto& item : items)
        accessors.push_back(MakeAccessor<A>(item));
    return TAccessorIterator<A>(std::move(accessors));
}
// The store that holds a live item, or null.
GraphStore* StoreOf(const std::shared_ptr<const GraphItem>& item);

// Upper-case copy of a UID text (other text unchanged).
std::string UpperUid(const std::string& text);
bool IsUidText(const std::string& text);

} // namespace datamodel
} // namespace torvo
