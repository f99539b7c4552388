// The graph data model: accessors, values, modifiers and notifications.
//
// Everything a client needs is declared here. The store behind the accessors
// is an in-memory graph (CGraph); it is read through accessors and changed
// only through modifiers, each change one undoable command.
#pragma once

#include "torvo_datamodel_export.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pkf {
namespace fwk {
class ICommandManager;
}
} // namespace pkf

namespace torvo {

// The host's editor context: opaque to the data model and the inspector.
class TORVO_DATAMODEL_EXPORT ITorvoEditorContext {
public:
    virtual ~ITorvoEditorContext();
    // A new copy owned by the caller.
    virtual ITorvoEditorContext* Clone() const = 0;
};

namespace datamodel {

class AccessorContext; // the shared handle state behind accessors (internal)
class CGraph;
class CompoundAccessor;
class ConnectionAccessor;
class DataAccessor;
class FunctionAccessor;
class ItemAccessor;
class ItemLibraryAccessor;
class ItemTOCAccessor;
class NodeAccessor;
class PortDescriptorAccessor;
class TypeAccessor;
class ICompoundModifierSink;

// ---------------------------------------------------------------------------
// CSimpleValue: one leaf value.
//
// Value types (GetType):
//   0 none (invalid)   1 bool     2 int8     3 uint8    4 int16   5 int32
//   6 uint16           7 uint32   8 int64    9 uint64  10 float  11 double
//  12 string (UTF-8)
//
// Text form (GetStringRepresentation, SetFromStringRepresentation):
//   bool        "true" / "false" (parse accepts exactly these two)
//   integers    decimal, optional leading "-" for signed types ("-0" is 0);
//               no "+", no spaces, no hexadecimal, no exponent; the number
//               must lie in the type's range
//   float/double  C locale, shortest text that reads back to the same number
//               (of the fixed and exponent forms the shorter: "0.1", "1e+05",
//               "-0"); parse accepts decimal and exponent forms ("1E5", ".5");
//               nan, inf, values outside the type's finite range and values so
//               small they would round to zero are refused
//   string      the text itself; any valid UTF-8, empty included
// A parse that fails leaves the value invalid (type 0). Parsing never depends
// on the process locale.
// ---------------------------------------------------------------------------
class TORVO_DATAMODEL_EXPORT CSimpleValue {
public:
    enum eValueType {
        eNone = 0,
        eBool = 1,
        eInt8 = 2,
        eUInt8 = 3,
        eInt16 = 4,
        eInt32 = 5,
        eUInt16 = 6,
        eUInt32 = 7,
        eInt64 = 8,
        eUInt64 = 9,
        eFloat = 10,
        eDouble = 11,
        eString = 12,
        eLastType = eString
    };

    CSimpleValue();

    bool IsValid() const;
    int GetType() const;
    void Invalidate();

    void SetBoolValue(bool value);
    void SetInt8Value(std::int8_t value);
    void SetUInt8Value(std::uint8_t value);
    void SetInt16Value(std::int16_t value);
    void SetInt32Value(std::int32_t value);
    void SetUInt16Value(std::uint16_t value);
    void SetUInt32Value(std::uint32_t value);
    void SetInt64Value(std::int64_t value);
    void SetUInt64Value(std::uint64_t value);
    // nan and infinities have no text form and are kept out of the graph:
    // they leave the value invalid, as does text that is not valid UTF-8.
    void SetFloatValue(float value);
    void SetDoubleValue(double value);
    void SetStringValue(const std::string& value);

    // Getters answer the value when it is of that exact type, otherwise 0,
    // false or an empty string; the WithDefault forms answer the default then.
    bool GetBoolValue() const;
    bool GetBoolValueWithDefault(bool defaultValue) const;
    std::int32_t GetInt32Value() const;
    std::int32_t GetInt32ValueWithDefault(std::int32_t defaultValue) const;
    std::uint8_t GetUInt8Value() const;
    std::int64_t GetInt64Value() const;
    std::uint64_t GetUInt64Value() const;
    double GetDoubleValue() const; // float and double
    std::string GetStringValue() const;

