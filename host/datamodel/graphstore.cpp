// GraphStore: built-in types, lookups, construction with checks, observers.
#include "graphstore.h"

#include "accessorcontext.h"
#include "cgraph.h"

#include "dbobjectid.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace torvo {
namespace datamodel {

namespace {

// One row of the table below. CreateBuiltins copies each row into a TypeDefinition of kind 1, and
// valueType is one of the CSimpleValue codes.
struct BuiltinType {
    const char* name;
    const char* key;
    int valueType;
};

// These types have to exist before the composite built-ins, whose member and element types are
// looked up by the names given here: vector3 needs "float" and byteArray needs "uint8". The key is
// the identity of a type, so a graph that refers to one by key stops resolving if that key is
// changed.
const BuiltinType kSimpleBuiltins[] = {
    {"bool", "DEA427F9-9A87-461F-957F-D59BF41DA64F", CSimpleValue::eBool},
    {"text", "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7", CSimpleValue::eString},
    {"int8", "2B992CC0-B33B-4084-A5B9-FBB1358DA766", CSimpleValue::eInt8},
    {"uint8", "C126EAB5-EC00-4AF1-9BCD-55814B9F4194", CSimpleValue::eUInt8},
    {"int16", "9D8A5ED9-B742-4E43-8CBD-EE288C93D641", CSimpleValue::eInt16},
    {"int32", "0F21C510-DC9E-4801-AF2E-1D58B6D271AF", CSimpleValue::eInt32},
    {"uint16", "E56BA230-A310-476B-AD21-E5AD26DF4F2C", CSimpleValue::eUInt16},
    {"uint32", "7BA0A702-E136-4123-B377-485485F0DE61", CSimpleValue::eUInt32},
    {"int64", "4C1366EC-18D0-4524-A4D0-951F559E572E", CSimpleValue::eInt64},
    {"uint64", "497BBD42-6DB9-4EDF-BC27-DAD46224B78D", CSimpleValue::eUInt64},
    {"float", "4C491A60-2307-4124-A139-FD2A5C363891", CSimpleValue::eFloat},
    {"double", "0CE6BE15-D82D-47CE-9642-4FFE1B2EEE18", CSimpleValue::eDouble},
};

const char* const kVector3Key = "A25A2D00-E093-4A0F-897C-2AF5969020DA";
const char* const kByteArrayKey = "F78D7AE7-0844-40C2-9321-FA61296A298E";
const char* const kObjectIdKey = "68F6A303-136A-49A4-B617-639629F3D546";

// Observer -> the compounds it is registered with. GUI thread only; never
// freed, so that observers destroyed during exit still find it.
using ObserverRegistry = std::map<ICompoundNotification*, std::vector<std::weak_ptr<CompoundItem>>>;

ObserverRegistry& Registry()
{
    static ObserverRegistry* registry = new ObserverRegistry;
    return *registry;
}

// The registry's half of an unregistration; the caller takes the observer out of
// compound->observers itself. Entries whose compound is already gone are swept out in the same
// pass, and an observer left without compounds loses its map entry, so the registry does not grow
// with dead observers.
void ForgetRegistration(ICompoundNotification* observer, const CompoundItem* compound)
{
    ObserverRegistry& registry = Registry();
    auto it = registry.find(observer);
    if (it == registry.end())
        return;
    auto& compounds = it->second;
    compounds.erase(std::remove_if(compounds.begin(), compounds.end(),
                                   [compound](const std::weak_ptr<CompoundItem>& weak) {
                                       std::shared_ptr<CompoundItem> locked = weak.lock();
                                       return !locked || locked.get() == compound;
                                   }),
                    compounds.end());
    if (compounds.empty())
        registry.erase(it);
}

// Callers may pass a null error when they need no text. The Add and Check methods write here just
// before they fail, so after a success the caller's string still holds whatever it held before.
void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// The value a leaf starts with when its type declares no default. The integer types have no case
// of their own: they go through the text form "0", which is read as the requested type, so the
// result still carries the exact type (uint8 rather than int32, for instance).
CSimpleValue ZeroValue(int valueType)
{
    CSimpleValue value;
    switch (valueType) {
    case CSimpleValue::eBool:
        value.SetBoolValue(false);
        break;
    case CSimpleValue::eString:
        value.SetStringValue(std::string());
        break;
    case CSimpleValue::eFloat:
        value.SetFloatValue(0.0f);
        break;
    case CSimpleValue::eDouble:
        value.SetDoubleValue(0.0);
        break;
    default:
        value.SetFromStringRepresentation("0", valueType);
        break;
    }
    return value;
}

// Adds two tree sizes for comparison with kMaxTreeSize. An operand already above the limit gives
// limit + 1 instead of a sum, so a total that has gone over stays over and cannot wrap round to a
// small number, however many terms follow. A result above the limit means "too large" and is not
// an exact count.
std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > GraphStore::kMaxTreeSize || b > GraphStore::kMaxTreeSize ? GraphStore::kMaxTreeSize + 1 : a + b;
}

} // namespace

// --- GraphItem and friends -------------------------------------------------

GraphItem::~GraphItem() = default;

