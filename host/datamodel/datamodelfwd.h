// Forward declarations of the data model's classes and the kinds of items.
#pragma once

namespace pkf {
namespace fwk {
class ICommandManager;
}
} // namespace pkf

namespace torvo {
class ITorvoEditorContext;

namespace datamodel {

class AccessorContext; // the shared handle state behind accessors (internal)
class BaseAccessor;
class CGraph;
class CSimpleValue;
class CommentAccessor;
class CompoundAccessor;
class CompoundModifierAccessor;
class ConnectionAccessor;
class DataAccessor;
class DictionaryAccessor;
class DictionaryEntryAccessor;
class FunctionAccessor;
class ICompoundModifierSink;
class ICompoundNotification;
class IModifier;
class ItemAccessor;
class ItemID;
class ItemLibraryAccessor;
class ItemTOCAccessor;
class LoopCompoundAccessor;
class NodeAccessor;
class PortDescriptorAccessor;
class TypeAccessor;
class TypeDescriptorAccessor;
class UnspecifiedAccessor;

// What an item is (BaseAccessor::GetItemKind).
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

} // namespace datamodel
} // namespace torvo