    // precision -1: the text form above; 0 to 100: float and double in fixed
    // notation with that many decimals (other types ignore it). Type 0 gives "".
    std::string GetStringRepresentation(int precision) const;
    // Parses text strictly as a value of type; on failure the value becomes
    // invalid and false is answered.
    bool SetFromStringRepresentation(const std::string& text, int type);

    static const char* GetTypeName(int type); // "bool", "int32", ...; "" for unknown
    static int GetTypeFromName(const std::string& name); // 0 for unknown

    // Same type and same value; 0 and -0 differ.
    bool operator==(const CSimpleValue& other) const;
    bool operator!=(const CSimpleValue& other) const { return !(*this == other); }

private:
    int m_type = eNone;
    std::int64_t m_int = 0;
    std::uint64_t m_uint = 0;
    double m_real = 0.0;
    std::string m_text;
};

// ---------------------------------------------------------------------------
// Accessors: copyable handles on one item. Copies share one context; an
// accessor built over another's context (ResetContext, CopyFromOtherBaseAccessor)
// shares it too. Accessors never dangle: a removed item makes them invalid,
// undoing the removal makes them valid again; deleting the graph makes every
// accessor on it invalid. An accessor does not keep its item alive. Every
// getter of an accessor that is not valid answers an empty value (0, "",
// false, an empty accessor or iterator).
// ---------------------------------------------------------------------------
enum class ItemKind {
    None,
    ItemLibrary,
    Item,
    ItemTOC,
    Type,
    Compound,
    Node,
    Port,
    Connection,
    Comment,
    Data,
    Dictionary,
    DictionaryEntry
};

class TORVO_DATAMODEL_EXPORT BaseAccessor {
public:
    BaseAccessor();
    BaseAccessor(const BaseAccessor& other);
    BaseAccessor& operator=(const BaseAccessor& other);
    virtual ~BaseAccessor();

    // A context exists and its item is alive (not removed, graph not deleted).
    bool IsValidContext() const;
    // IsValidContext and the item is of this accessor's kind.
    virtual bool IsValid() const;
    // Same item, also once it is removed or gone (two empty accessors are
    // equal; an empty one equals no item).
    bool operator==(const BaseAccessor& other) const;
    bool operator!=(const BaseAccessor& other) const { return !(*this == other); }
    // Drops the context.
    void Clear();
    // Shares other's context.
    void ResetContext(const BaseAccessor& other);
    // Recomputes what this accessor's kind sees of the context's item. Every
    // call looks the item up afresh, so there is nothing to recompute here.
    void RefreshInterfacePointer();
    // ResetContext, then RefreshInterfacePointer.
    void CopyFromOtherBaseAccessor(const BaseAccessor& other);