// An item is alive when neither it nor an owner above it is marked removed and the chain ends in a
// library that still has a store. Marking one item therefore kills everything below it, and
// Shutdown kills a whole library by clearing its store pointer. An item with no owner that is not
// a library counts as dead.
bool GraphItem::IsAlive() const
{
    // Every check of an accessor walks this chain: it reads the owners'
    // reference counts instead of taking a reference to each.
    const GraphItem* current = this;
    while (true) {
        if (current->removed)
            return false;
        if (current->kind == ItemKind::ItemLibrary)
            return static_cast<const LibraryItem*>(current)->store != nullptr;
        current = current->Owner();
        if (!current)
            return false;
    }
}

namespace {

// Moves the references type holds to other types into pending.
void TakeTypeReferences(TypeItem& type, std::vector<std::shared_ptr<TypeItem>>& pending)
{
    if (type.alias)
        pending.push_back(std::move(type.alias));
    if (type.element)
        pending.push_back(std::move(type.element));
    for (auto& member : type.members) {
        if (member.second)
            pending.push_back(std::move(member.second));
    }
}

} // namespace

// The depth limit in AddType does not bound a chain of aliases, since an alias adds no depth, so
// nested destructors could go as deep as the chain is long. With A an alias of B and B of C,
// destroying A moves B into pending; B is popped, its reference to C is moved to pending, and B
// then dies holding nothing.
TypeItem::~TypeItem()
{
    // A type whose last reference is here gives up its own references before
    // it goes, so no destructor runs inside another.
    std::vector<std::shared_ptr<TypeItem>> pending;
    TakeTypeReferences(*this, pending);
    while (!pending.empty()) {
        std::shared_ptr<TypeItem> type = std::move(pending.back());
        pending.pop_back();
        // A count of 1 means the local pointer is the last owner, so the type dies at the end of
        // this pass and its references can be taken. A type still used elsewhere must keep them,
        // or a living type would lose its members.
        if (type.use_count() == 1)
            TakeTypeReferences(*type, pending);
    }
}

// Follows aliases to the type that defines the layout; a type that is no alias answers itself.
// AddType stores the end of the chain in aliasTarget, so the walk below serves aliases where that
// is not set. The result is a plain pointer, kept valid by the alias references that lead to it.
const TypeItem* TypeItem::Resolved() const
{
    if (contentType != 2 || !alias)
        return this;
    if (aliasTarget)
        return aliasTarget;
    const TypeItem* type = this;
    while (type->contentType == 2 && type->alias)
        type = type->alias.get();
    return type;
}

// A leaf holds a single value and has no children. Structures and arrays get value type 0 in
// AddType, so a structure without members is still no leaf: it builds as an item with an empty
// child list.
bool TypeItem::IsLeaf() const
{
    const TypeItem* type = Resolved();
    return type->valueType != 0 && type->members.empty() && type->typeKind != 4;
}

// The default is taken from the resolved type, because AddType refuses a default on an alias. An
// alias of a type with default 5 therefore starts at 5 too.
CSimpleValue TypeItem::DefaultLeafValue() const
{
    const TypeItem* type = Resolved();
    if (type->defaultValue.IsValid())
        return type->defaultValue;
    return ZeroValue(type->valueType);
}

// Null for a port that sits directly on its node, and for a port whose owner no longer exists.
std::shared_ptr<PortItem> PortItem::ParentPort() const
{
    std::shared_ptr<GraphItem> owner = parent.lock();
    if (!owner || owner->kind != ItemKind::Port)
        return nullptr;
    return std::static_pointer_cast<PortItem>(owner);
}

// Climbs through enclosing ports, so a nested member such as an array element finds the same node
// as the outermost port. Null when the chain breaks or ends in something other than a node.
std::shared_ptr<NodeItem> PortItem::Node() const
{
    std::shared_ptr<GraphItem> owner = parent.lock();
    while (owner && owner->kind == ItemKind::Port)
        owner = owner->parent.lock();
    if (!owner || owner->kind != ItemKind::Node)
        return nullptr;
    return std::static_pointer_cast<NodeItem>(owner);
}

std::shared_ptr<CompoundItem> NodeItem::Compound() const
{
    std::shared_ptr<GraphItem> owner = parent.lock();
    if (!owner || owner->kind != ItemKind::Compound)
        return nullptr;
    return std::static_pointer_cast<CompoundItem>(owner);
}

std::shared_ptr<LibraryItem> CompoundItem::Library() const
{
    std::shared_ptr<GraphItem> owner = parent.lock();
    if (!owner || owner->kind != ItemKind::ItemLibrary)
        return nullptr;
    return std::static_pointer_cast<LibraryItem>(owner);
}

// Takes and returns shared references, unlike IsAlive, so the library found stays in memory while
// the caller uses it. It does not look at the removed marks: an item marked removed but still
// linked to its owner finds its library.
std::shared_ptr<LibraryItem> LibraryOf(const std::shared_ptr<const GraphItem>& item)
{
    std::shared_ptr<const GraphItem> current = item;
    while (current && current->kind != ItemKind::ItemLibrary)
        current = current->parent.lock();
    if (!current)
        return nullptr;
    return std::const_pointer_cast<LibraryItem>(std::static_pointer_cast<const LibraryItem>(current));
}

