// The records of the in-memory graph (internal): one struct per kind of item.
//
// Items are held by shared_ptr in a tree (library > compound > node > port,
// library > type / value / dictionary). A parent owns its children; a child
// knows its parent through a weak_ptr. Accessor contexts hold weak_ptrs, so
// an accessor never keeps an item alive. A removed item is kept alive by the
// undo command that removed it and is flagged removed; undoing the removal
// puts the very same object back, which makes its accessors valid again.
#pragma once

#include "torvodatamodel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace torvo {
namespace datamodel {

class GraphStore;

struct GraphItem {
    explicit GraphItem(ItemKind itemKind)
        : kind(itemKind)
    {
    }
    GraphItem(const GraphItem&) = delete;
    GraphItem& operator=(const GraphItem&) = delete;

    // In the graph: neither it nor an owner is removed, and the graph lives.
    bool IsAlive() const;
    // The owner while it exists, without taking a reference to it.
    const GraphItem* Owner() const { return parent.expired() ? nullptr : owner; }

    std::weak_ptr<GraphItem> parent; // the owner; empty for libraries
    // The same owner, for walks that need no reference of their own: it may
    // be followed only while parent has not expired.
    const GraphItem* owner = nullptr;
    // The small fields last: a record's own small fields fill the padding
    // after them.
    ItemKind kind;
    bool removed = false; // taken out of the graph (held by an undo command)

protected:
    // Not virtual, which keeps a pointer's worth out of every record: items
    // are made by make_shared of their own struct, whose control block
    // destroys the right type, and are never deleted through this base.
    ~GraphItem();
};

struct LibraryItem;

struct TypeItem : GraphItem {
    TypeItem()
        : GraphItem(ItemKind::Type)
    {
    }
    // Frees the types it alone holds without recursing, however long the
    // chain of aliases or members behind it.
    ~TypeItem();
    // The type at the end of the alias chain (this type unless an alias).
    const TypeItem* Resolved() const;
    // A single value (a leaf port or a leaf data value).
    bool IsLeaf() const;
    // The default leaf value (the value type's zero unless one was given).
    CSimpleValue DefaultLeafValue() const;

    std::string key; // upper-case UID
    std::string name;
    int typeKind = 1;
    int contentType = 0;
    int valueType = 0;
    std::shared_ptr<TypeItem> alias;
    std::map<int, std::string> enumDefinition;
    std::vector<std::pair<std::string, std::shared_ptr<TypeItem>>> members;
    std::shared_ptr<TypeItem> element;
    std::uint64_t defaultSize = 0;
    CSimpleValue defaultValue;
    std::string description; // what the type is for; may be empty
    // Number of items a value of this type makes (itself and every part).
    std::uint64_t treeSize = 1;
    // Levels of a value's tree: 1 for a leaf or an empty structure, one more
    // than its deepest member or element otherwise; an alias's is its target's.
    std::uint64_t depth = 1;
    // The end of the alias chain, found once when the alias is made.
    const TypeItem* aliasTarget = nullptr;
};

// A value most records leave unset, held apart so that it costs a pointer
// in the record until one is set. It reads and is assigned as a CSimpleValue;
// an unset one reads as an invalid value.
class HeldValue {
public:
    HeldValue() = default;
    HeldValue& operator=(const CSimpleValue& value)
    {
        if (value.IsValid())
            Held() = value;
        else
            m_value.reset();
        return *this;
    }
    operator const CSimpleValue&() const { return m_value ? *m_value : Unset(); }
    // For the code that fills the value in place.
    operator CSimpleValue&() { return Held(); }

private:
    CSimpleValue& Held()
    {
        if (!m_value)
            m_value = std::make_unique<CSimpleValue>();
        return *m_value;
    }
    static const CSimpleValue& Unset()
    {
        static const CSimpleValue unset;
        return unset;
    }