    ItemKind GetItemKind() const; // of the context's item; None when not valid
    const std::shared_ptr<AccessorContext>& GetContext() const { return m_context; }
    explicit BaseAccessor(std::shared_ptr<AccessorContext> context);

protected:
    virtual bool AcceptsKind(ItemKind kind) const;
    std::shared_ptr<AccessorContext> m_context;
};

// Any item.
class TORVO_DATAMODEL_EXPORT UnspecifiedAccessor : public BaseAccessor {
public:
    UnspecifiedAccessor();
    UnspecifiedAccessor(const BaseAccessor& other); // NOLINT: any accessor is an unspecified one
    UnspecifiedAccessor& operator=(const BaseAccessor& other);
    // Out of line, so that the class's type information lives in this library only.
    ~UnspecifiedAccessor() override;
};

// Iterator over a snapshot of accessors: IsDone, Next, Restart, Get.
template <class A>
class TAccessorIterator {
public:
    TAccessorIterator() = default;
    explicit TAccessorIterator(std::vector<A> items)
        : m_items(std::move(items))
    {
    }
    bool IsDone() const { return m_pos >= m_items.size(); }
    void Next() { ++m_pos; }
    void Restart() { m_pos = 0; }
    const A& Get() const { return m_items[m_pos]; }
    std::size_t GetCount() const { return m_items.size(); }

private:
    std::vector<A> m_items;
    std::size_t m_pos = 0;
};

// Identifier of an item in its library: UID text for graph items, any
// unique text for others (built-in items, for instance).
class TORVO_DATAMODEL_EXPORT ItemID {
public:
    ItemID();
    explicit ItemID(const std::string& text);
    const std::string& GetText() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }
    bool operator==(const ItemID& other) const { return m_text == other.m_text; }

private:
    std::string m_text;
};

class TORVO_DATAMODEL_EXPORT ItemIDUnlock {
public:
    // The identifier's text (the UID text for graph items).
    static std::string GetItemIDUID(const ItemID& id);
};

// Names of the graph item types listed by tables of contents.
struct TORVO_DATAMODEL_EXPORT TorvoType {
    static const char* const gCompound; // "Compound"
    static const char* const gType;     // "Type"
    static const char* const gValue;    // "Value"
};

using ItemIterator = TAccessorIterator<ItemAccessor>;

// An entry of an item library: a type, a compound or a plain data value.
class TORVO_DATAMODEL_EXPORT ItemAccessor : public BaseAccessor {
public:
    ItemAccessor();
    explicit ItemAccessor(const BaseAccessor& other);
    // A type, a compound or a top-level data value (not a member of one); the
    // accessor is over the item itself, so GetContent shares its context.
    bool IsValid() const override;
    ItemID GetItemID() const;
    // TorvoType::gCompound, gType or gValue; "" when not valid.
    const char* GetItemType() const;
    ItemLibraryAccessor GetItemLibrary() const;
    // The item seen as what it is (compound, type or data value).
    UnspecifiedAccessor GetContent() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

class TORVO_DATAMODEL_EXPORT ItemTOCAccessor : public BaseAccessor {
public:
    ItemTOCAccessor();
    explicit ItemTOCAccessor(const BaseAccessor& other);
    // The library's items of that item type (all for null; none for an
    // unknown name): its types, then its compounds, then its values, each in
    // the order they were added (the file's order). The built-in library
    // stands under every other: its table lists its own types, then the
    // items of every library in library order.
    ItemIterator GetItems(const char* itemType) const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

class TORVO_DATAMODEL_EXPORT ItemLibraryAccessor : public BaseAccessor {
public:
    enum Permission { eReadOnly = 0, eReadWrite = 1 };