// Null both for an item outside a library and for one whose store has shut down, since Shutdown
// clears library->store. Callers have to test the result.
GraphStore* StoreOf(const std::shared_ptr<const GraphItem>& item)
{
    std::shared_ptr<LibraryItem> library = LibraryOf(item);
    return library ? library->store : nullptr;
}

std::shared_ptr<AccessorContext> MakeContext(const std::shared_ptr<GraphItem>& item)
{
    return std::make_shared<AccessorContext>(item);
}

// The way from an accessor's context back to its item. The context holds the item weakly, so the
// lock fails once the item is freed; an item kept in memory by some other reference can still be
// removed or cut off from its store, which is why IsAlive is asked as well. The returned reference
// keeps the item in memory but does not keep it alive in that sense.
std::shared_ptr<GraphItem> LiveItem(const std::shared_ptr<AccessorContext>& context)
{
    if (!context)
        return nullptr;
    std::shared_ptr<GraphItem> item = context->item.lock();
    if (!item || !item->IsAlive())
        return nullptr;
    return item;
}

bool IsUidText(const std::string& text)
{
    return kel4::DbObjectId::IsUID(text);
}

// An item id that is not a UID: 1 to 128 printable ASCII characters, no
// spaces and no "/" (ids appear in item paths).
bool IsPlainItemId(const std::string& text)
{
    if (text.empty() || text.size() > 128)
        return false;
    for (char c : text) {
        // Works whether char is signed or not: a byte of 0x80 or more is negative in the first
        // case and caught by the test against the space, and above '~' in the second.
        if (c <= ' ' || c > '~' || c == '/')
            return false;
    }
    return true;
}