    std::unique_ptr<CSimpleValue> m_value;
};

// Every port state other than eNormal given to a port (read from a file or
// set by a command) is noted here; PortDescriptorAccessor::AnyPortStateSet
// answers from it.
void NotePortState(int state);

struct PortItem : GraphItem {
    PortItem()
        : GraphItem(ItemKind::Port)
        , input(true)
        , alternate(false)
        , hasOverride(false)
        , state(0)
    {
    }
    // The node the port belongs to (through parent ports), or null.
    std::shared_ptr<struct NodeItem> Node() const;
    std::shared_ptr<PortItem> ParentPort() const;

    // Ordered and packed for size: a graph may hold millions of ports. The
    // flags and the state share the padding after the item's own fields.
    bool input : 1;
    bool alternate : 1; // a top-level port of the alternate list
    bool hasOverride : 1;
    int state : 8; // a PortDescriptorAccessor state (eNormal to eHidden)
    std::string name;
    std::shared_ptr<TypeItem> type;
    // Top-level ports that have one: what the port is for. Held apart, as
    // most ports have none.
    std::unique_ptr<std::string> description;
    CSimpleValue value;
    HeldValue overrideValue; // set on few ports
    std::vector<std::shared_ptr<PortItem>> children;
};

struct CompoundItem;

struct NodeItem : GraphItem {
    NodeItem()
        : GraphItem(ItemKind::Node)
    {
    }
    std::shared_ptr<CompoundItem> Compound() const;

    std::string name;
    int nodeKind = 0;
    std::vector<std::shared_ptr<PortItem>> ports;
    std::vector<std::shared_ptr<PortItem>> alternatePorts;
    std::weak_ptr<CompoundItem> reference;
};

struct ConnectionItem : GraphItem {
    ConnectionItem()
        : GraphItem(ItemKind::Connection)
    {
    }
    std::shared_ptr<PortItem> source;
    std::shared_ptr<PortItem> target;
};

struct CommentItem : GraphItem {
    CommentItem()
        : GraphItem(ItemKind::Comment)
    {
    }
    std::string text;
};

struct CompoundItem : GraphItem {
    CompoundItem()
        : GraphItem(ItemKind::Compound)
    {
    }
    std::shared_ptr<LibraryItem> Library() const;

    std::string id; // upper-case UID
    std::string name;
    std::vector<std::shared_ptr<NodeItem>> nodes;
    std::vector<std::shared_ptr<ConnectionItem>> connections;
    std::vector<std::shared_ptr<CommentItem>> comments;
    std::vector<ICompoundNotification*> observers; // not owned, in registration order
};

struct DataItem : GraphItem {
    DataItem()
        : GraphItem(ItemKind::Data)
    {
    }
    bool topLevel = false;
    std::string id;   // top-level values only
    std::string name; // the value's name, a member's name, or "[i]" for an array element
    std::shared_ptr<TypeItem> type;
    CSimpleValue value; // leaf values
    std::vector<std::shared_ptr<DataItem>> members;
};

struct DictionaryEntryItem : GraphItem {
    DictionaryEntryItem()
        : GraphItem(ItemKind::DictionaryEntry)
    {
    }
    std::string name;
};

struct DictionaryItem : GraphItem {
    DictionaryItem()
        : GraphItem(ItemKind::Dictionary)
    {
    }
    std::vector<std::shared_ptr<DictionaryEntryItem>> entries;
};

struct TocItem : GraphItem {
    TocItem()
        : GraphItem(ItemKind::ItemTOC)
    {
    }
};

struct LibraryItem : GraphItem {
    LibraryItem()
        : GraphItem(ItemKind::ItemLibrary)
    {
    }
    GraphStore* store = nullptr; // the owning store; cleared when the graph goes away
    bool builtin = false;
    std::string name;
    ItemLibraryAccessor::Permission permission = ItemLibraryAccessor::eReadWrite;
    std::vector<std::shared_ptr<TypeItem>> types;
    std::vector<std::shared_ptr<CompoundItem>> compounds;
    std::vector<std::shared_ptr<DataItem>> values;
    std::shared_ptr<DictionaryItem> dictionary; // null: the library has none
    std::shared_ptr<TocItem> toc;
};

// The library that (through its owners) holds item, or null.
std::shared_ptr<LibraryItem> LibraryOf(const std::shared_ptr<const GraphItem>& item);

} // namespace datamodel
} // namespace torvo