    ItemLibraryAccessor();
    explicit ItemLibraryAccessor(const BaseAccessor& other);
    std::string GetName() const;
    // displayName false: the item's key (a type's type key, otherwise the
    // item identifier's text); true: the item's human-readable name.
    // language is reserved (null = the only one). "" when no such item in
    // this library; the built-in library answers for the items of every library.
    std::string GetItemName(const ItemID& id, bool displayName, const char* language) const;
    ItemTOCAccessor GetTOC() const;
    // Told to a compound modifier's guard after it refuses a change; the data
    // model itself refuses nothing for it. eReadOnly when not valid. The
    // built-in library is read-only.
    Permission GetPermission() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

using PortDescriptorIterator = TAccessorIterator<PortDescriptorAccessor>;
using NodeIterator = TAccessorIterator<NodeAccessor>;
using ConnectionIterator = TAccessorIterator<ConnectionAccessor>;

// A data type. Kinds (GetKind): 0 none, 1 simple, 2 composite, 3 composite
// shown on one line when all its parts are simple, 4 dynamic array, 5 never
// shown. Content type (GetContentType): 0 plain, 1 enumeration, 2 alias.
// An alias behaves as the type it names (kind, value type, members,
// default); only GetTypeAsString, GetContentType, GetAliasedType and
// GetEnumDefinition tell it apart. Enumerations are simple types of value
// type int32.
class TORVO_DATAMODEL_EXPORT TypeAccessor : public BaseAccessor {
public:
    TypeAccessor();
    explicit TypeAccessor(const BaseAccessor& other);
    // false: the type key (36-character upper-case UID); true: the type's name.
    std::string GetTypeAsString(bool displayName) const;
    int GetKind() const;
    int GetContentType() const;
    TypeAccessor GetAliasedType() const; // empty unless an alias
    // Integer value to name; empty unless this type is an enumeration (an
    // alias is not followed). The map is cleared first.
    void GetEnumDefinition(std::map<int, std::string>& definition) const;
    int GetValueType() const; // CSimpleValue type of a simple type, else 0
    int GetNbMembers() const; // composite kinds
    std::string GetMemberName(int index) const;
    TypeAccessor GetMemberType(int index) const;
    TypeAccessor GetElementType() const; // dynamic arrays
    CSimpleValue GetDefaultValue() const; // simple types; invalid otherwise
    ItemAccessor GetItem() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// The type seen through a port or a type: GetKind of the port's type.
class TORVO_DATAMODEL_EXPORT TypeDescriptorAccessor : public BaseAccessor {
public:
    TypeDescriptorAccessor();
    explicit TypeDescriptorAccessor(const BaseAccessor& other);
    int GetKind() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// A port of a node (or a sub-port of a composite port).
//
// Port values: every leaf port has its own value (SetPortValue) and may carry
// a node override (AddNodeOverrideValue), which wins while present. GetValue
// answers the override if there is one, else the port's own value.
// Sub-ports: one per member of a composite type (named after the member), one
// per element of a dynamic array (named "[0]", "[1]", ...). Sub-ports share
// the direction of their top-level port.
class TORVO_DATAMODEL_EXPORT PortDescriptorAccessor : public BaseAccessor {
public:
    // Port states, set with CompoundModifierAccessor::SetPortState.
    enum eState { eNormal = 0, eLocked = 1, eHidden = 2 };

    PortDescriptorAccessor();
    explicit PortDescriptorAccessor(const BaseAccessor& other);
    std::string GetName() const;
    int GetKind() const; // kind of the port's type
    PortDescriptorIterator GetChildPorts() const;
    std::uint64_t GetArraySize() const; // number of sub-ports of a dynamic array, else 0
    ItemAccessor GetTypeItem() const;
    TypeAccessor GetType() const;
    CSimpleValue GetValue() const; // invalid for composite ports
    CSimpleValue GetOwnValue() const; // ignoring an override
    // Integer value to name of the port's type (following aliases); empty
    // unless that type is an enumeration. The map is cleared first.
    void GetEnumDefinition(std::map<int, std::string>& definition) const;
    NodeAccessor GetNode() const;
    PortDescriptorAccessor GetParentPort() const; // empty for a top-level port
    bool IsInput() const;
    int GetState() const; // eState of this port alone

    // inherited: also count the state of the parent ports. hidden: test for
    // eHidden; otherwise test for eLocked (not editable), which a hidden port
    // is too. reason, when not null, receives a short explanation when the
    // answer is yes ("the port is locked", "the parent port 'pair' is
    // hidden"), and is left alone otherwise.
    bool TestPortState(bool inherited, bool hidden, std::string* reason) const;
    // Override test. NeedsOverrideCheck: the port is an input with an
    // incoming connection (on itself or on one of its parent ports), whose
    // value the connection drives. CheckOverride sets goOn to false for such
    // a port (an override there has no effect) and answers whether it did;
    // otherwise it leaves goOn alone.
    bool NeedsOverrideCheck() const;
    bool CheckOverride(bool& goOn) const;
    // The port carries a node override; includeSubPorts: or any sub-port does.
    bool HasNodeOverrideValue(bool includeSubPorts) const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// A node of a compound. Kinds: a function node (possibly referencing a
// compound it instantiates), a set-data node and a get-data node.
class TORVO_DATAMODEL_EXPORT NodeAccessor : public BaseAccessor {
public:
    enum eNodeKind { eFunction = 0, eSetData = 1, eGetData = 2 };