// The canonical form of an id, under which the indexes store it. Only UIDs are changed, so two
// spellings of one UID are the same id, while plain ids stay case-sensitive: "node-a" and "Node-A"
// are two items.
std::string UpperUid(const std::string& text)
{
    if (!IsUidText(text))
        return text;
    std::string upper = text;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

namespace {

// Whether UpperUid would change the text: a UID with a lower-case digit.
bool IsLowerCaseUid(const std::string& text)
{
    if (!IsUidText(text))
        return false;
    for (char c : text) {
        if (c >= 'a' && c <= 'f')
            return true;
    }
    return false;
}

} // namespace

// --- GraphStore --------------------------------------------------------------

const std::uint64_t GraphStore::kMaxTreeSize;
// The values are set in the class; these definitions give the constants storage, which the linker
// needs as soon as one of them is bound to a reference, as std::min and std::max do.
const std::uint64_t GraphStore::kMaxTypeDepth;
const std::uint64_t GraphStore::kMaxChoices;

GraphStore::GraphStore() = default;

GraphStore::~GraphStore()
{
    Shutdown();
}

// Sets both links from a child to its owner: the weak parent, which can be locked, and the plain
// owner pointer. They have to change together, as some walks use one and some the other. The child
// is not put into the owner's list; each caller does that itself, and that list is what keeps the
// child in memory.
void GraphStore::Adopt(const std::shared_ptr<GraphItem>& owner, const std::shared_ptr<GraphItem>& child)
{
    child->parent = owner;
    child->owner = owner.get();
}

// Enters the type under its name as well as its key. Types added through AddType alone are not in
// this index, so FindType finds them by key and not by name.
std::shared_ptr<TypeItem> GraphStore::AddBuiltinType(const TypeDefinition& definition)
{
    std::string error;
    std::shared_ptr<TypeItem> type = AddType(Builtin(), definition, &error);
    if (type)
        m_builtinsByName[type->name] = type;
    return type;
}

// Has to run on an empty store, before the first AddLibrary: with a library present it returns at
// once, which also makes a second call harmless. The built-in library is put together by hand
// because AddLibrary neither marks a library as built-in nor gives it a dictionary.
void GraphStore::CreateBuiltins()
{
    if (!m_libraries.empty())
        return;
    auto library = std::make_shared<LibraryItem>();
    library->store = this;
    library->builtin = true;
    library->name = "Core";
    library->permission = ItemLibraryAccessor::eReadOnly;
    library->toc = std::make_shared<TocItem>();
    Adopt(library, library->toc);
    // The built-in dictionary is a view of every library's dictionary.
    library->dictionary = std::make_shared<DictionaryItem>();
    Adopt(library, library->dictionary);
    m_libraries.push_back(library);
    m_librariesByName[library->name] = library;

    // Lets AddType accept the built-in library while the types below are added. It is cleared at
    // the end, after which CheckLibrary refuses that library as a target.
    m_makingBuiltins = true;
    for (const BuiltinType& builtin : kSimpleBuiltins) {
        TypeDefinition definition;
        definition.key = builtin.key;
        definition.name = builtin.name;
        definition.kind = 1;
        definition.valueType = builtin.valueType;
        AddBuiltinType(definition);
    }
    // From here the order matters, because AddType resolves member and element types at once:
    // byteArray has to precede objectId, and objectId has to precede assetReference. An asset
    // reference is thus m_objectId, then m_bytes, then the uint8 elements, three levels above the
    // uint8 type.
    TypeDefinition vector3;
    vector3.key = kVector3Key;
    vector3.name = "vector3";
    vector3.kind = 3;
    vector3.members = {{"m_x", "float"}, {"m_y", "float"}, {"m_z", "float"}};
    AddBuiltinType(vector3);

    TypeDefinition bytes;
    bytes.key = kByteArrayKey;
    bytes.name = "byteArray";
    bytes.kind = 4;
    bytes.elementTypeKey = "uint8";
    // A fresh array has one element per byte of an object id, so a new objectId or assetReference
    // is built at full length.
    bytes.defaultSize = kel4::DbObjectId::kSize;
    AddBuiltinType(bytes);

    TypeDefinition objectId;
    objectId.key = kObjectIdKey;
    objectId.name = "objectId";
    objectId.kind = 2;
    objectId.members = {{"m_bytes", "byteArray"}};
    AddBuiltinType(objectId);

    TypeDefinition assetRef;
    assetRef.key = BuiltinTypes::gAssetRef;
    assetRef.name = "assetReference";
    assetRef.kind = 2;
    assetRef.members = {{"m_objectId", "objectId"}};
    AddBuiltinType(assetRef);
    m_makingBuiltins = false;
}

// Runs in two passes. Observers are told first, while every library still has its store and the
// accessor they receive still leads to a live item; after that the registrations are dropped and
// the stores cleared. Calling it again does no harm, and the destructor relies on that: the
// observer lists are empty by then and the store pointers already null.
void GraphStore::Shutdown()
{
    for (const auto& library : m_libraries) {
        for (const auto& compound : library->compounds) {
            Notify(compound, [](ICompoundNotification* observer, const CompoundAccessor& accessor) {
                observer->OnInvalidateContext(accessor);
            });
        }
    }
    for (const auto& library : m_libraries) {
        for (const auto& compound : library->compounds) {
            // ForgetRegistration changes the registry and leaves compound->observers alone, so the
            // list can be walked here and is emptied afterwards in one step.
            for (ICompoundNotification* observer : compound->observers)
                ForgetRegistration(observer, compound.get());
            compound->observers.clear();
        }
        library->store = nullptr;
    }
}

// Tries the key, then the key in upper case, then the built-in names. Names of other types are not
// searched, and AddType does not require them to be unique, so such a type has to be referred to
// by its key.
std::shared_ptr<TypeItem> GraphStore::FindType(const std::string& keyOrBuiltinName) const
{
    // Keys are stored in their canonical form (see FindItem): try the text as
    // given first, normalise only on a miss.
    auto byKey = m_typesByKey.find(keyOrBuiltinName);
    if (byKey == m_typesByKey.end() && IsLowerCaseUid(keyOrBuiltinName))
        byKey = m_typesByKey.find(UpperUid(keyOrBuiltinName));
    if (byKey != m_typesByKey.end())
        return byKey->second;
    auto byName = m_builtinsByName.find(keyOrBuiltinName);
    return byName != m_builtinsByName.end() ? byName->second : nullptr;
}

// The index holds weak references, so an entry may outlive its item; the answer is then null, the
// same as for an unknown id. The result can be of various kinds, types included, and callers that
// need a particular kind have to check it.
std::shared_ptr<GraphItem> GraphStore::FindItem(const std::string& id) const
{
    // Every key was made by UpperUid, which leaves a key unchanged: a text
    // found as it is would be found after normalising too. Ids handed out by
    // the store are canonical already, so the common lookup skips UpperUid.
    auto it = m_itemsById.find(id);
    if (it == m_itemsById.end() && IsLowerCaseUid(id))
        it = m_itemsById.find(UpperUid(id));
    return it != m_itemsById.end() ? it->second.lock() : nullptr;
}

namespace {

template <class T>
std::shared_ptr<T> Named(const std::unordered_map<std::string, std::shared_ptr<T>>& index, const std::string& name)
{
    auto it = index.find(name);
    return it != index.end() ? it->second : nullptr;
}

// Of the item named nameOrId and the item of kind whose id it is (withId,
// any kind or null), the one first in the graph's order. A name and an id
// that match different items is rare: only then is the graph walked.
template <class T>
std::shared_ptr<T> FirstOfNameOrId(const std::vector<std::shared_ptr<LibraryItem>>& libraries,
                                   std::vector<std::shared_ptr<T>> LibraryItem::*items,
                                   const std::unordered_map<std::string, std::shared_ptr<T>>& byName,
                                   const std::string& nameOrId, const std::shared_ptr<GraphItem>& withId, ItemKind kind)
{
    std::shared_ptr<T> named = Named(byName, nameOrId);
    std::shared_ptr<T> byId = withId && withId->kind == kind ? std::static_pointer_cast<T>(withId) : nullptr;
    if (!named || !byId || named == byId)
        return named ? named : byId;
    // Reached when, say, one compound is named "Main" and another has the id "Main". The item that
    // comes first in library order, and then in its library's list, wins, so the answer does not
    // depend on the order inside the hash maps.
    for (const auto& library : libraries) {
        for (const auto& item : (*library).*items) {
            if (item == named || item == byId)
                return item;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<CompoundItem> GraphStore::FindCompound(const std::string& nameOrId) const
{
    return FirstOfNameOrId(m_libraries, &LibraryItem::compounds, m_compoundsByName, nameOrId, FindItem(nameOrId),
                           ItemKind::Compound);
}

std::shared_ptr<DataItem> GraphStore::FindValue(const std::string& nameOrId) const
{
    return FirstOfNameOrId(m_libraries, &LibraryItem::values, m_valuesByName, nameOrId, FindItem(nameOrId),
                           ItemKind::Data);
}

std::shared_ptr<LibraryItem> GraphStore::FindLibrary(const std::string& name) const
{
    return Named(m_librariesByName, name);
}

// Compounds, values and types share one set of ids, so a compound cannot take the key of a type.
// Types need a UID (uidOnly), other items may have a plain id. UIDs that differ in letter case
// alone count as duplicates, since both are compared in upper case.
bool GraphStore::CheckNewId(const std::string& id, bool uidOnly, std::string* error) const
{
    if (uidOnly && !IsUidText(id)) {
        SetError(error, "'" + id + "' is not a UID");
        return false;
    }
    if (!IsUidText(id) && !IsPlainItemId(id)) {
        SetError(error, "'" + id + "' is not a valid item id");
        return false;
    }
    if (FindItem(id) || m_typesByKey.count(UpperUid(id)) != 0) {
        SetError(error, "duplicate UID " + UpperUid(id));
        return false;
    }
    return true;
}

// The word in what appears in the message, as in "unknown member type 'abc'". A type enters the
// index as the last step of AddType, so a definition can refer to earlier types but not to itself
// or later ones. Type references therefore form no cycles, and the recursion in BuildPort and
// BuildData comes to an end.
std::shared_ptr<TypeItem> GraphStore::ResolveTypeRef(const std::string& keyOrName, const char* what,
                                                     std::string* error) const
{
    std::shared_ptr<TypeItem> type = FindType(keyOrName);
    if (!type)
        SetError(error, std::string("unknown ") + what + " '" + keyOrName + "'");
    return type;
}

std::shared_ptr<LibraryItem> GraphStore::AddLibrary(const std::string& name,
                                                    ItemLibraryAccessor::Permission permission, std::string* error)
{
    if (name.empty()) {
        SetError(error, "library name is empty");
        return nullptr;
    }
    // Names are compared exactly, letter case included. The built-in library is in the same index,
    // so "Core" is taken once CreateBuiltins has run.
    if (FindLibrary(name)) {
        SetError(error, "duplicate library name '" + name + "'");
        return nullptr;
    }
    if (permission != ItemLibraryAccessor::eReadOnly && permission != ItemLibraryAccessor::eReadWrite) {
        SetError(error, "unknown permission");
        return nullptr;
    }
    auto library = std::make_shared<LibraryItem>();
    library->store = this;
    library->name = name;
    library->permission = permission;
    library->toc = std::make_shared<TocItem>();
    Adopt(library, library->toc);
    m_libraries.push_back(library);
    m_librariesByName[name] = library;
    return library;
}

namespace {

// Refuses a library of another store as well as one whose store has shut down, since its store
// pointer is null by then. The library's permission plays no part in this check.
bool CheckLibrary(const std::shared_ptr<LibraryItem>& library, const GraphStore* store, bool allowBuiltin,
                  std::string* error)
{
    if (!library || library->store != store || !library->IsAlive()) {
        SetError(error, "no such library in this graph");
        return false;
    }
    if (library->builtin && !allowBuiltin) {
        SetError(error, "the built-in library cannot be changed");
        return false;
    }
    return true;
}

} // namespace

// Checks the whole definition on a type that nothing else refers to yet, and enters it in the
// library and the indexes at the very end. A failed call therefore leaves the store as it was, and
// the half-built type is freed on return.
std::shared_ptr<TypeItem> GraphStore::AddType(const std::shared_ptr<LibraryItem>& library,
                                              const TypeDefinition& definition, std::string* error)
{
    // Only the built-ins go into the built-in library, while it is being made.
    if (!CheckLibrary(library, this, m_makingBuiltins, error) || !CheckNewId(definition.key, true, error))
        return nullptr;
    if (definition.name.empty()) {
        SetError(error, "type name is empty");
        return nullptr;
    }
    auto type = std::make_shared<TypeItem>();
    type->key = UpperUid(definition.key);
    type->name = definition.name;
    type->contentType = definition.contentType;
    switch (definition.contentType) {
    case 2: {
        type->alias = ResolveTypeRef(definition.aliasedTypeKey, "aliased type", error);
        if (!type->alias)
            return nullptr;
        // With A an alias of vector3 and B an alias of A, B keeps A as its alias but points
        // aliasTarget straight at vector3. Size and depth are copied unchanged, because an alias
        // adds no item and no level to a value.
        const TypeItem* target = type->alias->Resolved();
        type->aliasTarget = target;
        type->typeKind = target->typeKind;
        type->valueType = target->valueType;
        type->treeSize = type->alias->treeSize;
        type->depth = type->alias->depth;
        break;
    }
    case 1:
        if (definition.kind != 1) {
            SetError(error, "an enumeration must be of kind 1");
            return nullptr;
        }
        // Value type 0 stands for "not given" and is accepted; the enumeration is stored as int32
        // either way.
        if (definition.valueType != 0 && definition.valueType != CSimpleValue::eInt32) {
            SetError(error, "an enumeration must have value type int32");
            return nullptr;
        }
        if (definition.enumDefinition.empty()) {
            SetError(error, "an enumeration needs at least one entry");
            return nullptr;
        }
        for (const auto& entry : definition.enumDefinition) {
            if (entry.second.empty()) {
                SetError(error, "enumeration entry " + std::to_string(entry.first) + " has no name");
                return nullptr;
            }
        }
        type->typeKind = 1;
        type->valueType = CSimpleValue::eInt32;
        type->enumDefinition = definition.enumDefinition;
        break;
    case 0:
        if (definition.kind < 1 || definition.kind > 5) {
            SetError(error, "kind must be 1 to 5");
            return nullptr;
        }
        type->typeKind = definition.kind;
        break;
    default:
        SetError(error, "content type must be 0 (plain), 1 (enumeration) or 2 (alias)");
        return nullptr;
    }

    if (definition.contentType == 0) {
        int kind = definition.kind;
        // Kind 1 is a single value, kinds 2 and 3 are structures, kind 4 is an array. Kind 5 can
        // be either of the first two, and its value type decides: with eInt32 it is a leaf and
        // members are refused, with 0 it is a structure and may have them.
        bool wantsValue = kind == 1 || (kind == 5 && definition.valueType != 0);
        if (wantsValue && (definition.valueType <= CSimpleValue::eNone || definition.valueType > CSimpleValue::eLastType)) {
            SetError(error, "a simple type needs a value type");
            return nullptr;
        }
        if (!wantsValue && definition.valueType != 0) {
            SetError(error, "only simple types have a value type");
            return nullptr;
        }
        type->valueType = wantsValue ? definition.valueType : 0;
        bool wantsMembers = kind == 2 || kind == 3 || (kind == 5 && !wantsValue);
        if (!wantsMembers && !definition.members.empty()) {
            SetError(error, "only structures (kinds 2, 3, 5) have members");
            return nullptr;
        }
        std::unordered_set<std::string> memberNames;
        for (std::size_t i = 0; i < definition.members.size(); ++i) {
            const auto& member = definition.members[i];
            // Member names become the names of child ports and data items in BuildPort and
            // BuildData, so they follow the same "/" rule as plain ids.
            if (member.first.empty() || member.first.find('/') != std::string::npos) {
                SetError(error, "member " + std::to_string(i) + " needs a name without '/'");
                return nullptr;
            }
            if (!memberNames.insert(member.first).second) {
                SetError(error, "duplicate member name '" + member.first + "'");
                return nullptr;
            }
            std::shared_ptr<TypeItem> memberType = ResolveTypeRef(member.second, "member type", error);
            if (!memberType)
                return nullptr;
            type->members.emplace_back(member.first, memberType);
            type->treeSize = SaturatingAdd(type->treeSize, memberType->treeSize);
            // The deepest member decides, plus one level for the structure itself: members of
            // depth 2 and 4 give at least 5.
            type->depth = std::max(type->depth, memberType->depth + 1);
        }
        if (kind == 4) {
            type->element = ResolveTypeRef(definition.elementTypeKey, "element type", error);
            if (!type->element)
                return nullptr;
            type->depth = type->element->depth + 1;
            if (definition.defaultSize > CompoundModifierAccessor::kMaxDynamicArraySize) {
                SetError(error, "default size is above " + std::to_string(CompoundModifierAccessor::kMaxDynamicArraySize));
                return nullptr;
            }
            type->defaultSize = definition.defaultSize;
            // Adds the element size once per default element instead of multiplying, which could
            // overflow. The loop ends as soon as the total passes the limit, and defaultSize has
            // been bounded just above, so a huge size cannot make it run long.
            for (std::uint64_t i = 0; i < definition.defaultSize && type->treeSize <= kMaxTreeSize; ++i)
                type->treeSize = SaturatingAdd(type->treeSize, type->element->treeSize);
        } else if (!definition.elementTypeKey.empty() || definition.defaultSize != 0) {
            SetError(error, "only dynamic arrays (kind 4) have an element type and a size");
            return nullptr;
        }
    }
    // These two limits bound the work of BuildPort and BuildData, which create an item for each
    // node of the type's tree and recurse once per level. They are tested before the type is
    // registered, so a value of a registered type starts out within both.
    if (type->treeSize > kMaxTreeSize) {
        SetError(error, "a value of this type would hold more than " + std::to_string(kMaxTreeSize) + " items");
        return nullptr;
    }
    if (type->depth > kMaxTypeDepth) {
        SetError(error, "type '" + type->name + "' nests " + std::to_string(type->depth)
                            + " levels of members and elements; at most " + std::to_string(kMaxTypeDepth)
                            + " are allowed");
        return nullptr;
    }
    if (definition.defaultValue.IsValid()) {
        // The type has to match exactly and nothing is converted: an int32 default for an int64
        // type is refused. An alias cannot have a default of its own, as DefaultLeafValue reads
        // the one of the resolved type.
        if (definition.contentType == 2 || !type->IsLeaf() || definition.defaultValue.GetType() != type->valueType) {
            SetError(error, std::string("the default must be a ") + CSimpleValue::GetTypeName(type->valueType)
                                + " of a simple type");
            return nullptr;
        }
        type->defaultValue = definition.defaultValue;
    }
    const std::string problem = DescriptionProblem(definition.description);
    if (!problem.empty()) {
        SetError(error, problem);
        return nullptr;
    }
    type->description = definition.description;
    Adopt(library, type);
    library->types.push_back(type);
    m_typesByKey[type->key] = type;
    m_itemsById[type->key] = type;
    return type;
}

// Answers the reason for refusing a description, or an empty string when it is accepted. The limit
// counts bytes, so a non-ASCII character in UTF-8 uses up two or more of them.
std::string GraphStore::DescriptionProblem(const std::string& text)
{
    if (text.size() > kMaxDescriptionLength)
        return "the description is longer than " + std::to_string(kMaxDescriptionLength) + " bytes";
    return std::string();
}

std::shared_ptr<CompoundItem> GraphStore::AddCompound(const std::shared_ptr<LibraryItem>& library,
                                                      const std::string& id, const std::string& name,
                                                      std::string* error)
{
    if (!CheckLibrary(library, this, false, error) || !CheckNewId(id, false, error))
        return nullptr;
    if (name.empty()) {
        SetError(error, "compound name is empty");
        return nullptr;
    }
    // FindCompound matches ids too, so a name equal to the id of another compound is refused as
    // well. The reverse is not checked: CheckNewId looks at ids alone, so a new id may equal an
    // existing name, and FirstOfNameOrId settles such a clash.
    if (FindCompound(name)) {
        SetError(error, "duplicate compound name '" + name + "'");
        return nullptr;
    }
    auto compound = std::make_shared<CompoundItem>();
    compound->id = UpperUid(id);
    compound->name = name;
    Adopt(library, compound);
    library->compounds.push_back(compound);
    m_itemsById[compound->id] = compound;
    m_compoundsByName[compound->name] = compound;
    return compound;
}

std::shared_ptr<DataItem> GraphStore::AddValue(const std::shared_ptr<LibraryItem>& library, const std::string& id,
                                               const std::string& name, const std::string& typeKey,
                                               std::string* error)
{
    if (!CheckLibrary(library, this, false, error) || !CheckNewId(id, false, error))
        return nullptr;
    if (name.empty()) {
        SetError(error, "value name is empty");
        return nullptr;
    }
    if (FindValue(name)) {
        SetError(error, "duplicate value name '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<TypeItem> type = ResolveTypeRef(typeKey, "type", error);
    if (!type)
        return nullptr;
    // Builds the complete tree with its default values. The root alone is given an id here and
    // marked as top level; the members below it are reached through their parent.
    std::shared_ptr<DataItem> value = BuildData(name, type);
    value->topLevel = true;
    value->id = UpperUid(id);
    Adopt(library, value);
    library->values.push_back(value);
    m_itemsById[value->id] = value;
    m_valuesByName[value->name] = value;
    return value;
}

// Creates the dictionary on first use and keeps an existing one with its entries, so it can be
// called at any time. A null library is ignored.
void GraphStore::EnsureDictionary(const std::shared_ptr<LibraryItem>& library)
{
    if (!library || library->dictionary)
        return;
    library->dictionary = std::make_shared<DictionaryItem>();
    Adopt(library, library->dictionary);
}

// The built-in library has a dictionary object from the start, but that one is a view of the
// others. It therefore counts as having a dictionary when at least one other library has one.
bool GraphStore::HasDictionary(const std::shared_ptr<LibraryItem>& library) const
{
    if (!library)
        return false;
    if (!library->builtin)
        return library->dictionary != nullptr;
    for (const auto& other : m_libraries) {
        if (!other->builtin && other->dictionary)
            return true;
    }
    return false;
}

bool GraphStore::AddDictionaryEntry(const std::shared_ptr<LibraryItem>& library, const std::string& name,
                                    std::string* error)
{
    if (!CheckLibrary(library, this, false, error))
        return false;
    if (name.empty()) {
        SetError(error, "dictionary entry name is empty");
        return false;
    }
    // Needed before the size test, as a library made by AddLibrary starts without a dictionary.
    // Adding the first entry is thus also what makes HasDictionary answer true for it.
    EnsureDictionary(library);
    if (library->dictionary->entries.size() >= kMaxChoices) {
        SetError(error, "a dictionary may have at most " + std::to_string(kMaxChoices) + " entries");
        return false;
    }
    auto entry = std::make_shared<DictionaryEntryItem>();
    entry->name = name;
    Adopt(library->dictionary, entry);
    library->dictionary->entries.push_back(entry);
    return true;
}

// The name of an array element made from its zero-based position: index 3 gives "[3]".
std::string GraphStore::ElementName(std::size_t index)
{
    return "[" + std::to_string(index) + "]";
}

// Builds a port and, recursively, its children: one per default element of an array, one per
// member of a structure. The layout comes from the resolved type, while port->type keeps the type
// as given, so an alias stays visible on the port. Children take over the input flag. The returned
// port has no owner yet; the caller has to adopt it, as the recursion does for its own children.
std::shared_ptr<PortItem> GraphStore::BuildPort(std::string name, const std::shared_ptr<TypeItem>& type, bool input)
{
    auto port = std::make_shared<PortItem>();
    port->name = std::move(name);
    port->type = type;
    port->input = input;
    const TypeItem* resolved = type->Resolved();
    if (type->IsLeaf()) {
        port->value = type->DefaultLeafValue();
    } else if (resolved->typeKind == 4) {
        port->children.reserve(static_cast<std::size_t>(resolved->defaultSize));
        for (std::uint64_t i = 0; i < resolved->defaultSize; ++i) {
            std::shared_ptr<PortItem> child = BuildPort(ElementName(static_cast<std::size_t>(i)), resolved->element, input);
            Adopt(port, child);
            port->children.push_back(std::move(child));
        }
    } else {
        port->children.reserve(resolved->members.size());
        for (const auto& member : resolved->members) {
            std::shared_ptr<PortItem> child = BuildPort(member.first, member.second, input);
            Adopt(port, child);
            port->children.push_back(std::move(child));
        }
    }
    return port;
}

// The counterpart of BuildPort for values, with the same rules for leaves, arrays and structures,
// so a port and a value of one type start with the same shape, names and defaults. The result has
// no owner until the caller adopts it.
std::shared_ptr<DataItem> GraphStore::BuildData(const std::string& name, const std::shared_ptr<TypeItem>& type)
{
    auto data = std::make_shared<DataItem>();
    data->name = name;
    data->type = type;
    const TypeItem* resolved = type->Resolved();
    if (type->IsLeaf()) {
        data->value = type->DefaultLeafValue();
    } else if (resolved->typeKind == 4) {
        for (std::uint64_t i = 0; i < resolved->defaultSize; ++i) {
            std::shared_ptr<DataItem> member = BuildData(ElementName(static_cast<std::size_t>(i)), resolved->element);
            Adopt(data, member);
            data->members.push_back(member);
        }
    } else {
        for (const auto& member : resolved->members) {
            std::shared_ptr<DataItem> child = BuildData(member.first, member.second);
            Adopt(data, child);
            data->members.push_back(child);
        }
    }
    return data;
}

// A registration is kept in two places: the compound's list, which Notify walks, and the registry,
// through which ForgetObserver finds the compounds of an observer. Both have to change together.
// Registering the same observer twice answers false and adds nothing. The observer is not owned,
// so it has to be unregistered or forgotten before it is destroyed.
bool GraphStore::Register(const std::shared_ptr<CompoundItem>& compound, ICompoundNotification* observer)
{
    if (!compound || !observer)
        return false;
    auto& observers = compound->observers;
    if (std::find(observers.begin(), observers.end(), observer) != observers.end())
        return false;
    observers.push_back(observer);
    Registry()[observer].push_back(compound);
    return true;
}

bool GraphStore::Unregister(const std::shared_ptr<CompoundItem>& compound, ICompoundNotification* observer)
{
    if (!compound || !observer)
        return false;
    auto& observers = compound->observers;
    auto it = std::find(observers.begin(), observers.end(), observer);
    if (it == observers.end())
        return false;
    observers.erase(it);
    ForgetRegistration(observer, compound.get());
    return true;
}

// Drops all registrations of one observer without being told the compounds, which suits an
// observer that is being destroyed. Nothing happens for an unknown one. No store is needed,
// because the registry is shared by all of them, and compounds that are already freed are skipped
// by the failed lock.
void GraphStore::ForgetObserver(ICompoundNotification* observer)
{
    ObserverRegistry& registry = Registry();
    auto it = registry.find(observer);
    if (it == registry.end())
        return;
    std::vector<std::weak_ptr<CompoundItem>> compounds = std::move(it->second);
    registry.erase(it);
    for (const auto& weak : compounds) {
        if (std::shared_ptr<CompoundItem> compound = weak.lock()) {
            auto& observers = compound->observers;
            observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
        }
    }
}

// Calls each registered observer in the order of registration, handing all of them the same
// accessor. Without observers it returns before a context is made.
void GraphStore::Notify(const std::shared_ptr<CompoundItem>& compound,
                        const std::function<void(ICompoundNotification*, const CompoundAccessor&)>& call)
{
    if (!compound || compound->observers.empty())
        return;
    std::shared_ptr<CompoundItem> keepAlive = compound;
    CompoundAccessor accessor{BaseAccessor(MakeContext(keepAlive))};
    // A callback may register or unregister observers, which changes compound->observers and would
    // invalidate a loop over it, so the loop runs over a copy. An observer added during the loop
    // is not in the copy and is first called at the next notification.
    const std::vector<ICompoundNotification*> snapshot = compound->observers;
    for (ICompoundNotification* observer : snapshot) {
        // An observer unregistered (or deleted) by an earlier one is skipped.
        const auto& current = compound->observers;
        if (std::find(current.begin(), current.end(), observer) == current.end())
            continue;
        call(observer, accessor);
    }
}

} // namespace datamodel
} // namespace torvo
