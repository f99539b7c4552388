// CGraph: the graph object, its lookups and its construction API.
#include "cgraph.h"

#include "accessorcontext.h"
#include "graphstore.h"

namespace torvo {
namespace datamodel {

// Puts an accessor-based front on a GraphStore. Lookups and additions pass their arguments to the
// store and wrap the item it answers in an accessor; additions to a library first turn the library
// accessor back into its item. Accessors refer to items weakly, so holding one does not keep graph
// content alive. The constructor creates the store and then its built-ins, and the destructor
// shuts the store down before releasing it.
const char* const BuiltinTypes::gBool = "DEA427F9-9A87-461F-957F-D59BF41DA64F";
const char* const BuiltinTypes::gText = "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7";
const char* const BuiltinTypes::gAssetRef = "4AC5DAF5-9C58-4E53-8EF3-DCF92F22ABF5";

namespace {

// Resolves the accessor's context to the store's own item, asking for the ItemLibrary kind. The
// Add methods pass the result on untested, so the store has to cope with a library that did not
// resolve.
std::shared_ptr<LibraryItem> LibraryItemOf(const ItemLibraryAccessor& library)
{
    return LiveItemOfKind<LibraryItem>(library.GetContext(), ItemKind::ItemLibrary);
}

} // namespace

CGraph::CGraph()
    : m_store(std::make_shared<GraphStore>())
{
    m_store->CreateBuiltins();
}

CGraph::~CGraph()
{
    // Called explicitly because m_store is a shared pointer: if something else still held the
    // store, the reset below would not destroy it.
    m_store->Shutdown();
    m_store.reset();
}

ItemLibraryAccessor CGraph::GetBuiltinLibrary() const
{
    return MakeAccessor<ItemLibraryAccessor>(m_store->Builtin());
}

std::vector<ItemLibraryAccessor> CGraph::GetLibraries() const
{
    std::vector<ItemLibraryAccessor> libraries;
    for (const auto& library : m_store->Libraries())
        libraries.push_back(MakeAccessor<ItemLibraryAccessor>(library));
    return libraries;
}

TypeAccessor CGraph::FindType(const std::string& key) const
{
    return MakeAccessor<TypeAccessor>(m_store->FindType(key));
}

ItemAccessor CGraph::FindItem(const ItemID& id) const
{
    // The store looks items up by text, so the ItemID is reduced to its text here, as in
    // AddCompound and AddValue.
    return MakeAccessor<ItemAccessor>(m_store->FindItem(id.GetText()));
}

CompoundAccessor CGraph::FindCompound(const std::string& nameOrId) const
{
    return MakeAccessor<CompoundAccessor>(m_store->FindCompound(nameOrId));
}

DataAccessor CGraph::FindValue(const std::string& nameOrId) const
{
    return MakeAccessor<DataAccessor>(m_store->FindValue(nameOrId));
}

std::vector<CompoundAccessor> CGraph::GetCompounds() const
{
    std::vector<CompoundAccessor> compounds;
    // Library order comes first, then the order inside each library. The vector is a snapshot, so
    // compounds added later do not appear in it.
    for (const auto& library : m_store->Libraries()) {
        for (const auto& compound : library->compounds)
            compounds.push_back(MakeAccessor<CompoundAccessor>(compound));
    }
    return compounds;
}

std::vector<DataAccessor> CGraph::GetValues() const
{
    std::vector<DataAccessor> values;
    for (const auto& library : m_store->Libraries()) {
        for (const auto& value : library->values)
            values.push_back(MakeAccessor<DataAccessor>(value));
    }
    return values;
}

kel4::CAssetStore& CGraph::GetAssetStore() const
{
    // The caller may modify the assets even through a const CGraph, since const does not reach
    // through the m_store pointer.
    return m_store->Assets();
}

ItemLibraryAccessor CGraph::AddLibrary(const std::string& name, ItemLibraryAccessor::Permission permission,
                                       std::string* error)
{
    return MakeAccessor<ItemLibraryAccessor>(m_store->AddLibrary(name, permission, error));
}

TypeAccessor CGraph::AddType(const ItemLibraryAccessor& library, const TypeDefinition& definition,
                             std::string* error)
{
    return MakeAccessor<TypeAccessor>(m_store->AddType(LibraryItemOf(library), definition, error));
}

CompoundAccessor CGraph::AddCompound(const ItemLibraryAccessor& library, const ItemID& id, const std::string& name,
                                     std::string* error)
{
    return MakeAccessor<CompoundAccessor>(m_store->AddCompound(LibraryItemOf(library), id.GetText(), name, error));
}

DataAccessor CGraph::AddValue(const ItemLibraryAccessor& library, const ItemID& id, const std::string& name,
                              const std::string& typeKey, std::string* error)
{
    return MakeAccessor<DataAccessor>(
        m_store->AddValue(LibraryItemOf(library), id.GetText(), name, typeKey, error));
}

bool CGraph::AddDictionaryEntry(const ItemLibraryAccessor& library, const std::string& name, std::string* error)
{
    // An entry yields no accessor, so the outcome is reported by the bool and error.
    return m_store->AddDictionaryEntry(LibraryItemOf(library), name, error);
}

} // namespace datamodel
} // namespace torvo