    NodeAccessor();
    explicit NodeAccessor(const BaseAccessor& other);
    std::string GetName() const;
    int GetNodeKind() const; // eNodeKind; -1 when not valid
    PortDescriptorIterator GetPorts() const;
    // The alternate port list is a node's compact presentation: a set of
    // ports shown instead of the full list. HasAlternatePorts answers whether
    // the node defines one (a non-empty list).
    PortDescriptorIterator GetAlternatePorts() const;
    bool HasAlternatePorts() const;
    PortDescriptorAccessor FindPort(const std::string& name) const; // top-level, both lists
    FunctionAccessor GetParentFunction() const;
    CompoundAccessor GetParentCompound() const;
    CompoundAccessor GetReference() const; // the compound this node instantiates, or empty

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

class TORVO_DATAMODEL_EXPORT ConnectionAccessor : public BaseAccessor {
public:
    ConnectionAccessor();
    explicit ConnectionAccessor(const BaseAccessor& other);
    NodeAccessor GetSourceNode() const;
    NodeAccessor GetTargetNode() const;
    PortDescriptorAccessor GetSourcePort() const;
    PortDescriptorAccessor GetTargetPort() const;
    FunctionAccessor GetParentFunction() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

class TORVO_DATAMODEL_EXPORT CommentAccessor : public BaseAccessor {
public:
    CommentAccessor();
    explicit CommentAccessor(const BaseAccessor& other);
    std::string GetText() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

using CommentIterator = TAccessorIterator<CommentAccessor>;

class ICompoundNotification;

// A compound (a function made of nodes). Observers register here.
class TORVO_DATAMODEL_EXPORT CompoundAccessor : public BaseAccessor {
public:
    // The revision of ICompoundNotification declared in this header. Register
    // and unregister take it; any other revision is refused.
    static const int kNotificationRevision = 27;

