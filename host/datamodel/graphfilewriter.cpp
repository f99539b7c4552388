// GraphFileWriter: libraries, types, compounds, values and assets to JSON.
#include "graphfilewriter.h"

#include "graphjsonvalues.h"
#include "graphstore.h"
#include "jsonbytecount.h"

#include "dbobjectid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace torvo {
namespace datamodel {

namespace {

// The document as Write renders it: a tree of Qt's JSON values.
struct JsonTree {
    using Value = QJsonValue;
    using Object = QJsonObject;
    using Array = QJsonArray;

    static Value Text(const std::string& text) { return JsonText(text); }
    // QLatin1String takes one byte as one character, so this is for the fixed ASCII words of the
    // format; text that comes from the graph is UTF-8 and goes through Text.
    static Value Word(const char* ascii) { return QJsonValue(QLatin1String(ascii)); }
    static Value Number(double value) { return value; }
    static Value Integer(int value) { return value; }
    static Value Bool(bool value) { return value; }
    static Value Null() { return QJsonValue(); }
    // The object stores a copy of value, and inserting a key it already has replaces the earlier
    // value. A nested object or array must therefore be complete before it is set or appended to
    // its parent: what is added to it later does not show in the document.
    static void Set(Object& object, const char* key, const Value& value) { object.insert(QLatin1String(key), value); }
    // For keys that come from the graph, such as the member names DataTreeToJson uses; fixed keys
    // take the overload above.
    static void Set(Object& object, const std::string& key, const Value& value) { object.insert(JsonText(key), value); }
    static void Append(Array& array, const Value& value) { array.append(value); }
};

// The functions below make the document for either form: JsonTree for the
// text, JsonByteCount for its compact size, so the two cannot differ.

const char* StateName(int state)
{
    switch (state) {
    case PortDescriptorAccessor::eLocked:
        return "locked";
    case PortDescriptorAccessor::eHidden:
        return "hidden";
    // PortToJson asks for a name only when the state is not eNormal, so this branch catches just
    // states outside the known ones.
    default:
        return "normal";
    }
}

const char* NodeKindName(int kind)
{
    switch (kind) {
    case NodeAccessor::eSetData:
        return "setData";
    case NodeAccessor::eGetData:
        return "getData";
    default:
        return "function";
    }
}

std::int64_t ParseInteger(const std::string& text)
{
    // from_chars leaves result alone when it finds no number or one that does not fit, so such
    // text gives 0. It depends on no locale and takes no leading white space or plus sign.
    std::int64_t result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

double ParseDouble(const std::string& text)
{
    // As in ParseInteger, text that holds no number gives zero, and the decimal point is a dot
    // under every locale.
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// The lossless JSON form of a valid leaf value: numbers up to 32 bits and
// reals as JSON numbers, 64-bit integers as decimal text.
template <class Json>
typename Json::Value LeafToJson(const CSimpleValue& value)
{
    switch (value.GetType()) {
    case CSimpleValue::eBool:
        return Json::Bool(value.GetBoolValue());
    case CSimpleValue::eInt8:
    case CSimpleValue::eUInt8:
    case CSimpleValue::eInt16:
    case CSimpleValue::eInt32:
    case CSimpleValue::eUInt16:
    case CSimpleValue::eUInt32:
        // A double has 53 bits of precision, so every integer of up to 32 bits, 4294967295
        // included, passes through it unchanged.
        return Json::Number(static_cast<double>(ParseInteger(value.GetStringRepresentation(-1))));
    // These stay text because a double cannot hold them all: 9007199254740993 (2^53 + 1) would
    // come back as 9007199254740992.
    case CSimpleValue::eInt64:
    case CSimpleValue::eUInt64:
        return Json::Text(value.GetStringRepresentation(-1));
    case CSimpleValue::eFloat:
    case CSimpleValue::eDouble: {
        // JSON numbers lose the sign of zero, so -0 is written as text. A
        // float is written as its own shortest text, read as a double.
        std::string text = value.GetStringRepresentation(-1);
        // -0.0 compares equal to 0.0, so it takes both tests to find it: -0.5 passes the first but
        // not the second and goes on as a number.
        if (std::signbit(value.GetDoubleValue()) && value.GetDoubleValue() == 0.0)
            return Json::Text(text);
        // For the float 0.1 with the text "0.1" this gives the double 0.1; widening the float
        // itself would give 0.10000000149011612 and put all those digits in the file.
        return Json::Number(ParseDouble(text));
    }
    case CSimpleValue::eString:
        return Json::Text(value.GetStringValue());
    // An invalid value, or one of a type not listed above, becomes null.
    default:
        return Json::Null();
    }
}

// How a file names a type: a built-in by its name, as the reader accepts
// it ("float", "assetReference"), every other type by its key.
template <class Json>
typename Json::Value TypeReference(const TypeItem& type)
{
    // A type whose owner is gone, or is not a library, falls through to its key.
    std::shared_ptr<GraphItem> owner = type.parent.lock();
    if (owner && owner->kind == ItemKind::ItemLibrary) {
        const auto& library = static_cast<const LibraryItem&>(*owner);
        // The name is used only if looking it up in the store leads back to this very object; a
        // built-in whose name finds another type is written by its key, so the reference cannot
        // point to the wrong type.
        if (library.builtin && library.store && library.store->FindType(type.name).get() == &type)
            return Json::Text(type.name);
    }
    return Json::Text(type.key);
}

template <class Json>
typename Json::Object TypeToJson(const TypeItem& type)
{
    typename Json::Object json;
    Json::Set(json, "key", Json::Text(type.key));
    Json::Set(json, "name", Json::Text(type.name));
    // The kind is that of the end of the alias chain, while aliasOf below names just the next
    // step. For A, an alias of B, itself an alias of C, the record of A has the kind of C and
    // aliasOf B, so the chain is kept.
    Json::Set(json, "kind", Json::Integer(type.Resolved()->typeKind));
    if (!type.description.empty())
        Json::Set(json, "description", Json::Text(type.description));
    // The record of an alias stops here, without value type, members, element or default. The
    // alias pointer is followed unchecked, so contentType 2 requires it to be set.
    if (type.contentType == 2) {
        Json::Set(json, "contentType", Json::Word("alias"));
        Json::Set(json, "aliasOf", TypeReference<Json>(*type.alias));
        return json;
    }
    Json::Set(json, "contentType", Json::Word(type.contentType == 1 ? "enum" : "plain"));
    if (type.valueType != 0)
        Json::Set(json, "valueType", Json::Word(CSimpleValue::GetTypeName(type.valueType)));
    if (type.contentType == 1) {
        typename Json::Array entries;
        // The map is walked in ascending order of the numbers, whatever order the entries were
        // added in.
        for (const auto& entry : type.enumDefinition) {
            typename Json::Object item;
            Json::Set(item, "value", Json::Integer(entry.first));
            Json::Set(item, "name", Json::Text(entry.second));
            Json::Append(entries, item);
        }
        Json::Set(json, "enum", entries);
    }
    // What is left is a structure: no value type and not an array (kind 4). An empty one still
    // gets its empty "members" list.
    if (type.valueType == 0 && type.typeKind != 4) {
        typename Json::Array members;
        // Members go out as an array of name and type pairs because their order matters; as keys
        // of one object they would be sorted by name.
        for (const auto& member : type.members) {
            typename Json::Object item;
            Json::Set(item, "name", Json::Text(member.first));
            Json::Set(item, "type", TypeReference<Json>(*member.second));
            Json::Append(members, item);
        }
        Json::Set(json, "members", members);
    }
    if (type.typeKind == 4) {
        Json::Set(json, "elementType", TypeReference<Json>(*type.element));
        // Integer takes an int, so the 64-bit size goes through a double, which is exact up to
        // 2^53.
        Json::Set(json, "size", Json::Number(static_cast<double>(type.defaultSize)));
    }
    if (type.defaultValue.IsValid())
        Json::Set(json, "default", LeafToJson<Json>(type.defaultValue));
    return json;
}

// Byte i of a UID as two upper-case hexadecimal digits, with the "-" that
// follows bytes 3, 5, 7 and 9.
void AppendUidByte(std::string& text, std::size_t i, std::uint8_t byte)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // The high half of the byte comes first: 0x3F gives 3 and then 15, so "3F".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
    // The dashes fall after 4, 6, 8 and 10 bytes, which groups the digits of 16 bytes as
    // 8-4-4-4-12.
    if (i == 3 || i == 5 || i == 7 || i == 9)
        text += '-';
}

// The UID text of an asset-reference port whose parts carry nothing but the
// 16 bytes (one sub-port each way down, no state, no override), as the
// reader takes it back; "" when the tree holds more than that.
std::string PortAssetRefText(const PortItem& port)
{
    std::shared_ptr<PortItem> bytes = AssetRefBytes(port);
    // The tests run from left to right, so each front() is reached only after its list is known to
    // hold exactly one port.
    if (!bytes || port.children.size() != 1 || port.children.front()->children.size() != 1
        || bytes->children.size() != static_cast<std::size_t>(kel4::DbObjectId::kSize))
        return std::string();
    const PortItem& id = *port.children.front();
    // The state of port itself is not tested here: PortToJson writes it beside the UID, so it is
    // not lost. The states of these two inner ports would have no place in the short form.
    if (id.state != PortDescriptorAccessor::eNormal || bytes->state != PortDescriptorAccessor::eNormal)
        return std::string();
    std::string text;
    // 32 digits and 4 dashes.
    text.reserve(36);
    for (std::size_t i = 0; i < bytes->children.size(); ++i) {
        const PortItem& byte = *bytes->children[i];
        // One byte with anything extra discards the text made so far, and PortToJson then writes
        // the whole tree of children instead.
        if (byte.hasOverride || byte.state != PortDescriptorAccessor::eNormal || !byte.children.empty())
            return std::string();
        AppendUidByte(text, i, byte.value.GetUInt8Value());
    }
    return text;
}

// Recurses through the sub-ports. Only the ports of a node's own lists are topLevel and carry
// type, direction and description; an array element leaves out its name, as its place in
// "children" identifies it.
template <class Json>
typename Json::Object PortToJson(const PortItem& port, bool topLevel, bool arrayElement)
{
    typename Json::Object json;
    if (!arrayElement)
        Json::Set(json, "name", Json::Text(port.name));
    if (topLevel) {
        Json::Set(json, "type", TypeReference<Json>(*port.type));
        Json::Set(json, "direction", Json::Word(port.input ? "input" : "output"));
        if (port.description && !port.description->empty())
            Json::Set(json, "description", Json::Text(*port.description));
    }
    // The normal state is left out, so a port without "state" is a normal one.
    if (port.state != PortDescriptorAccessor::eNormal)
        Json::Set(json, "state", Json::Word(StateName(port.state)));
    if (port.type->IsLeaf()) {
        Json::Set(json, "value", LeafToJson<Json>(port.value));
        // The flag decides, not the held value. As port is const, HeldValue converts through its
        // const operator, so reading an override that is unset would not allocate one.
        if (port.hasOverride)
            Json::Set(json, "override", LeafToJson<Json>(port.overrideValue));
        return json;
    }
    if (IsAssetRefType(*port.type)) {
        // An empty answer means the short form would lose something, and the code goes on to the
        // full "children" form.
        const std::string uid = PortAssetRefText(port);
        if (!uid.empty()) {
            Json::Set(json, "value", Json::Text(uid));
            return json;
        }
    }
    // Resolved makes an alias of an array count as an array too; otherwise its elements would be
    // written with names.
    const bool array = port.type->Resolved()->typeKind == 4;
    typename Json::Array children;
    for (const auto& child : port.children)
        Json::Append(children, PortToJson<Json>(*child, false, array));
    Json::Set(json, "children", children);
    return json;
}

template <class Json>
typename Json::Array PortsToJson(const std::vector<std::shared_ptr<PortItem>>& ports)
{
    typename Json::Array json;
    for (const auto& port : ports)
        Json::Append(json, PortToJson<Json>(*port, true, false));
    return json;
}

// The 16 identifier bytes as UID text, or "" when the tree holds another number of bytes.
std::string AssetRefText(const DataItem& data)
{
    // Data items have no state or override, so unlike PortAssetRefText this needs to check no more
    // than the number of bytes.
    std::shared_ptr<DataItem> bytes = AssetRefBytes(data);
    if (!bytes || bytes->members.size() != static_cast<std::size_t>(kel4::DbObjectId::kSize))
        return std::string();
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes->members.size(); ++i)
        AppendUidByte(text, i, bytes->members[i]->value.GetUInt8Value());
    return text;
}

// Writes the bare value without id, name or type: a leaf as a scalar, an array as a JSON array and
// a structure as an object. LibraryToJson puts the rest around it for a top-level value.
template <class Json>
typename Json::Value DataTreeToJson(const DataItem& data)
{
    if (data.type->IsLeaf())
        return LeafToJson<Json>(data.value);
    if (IsAssetRefType(*data.type)) {
        const std::string uid = AssetRefText(data);
        if (!uid.empty())
            return Json::Text(uid);
    }
    if (data.type->Resolved()->typeKind == 4) {
        typename Json::Array elements;
        // The "[i]" names of the elements are dropped, as their order in the array says the same.
        for (const auto& member : data.members)
            Json::Append(elements, DataTreeToJson<Json>(*member));
        return elements;
    }
    typename Json::Object members;
    for (const auto& member : data.members)
        Json::Set(members, member->name, DataTreeToJson<Json>(*member));
    return members;
}

std::string PortPath(const std::shared_ptr<PortItem>& port)
{
    // Built from the port outwards: for port c in b in the top-level port a, the path grows from
    // "c" to "b/c" to "a/b/c". A top-level port gives just its name.
    std::string path = port->name;
    for (std::shared_ptr<PortItem> up = port->ParentPort(); up; up = up->ParentPort())
        path = up->name + "/" + path;
    return path;
}

template <class Json>
typename Json::Object PortEndToJson(const std::shared_ptr<PortItem>& port)
{
    typename Json::Object json;
    std::shared_ptr<NodeItem> node = port->Node();
    // A port that no longer finds its node is written with an empty node name instead of being
    // followed through null.
    Json::Set(json, "node", Json::Text(node ? node->name : std::string()));
    Json::Set(json, "port", Json::Text(PortPath(port)));
    return json;
}

template <class Json>
typename Json::Object CompoundToJson(const CompoundItem& compound)
{
    typename Json::Object json;
    Json::Set(json, "id", Json::Text(compound.id));
    Json::Set(json, "name", Json::Text(compound.name));
    typename Json::Array nodes;
    for (const auto& node : compound.nodes) {
        typename Json::Object item;
        Json::Set(item, "name", Json::Text(node->name));
        Json::Set(item, "kind", Json::Word(NodeKindName(node->nodeKind)));
        // The reference is a weak pointer: for a node that refers to no compound, or to one that
        // has been destroyed, the key is left out.
        if (std::shared_ptr<CompoundItem> reference = node->reference.lock())
            Json::Set(item, "reference", Json::Text(reference->id));
        Json::Set(item, "ports", PortsToJson<Json>(node->ports));
        if (!node->alternatePorts.empty())
            Json::Set(item, "alternatePorts", PortsToJson<Json>(node->alternatePorts));
        Json::Append(nodes, item);
    }
    Json::Set(json, "nodes", nodes);
    typename Json::Array connections;
    for (const auto& connection : compound.connections) {
        typename Json::Object item;
        Json::Set(item, "source", PortEndToJson<Json>(connection->source));
        Json::Set(item, "target", PortEndToJson<Json>(connection->target));
        Json::Append(connections, item);
    }
    Json::Set(json, "connections", connections);
    typename Json::Array comments;
    for (const auto& comment : compound.comments) {
        typename Json::Object item;
        Json::Set(item, "text", Json::Text(comment->text));
        Json::Append(comments, item);
    }
    Json::Set(json, "comments", comments);
    return json;
}

template <class Json>
typename Json::Object LibraryToJson(const LibraryItem& library)
{
    typename Json::Object json;
    Json::Set(json, "name", Json::Text(library.name));
    // Any permission other than eReadOnly is written as "readWrite".
    Json::Set(json, "permission",
              Json::Word(library.permission == ItemLibraryAccessor::eReadOnly ? "readOnly" : "readWrite"));
    typename Json::Array types;
    for (const auto& type : library.types)
        Json::Append(types, TypeToJson<Json>(*type));
    Json::Set(json, "types", types);
    typename Json::Array compounds;
    for (const auto& compound : library.compounds)
        Json::Append(compounds, CompoundToJson<Json>(*compound));
    Json::Set(json, "compounds", compounds);
    typename Json::Array values;
    for (const auto& value : library.values) {
        typename Json::Object item;
        Json::Set(item, "id", Json::Text(value->id));
        Json::Set(item, "name", Json::Text(value->name));
        Json::Set(item, "type", TypeReference<Json>(*value->type));
        Json::Set(item, "value", DataTreeToJson<Json>(*value));
        Json::Append(values, item);
    }
    Json::Set(json, "values", values);
    // A library without a dictionary has no such key, while an empty dictionary gives an empty
    // list, so the two stay distinct.
    if (library.dictionary) {
        typename Json::Array entries;
        for (const auto& entry : library.dictionary->entries)
            Json::Append(entries, Json::Text(entry->name));
        Json::Set(json, "dictionary", entries);
    }
    return json;
}

template <class Json>
typename Json::Object DocumentToJson(GraphStore& store)
{
    typename Json::Object root;
    Json::Set(root, "format", Json::Word("torvo-graph"));
    Json::Set(root, "version", Json::Integer(1));
    typename Json::Array libraries;
    for (const auto& library : store.Libraries()) {
        // Built-in libraries are not written; TypeReference names their types by name where other
        // libraries use them.
        if (!library->builtin)
            Json::Append(libraries, LibraryToJson<Json>(*library));
    }
    Json::Set(root, "libraries", libraries);
    typename Json::Array assets;
    // Only assets of compounds: the file can name nothing else.
    for (const auto& asset : store.Assets().GetAssets()) {
        // The id found must equal the asset's id exactly, so an asset whose id merely leads to a
        // compound in some other spelling is left out.
        std::shared_ptr<CompoundItem> compound = store.FindCompound(asset->GetId().GetStr());
        if (!compound || compound->id != asset->GetId().GetStr())
            continue;
        typename Json::Object item;
        Json::Set(item, "compound", Json::Text(compound->id));
        Json::Set(item, "readOnly", Json::Bool(asset->IsReadOnly()));
        Json::Append(assets, item);
    }
    Json::Set(root, "assets", assets);
    return root;
}

} // namespace

std::string GraphFileWriter::Write(GraphStore& store, bool compact)
{
    const QJsonDocument document(DocumentToJson<JsonTree>(store));
    QByteArray bytes = document.toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
    // The length is passed along, so the text is copied by its size and not up to a first NUL.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::uint64_t GraphFileWriter::CompactSize(GraphStore& store)
{
    // Walks the same graph through the same functions as Write, and the root object converts to
    // the number of bytes. JsonByteCount must therefore offer every type and function that
    // JsonTree does, and a new one used above has to be added to both.
    return DocumentToJson<JsonByteCount>(store);
}

} // namespace datamodel
} // namespace torvo