    CompoundAccessor();
    explicit CompoundAccessor(const BaseAccessor& other);
    std::string GetName() const;
    NodeIterator GetNodes() const;
    ConnectionIterator GetConnections() const;
    CommentIterator GetComments() const;
    NodeAccessor FindNode(const std::string& name) const;
    ItemAccessor GetItem() const;
    // Observers are not owned; each is told once per change, in registration
    // order. An observer may unregister itself (or others) while notified,
    // and may be deleted while notified; an observer unregistered meanwhile
    // is not told any more. Register refuses a null observer, one already
    // registered and a compound that is not valid; Unregister answers false
    // for an observer that is not registered (after the graph went away, all
    // of them). A deleted observer is forgotten by every compound.
    bool RegisterNotification(ICompoundNotification* observer, int revision) const;
    bool UnregisterNotification(ICompoundNotification* observer, int revision) const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// A compound seen as a function (every function here is a compound).
class TORVO_DATAMODEL_EXPORT FunctionAccessor : public BaseAccessor {
public:
    FunctionAccessor();
    explicit FunctionAccessor(const BaseAccessor& other);
    ItemAccessor GetItem() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// Loop compounds do not exist in this model; the type is declared for the
// notification that names it and is never valid.
class TORVO_DATAMODEL_EXPORT LoopCompoundAccessor : public CompoundAccessor {
public:
    LoopCompoundAccessor();

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// Writes one plain data value; owned by whoever asked for it.
class TORVO_DATAMODEL_EXPORT IModifier {
public:
    virtual ~IModifier();
    // Writes value as one undoable command with manager (applied at once,
    // without undo, for a null manager). A value of another type than the
    // data value's, or an invalid one, is refused (false, nothing written),
    // as is any write once the data value is gone. Plain data values are in
    // no compound: no guard is asked and no notification is sent.
    virtual bool WriteValue(const CSimpleValue& value, pkf::fwk::ICommandManager* manager) = 0;
};

// A plain data value of an item library, or a member of one.
class TORVO_DATAMODEL_EXPORT DataAccessor : public BaseAccessor {
public:
    DataAccessor();
    explicit DataAccessor(const BaseAccessor& other);
    int GetType() const; // kind of the value's data type
    TypeAccessor GetDataType() const;
    int GetNbMembers() const;
    DataAccessor GetMemberAt(int index) const; // empty when out of range
    std::string GetDisplayName() const;
    CSimpleValue GetValue() const; // invalid for structured values
    // Members: one per member of a structure (named after it), one per
    // element of a dynamic array (named "[0]", "[1]", ...).
    // A new modifier owned by the caller for a leaf value, null otherwise.
    IModifier* GetModifier() const;
    ItemAccessor GetItem() const; // the library item of the top-level value

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

class TORVO_DATAMODEL_EXPORT DictionaryEntryAccessor : public BaseAccessor {
public:
    DictionaryEntryAccessor();
    explicit DictionaryEntryAccessor(const BaseAccessor& other);
    std::string GetName() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

using DictionaryEntryIterator = TAccessorIterator<DictionaryEntryAccessor>;

// The global blackboard dictionary of an item library: named entries.
class TORVO_DATAMODEL_EXPORT DictionaryAccessor : public BaseAccessor {
public:
    DictionaryAccessor();
    explicit DictionaryAccessor(const BaseAccessor& other);
    // Entries in the order they were defined (the file's order); names may repeat.
    DictionaryEntryIterator GetEntries() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// The library's global dictionary. create: make an empty one when the
// library has none (otherwise an invalid accessor is answered then). The
// built-in library's dictionary gathers the entries of every library's, in
// library order; it exists when any library has one.
TORVO_DATAMODEL_EXPORT DictionaryAccessor GetGlobalBlackboardDictionary(const ItemLibraryAccessor& library,
                                                                        bool create);

// ---------------------------------------------------------------------------
// Notifications of a compound. "Pre" notifications come before the change,
// the others after it. Undo and redo of a change send the notifications of
// the change they make (undoing an addition sends those of a removal).
// Every operation has an empty default. What each change tells, in order:
//   port value, override, port state   OnNodeOverrideChange(node, port)
//   array resize     OnPreDisconnect for each connection of a dropped
//                    element, then OnDynamicArrayPortNbChildrenChange
//   add port         OnNodePortAdded
//   remove port      OnPreDisconnect for each of its connections, OnNodePortPreRemoved
//   port type        OnPreDisconnect for each of its connections, OnNodePortTypeChanged
//   add node         OnNodeAdded
//   remove node      OnPreDisconnect for each of its connections,
//                    OnNodePreRemoved, OnNodeInvalidated (node no longer valid)
//   connect / disconnect   OnConnect / OnPreDisconnect
//   node reference   OnNodeReferenceChanged
//   deleting the graph     OnInvalidateContext, once per compound
// Undoing a removal re-adds first and reconnects after (OnNodeAdded, then
// OnConnect for each connection).
// ---------------------------------------------------------------------------
class TORVO_DATAMODEL_EXPORT ICompoundNotification {
public:
    virtual ~ICompoundNotification();
    // The compound as a whole became unusable (removed, or the graph is going away).
    virtual void OnInvalidateContext(const CompoundAccessor& compound);
    // The compound's definition was replaced as a whole.
    virtual void OnInvalidateDefinition(const CompoundAccessor& compound);
    // A node became unusable after it was removed.
    virtual void OnNodeInvalidated(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnCompoundNameChange(const CompoundAccessor& compound);
    virtual void OnParentCompoundChange(const CompoundAccessor& compound);
    virtual void OnCompoundMetadataChange(const CompoundAccessor& compound, const char* key);
    virtual void OnNodeMetadataChange(const CompoundAccessor& compound, const NodeAccessor& node, const char* key);
    virtual void OnConnectionMetadataChange(const CompoundAccessor& compound, const ConnectionAccessor& connection,
                                            const char* key);
    virtual void OnNodeAdded(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnNodePreRemoved(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnConnect(const CompoundAccessor& compound, const ConnectionAccessor& connection);
    virtual void OnPreDisconnect(const CompoundAccessor& compound, const ConnectionAccessor& connection);
    virtual void OnNodePortMetadataChange(const CompoundAccessor& compound, const PortDescriptorAccessor& port,
                                          const char* key);
    virtual void OnNodePortAdded(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    virtual void OnNodePortTypeChanged(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    virtual void OnNodePortConstraintChanged(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    virtual void OnNodePortPreRemoved(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    // A port value, a node override or a port state of the node changed.
    virtual void OnNodeOverrideChange(const CompoundAccessor& compound, const NodeAccessor& node,
                                      const PortDescriptorAccessor& port);
    virtual void OnNodeReferenceChanged(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnDynamicArrayPortNbChildrenChange(const CompoundAccessor& compound, const NodeAccessor& node,
                                                    const PortDescriptorAccessor& port);
    virtual void OnSetLoopCompoundInfo(const LoopCompoundAccessor& loopCompound);
    virtual void OnCommentNodeMetadataChange(const CompoundAccessor& compound, const CommentAccessor& comment,
                                             const char* key);
    virtual void OnCommentNodeAdded(const CompoundAccessor& compound, const CommentAccessor& comment);
    virtual void OnCommentNodePreRemoved(const CompoundAccessor& compound, const CommentAccessor& comment);
};

// The guard a compound modifier asks before every change.
class TORVO_DATAMODEL_EXPORT ICompoundModifierSink {
public:
    virtual ~ICompoundModifierSink();
    // true lets the change go ahead.
    virtual bool CanModifyCompoundCallback() = 0;
    // Told after a refusal, with the permission of the compound's library.
    virtual void CompoundCantBeModified(ItemLibraryAccessor::Permission permission) = 0;
};

// Changes a compound. Its context is the compound; copies and accessors built
// over the same context share the installed sink. Every change:
//   1. is checked (the port, node or connection must belong to this compound,
//      the value must have the port's value type, ...); a bad request changes
//      nothing, asks no guard and answers false;
//   2. is put to the sink (if any): on refusal nothing changes,
//      CompoundCantBeModified is called with the permission of the
//      compound's library and false (or an empty accessor) is answered;
//   3. runs as one command on manager (applied without undo for a null
//      manager) and answers true. A valid request is recorded even when it
//      sets what is already there.
// Undo restores the compound exactly, the very same items included (their
// accessors become valid again); redo applies the change again.
class TORVO_DATAMODEL_EXPORT CompoundModifierAccessor : public BaseAccessor {
public:
    // The largest size SetNodeDynamicPortSize accepts (a negative size an
    // element converted to unsigned is far above it).
    static const std::uint64_t kMaxDynamicArraySize = 100000;

    CompoundModifierAccessor();
    // Over the compound that holds node (or connection), with a new context;
    // empty when node (connection, compound) is not valid.
    explicit CompoundModifierAccessor(const NodeAccessor& node);
    explicit CompoundModifierAccessor(const ConnectionAccessor& connection);
    explicit CompoundModifierAccessor(const CompoundAccessor& compound);

    // Resolves the context after ResetContext; answers IsValid().
    bool Initialize();
    // Installs the guard on the shared context (null removes it); nothing
    // happens without a context. Not owned: the guard must outlive the
    // context's modifiers or be removed first.
    void SetModificationCallback(ICompoundModifierSink* sink);
    ICompoundModifierSink* GetModificationCallback() const;

    // The port's own value; a value equal to the port's type default with no
    // override left behind is stored all the same. Drops an override of the
    // port so that the written value shows (sends OnNodeOverrideChange).
    // Leaf ports only (sub-ports included); value valid and of the port's
    // value type.
    bool SetPortValue(const PortDescriptorAccessor& port, const CSimpleValue& value,
                      pkf::fwk::ICommandManager* manager);
    // Adds or replaces the override of a leaf port; same checks as SetPortValue.
    bool AddNodeOverrideValue(const PortDescriptorAccessor& port, const CSimpleValue& value,
                              pkf::fwk::ICommandManager* manager);
    // Removing an override the port does not have changes nothing (false).
    bool RemoveNodeOverrideValue(const PortDescriptorAccessor& port, pkf::fwk::ICommandManager* manager);
    // size above kMaxDynamicArraySize, or a port that is not a dynamic array,
    // is refused, as is a size whose elements would make more than a million
    // sub-ports. New elements take their type's default value; dropped ones
    // take their connections with them.
    bool SetNodeDynamicPortSize(const PortDescriptorAccessor& port, std::uint64_t size,
                                pkf::fwk::ICommandManager* manager);

    // Structural edits. Names of nodes and ports are non-empty, hold no "/"
    // (the separator of port paths) and are unique: node names in their
    // compound, port names in their node over both lists.
    // nodeKind: an eNodeKind. Answers the new node (empty when refused).
    NodeAccessor AddNode(const std::string& name, int nodeKind, pkf::fwk::ICommandManager* manager);
    // Removes the node with every connection of its ports.
    bool RemoveNode(const NodeAccessor& node, pkf::fwk::ICommandManager* manager);
    // typeKey: a type known to the graph (key, either case, or a built-in's
    // name). alternate: add to the alternate list. The port gets its type's
    // default values. Answers the new port (empty when refused).
    PortDescriptorAccessor AddPort(const NodeAccessor& node, const std::string& name, const std::string& typeKey,
                                   bool input, bool alternate, pkf::fwk::ICommandManager* manager);
    // Top-level ports only (sub-ports follow their port's type); removes the
    // port's connections too.
    bool RemovePort(const PortDescriptorAccessor& port, pkf::fwk::ICommandManager* manager);
    // source: an output port (or sub-port), target: an input of another node
    // of this compound, of the same type (aliases followed), not yet the
    // target of a connection.
    ConnectionAccessor AddConnection(const PortDescriptorAccessor& source, const PortDescriptorAccessor& target,
                                     pkf::fwk::ICommandManager* manager);
    bool RemoveConnection(const ConnectionAccessor& connection, pkf::fwk::ICommandManager* manager);
    // state: an eState; any port, sub-ports included.
    bool SetPortState(const PortDescriptorAccessor& port, int state, pkf::fwk::ICommandManager* manager);
    // Top-level ports only; the type must differ from the current one. The
    // port keeps its state and gets the new type's sub-ports and default
    // values; its connections are removed.
    bool SetPortType(const PortDescriptorAccessor& port, const std::string& typeKey,
                     pkf::fwk::ICommandManager* manager);
    // reference: the compound the node instantiates (of the same graph), or
    // an empty accessor to clear it; an accessor on a gone compound is refused.
    bool SetNodeReference(const NodeAccessor& node, const CompoundAccessor& reference,
                          pkf::fwk::ICommandManager* manager);

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

namespace Helpers {
// node is valid and a set-data or get-data node.
TORVO_DATAMODEL_EXPORT bool IsGetSetDataNode(const NodeAccessor& node);
// item is valid and of the graph item type itemType (TorvoType names).
TORVO_DATAMODEL_EXPORT bool IsValidGraphItemType(const ItemAccessor& item, const char* itemType);
} // namespace Helpers

} // namespace datamodel
} // namespace torvo
