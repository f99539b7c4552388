// GraphFileWriter: libraries, types, compounds, values and assets to JSON.
#include "graphfilewriter.h"

#include "graphjsonvalues.h"
#include "graphstore.h"

#include "dbobjectid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdio>

namespace torvo {
namespace datamodel {

namespace {

QString Text(const std::string& text)
{
    return JsonText(text);
}

const char* StateName(int state)
{
    switch (state) {
    case PortDescriptorAccessor::eLocked:
        return "locked";
    case PortDescriptorAccessor::eHidden:
        return "hidden";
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

// How a file names a type: a built-in by its name, as the reader accepts
// it ("float", "assetReference"), every other type by its key.
QString TypeReference(const TypeItem& type)
{
    std::shared_ptr<GraphItem> owner = type.parent.lock();
    if (owner && owner->kind == ItemKind::ItemLibrary) {
        const auto& library = static_cast<const LibraryItem&>(*owner);
        if (library.builtin && library.store && library.store->FindType(type.name).get() == &type)
            return Text(type.name);
    }
    return Text(type.key);
}

QJsonObject TypeToJson(const TypeItem& type)
{
    QJsonObject json;
    json["key"] = Text(type.key);
    json["name"] = Text(type.name);
    json["kind"] = type.Resolved()->typeKind;
    if (!type.description.empty())
        json["description"] = Text(type.description);
    if (type.contentType == 2) {
        json["contentType"] = "alias";
        json["aliasOf"] = TypeReference(*type.alias);
        return json;
    }
    json["contentType"] = type.contentType == 1 ? "enum" : "plain";
    if (type.valueType != 0)
        json["valueType"] = CSimpleValue::GetTypeName(type.valueType);
    if (type.contentType == 1) {
        QJsonArray entries;
        for (const auto& entry : type.enumDefinition) {
            QJsonObject item;
            item["value"] = entry.first;
            item["name"] = Text(entry.second);
            entries.append(item);
        }
        json["enum"] = entries;
    }
    if (type.valueType == 0 && type.typeKind != 4) {
        QJsonArray members;
        for (const auto& member : type.members) {
            QJsonObject item;
            item["name"] = Text(member.first);
            item["type"] = TypeReference(*member.second);
            members.append(item);
        }
        json["members"] = members;
    }
    if (type.typeKind == 4) {
        json["elementType"] = TypeReference(*type.element);
        json["size"] = static_cast<double>(type.defaultSize);
    }
    if (type.defaultValue.IsValid())
        json["default"] = LeafToJson(type.defaultValue);
    return json;
}

// The UID text of an asset-reference port whose parts carry nothing but the
// 16 bytes (one sub-port each way down, no state, no override), as the
// reader takes it back; "" when the tree holds more than that.
std::string PortAssetRefText(const PortItem& port)
{
    std::shared_ptr<PortItem> bytes = AssetRefBytes(port);
    if (!bytes || port.children.size() != 1 || port.children.front()->children.size() != 1
        || bytes->children.size() != static_cast<std::size_t>(kel4::DbObjectId::kSize))
        return std::string();
    const PortItem& id = *port.children.front();
    if (id.state != PortDescriptorAccessor::eNormal || bytes->state != PortDescriptorAccessor::eNormal)
        return std::string();
    std::string text;
    for (std::size_t i = 0; i < bytes->children.size(); ++i) {
        const PortItem& byte = *bytes->children[i];
        if (byte.hasOverride || byte.state != PortDescriptorAccessor::eNormal || !byte.children.empty())
            return std::string();
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02X", byte.value.GetUInt8Value());
        text += pair;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

// shallow: the sub-ports left out, an empty "children" list in their place.
QJsonObject PortToJson(const PortItem& port, bool topLevel, bool arrayElement, bool shallow = false)
{
    QJsonObject json;
    if (!arrayElement)
        json["name"] = Text(port.name);
    if (topLevel) {
        json["type"] = TypeReference(*port.type);
        json["direction"] = port.input ? "input" : "output";
        if (port.description && !port.description->empty())
            json["description"] = Text(*port.description);
    }
    if (port.state != PortDescriptorAccessor::eNormal)
        json["state"] = StateName(port.state);
    if (port.type->IsLeaf()) {
        json["value"] = LeafToJson(port.value);
        if (port.hasOverride)
            json["override"] = LeafToJson(port.overrideValue);
        return json;
    }
    if (IsAssetRefType(*port.type)) {
        const std::string uid = PortAssetRefText(port);
        if (!uid.empty()) {
            json["value"] = Text(uid);
            return json;
        }
    }
    bool array = port.type->Resolved()->typeKind == 4;
    QJsonArray children;
    for (std::size_t i = 0; !shallow && i < port.children.size(); ++i)
        children.append(PortToJson(*port.children[i], false, array));
    json["children"] = children;
    return json;
}

QJsonArray PortsToJson(const std::vector<std::shared_ptr<PortItem>>& ports)
{
    QJsonArray json;
    for (const auto& port : ports)
        json.append(PortToJson(*port, true, false));
    return json;
}

// The 16 identifier bytes as UID text, or "" when the tree holds another number of bytes.
std::string AssetRefText(const DataItem& data)
{
    std::shared_ptr<DataItem> bytes = AssetRefBytes(data);
    if (!bytes || bytes->members.size() != static_cast<std::size_t>(kel4::DbObjectId::kSize))
        return std::string();
    std::string text;
    for (std::size_t i = 0; i < bytes->members.size(); ++i) {
        char pair[3];
        std::snprintf(pair, sizeof(pair), "%02X", bytes->members[i]->value.GetUInt8Value());
        text += pair;
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += '-';
    }
    return text;
}

QJsonValue DataTreeToJson(const DataItem& data)
{
    if (data.type->IsLeaf())
        return LeafToJson(data.value);
    if (IsAssetRefType(*data.type)) {
        std::string uid = AssetRefText(data);
        if (!uid.empty())
            return Text(uid);
    }
    if (data.type->Resolved()->typeKind == 4) {
        QJsonArray elements;
        for (const auto& member : data.members)
            elements.append(DataTreeToJson(*member));
        return elements;
    }
    QJsonObject members;
    for (const auto& member : data.members)
        members[Text(member->name)] = DataTreeToJson(*member);
    return members;
}

std::string PortPath(const std::shared_ptr<PortItem>& port)
{
    std::string path = port->name;
    for (std::shared_ptr<PortItem> up = port->ParentPort(); up; up = up->ParentPort())
        path = up->name + "/" + path;
    return path;
}

QJsonObject PortEndToJson(const std::shared_ptr<PortItem>& port)
{
    QJsonObject json;
    std::shared_ptr<NodeItem> node = port->Node();
    json["node"] = Text(node ? node->name : std::string());
    json["port"] = Text(PortPath(port));
    return json;
}

QJsonObject CompoundToJson(const CompoundItem& compound, bool skeleton)
{
    QJsonObject json;
    json["id"] = Text(compound.id);
    json["name"] = Text(compound.name);
    QJsonArray nodes;
    for (const auto& node : compound.nodes) {
        QJsonObject item;
        item["name"] = Text(node->name);
        item["kind"] = NodeKindName(node->nodeKind);
        if (std::shared_ptr<CompoundItem> reference = node->reference.lock())
            item["reference"] = Text(reference->id);
        item["ports"] = skeleton ? QJsonArray() : PortsToJson(node->ports);
        if (!node->alternatePorts.empty())
            item["alternatePorts"] = skeleton ? QJsonArray() : PortsToJson(node->alternatePorts);
        nodes.append(item);
    }
    json["nodes"] = nodes;
    QJsonArray connections;
    for (const auto& connection : compound.connections) {
        QJsonObject item;
        item["source"] = PortEndToJson(connection->source);
        item["target"] = PortEndToJson(connection->target);
        connections.append(item);
    }
    json["connections"] = connections;
    QJsonArray comments;
    for (const auto& comment : compound.comments) {
        QJsonObject item;
        item["text"] = Text(comment->text);
        comments.append(item);
    }
    json["comments"] = comments;
    return json;
}

QJsonObject LibraryToJson(const LibraryItem& library, bool skeleton)
{
    QJsonObject json;
    json["name"] = Text(library.name);
    json["permission"] = library.permission == ItemLibraryAccessor::eReadOnly ? "readOnly" : "readWrite";
    QJsonArray types;
    for (const auto& type : library.types)
        types.append(TypeToJson(*type));
    json["types"] = types;
    QJsonArray compounds;
    for (const auto& compound : library.compounds)
        compounds.append(CompoundToJson(*compound, skeleton));
    json["compounds"] = compounds;
    QJsonArray values;
    for (const auto& value : library.values) {
        QJsonObject item;
        item["id"] = Text(value->id);
        item["name"] = Text(value->name);
        item["type"] = TypeReference(*value->type);
        item["value"] = skeleton ? QJsonValue() : DataTreeToJson(*value);
        values.append(item);
    }
    json["values"] = values;
    if (library.dictionary) {
        QJsonArray entries;
        for (const auto& entry : library.dictionary->entries)
            entries.append(Text(entry->name));
        json["dictionary"] = entries;
    }
    return json;
}

// The document; in the skeleton every node's port lists are empty and every
// value is null, so that the compact size can be counted part by part.
QJsonObject DocumentToJson(GraphStore& store, bool skeleton)
{
    QJsonObject root;
    root["format"] = "torvo-graph";
    root["version"] = 1;
    QJsonArray libraries;
    for (const auto& library : store.Libraries()) {
        if (!library->builtin)
            libraries.append(LibraryToJson(*library, skeleton));
    }
    root["libraries"] = libraries;
    QJsonArray assets;
    // Only assets of compounds: the file can name nothing else.
    for (const auto& asset : store.Assets().GetAssets()) {
        std::shared_ptr<CompoundItem> compound = store.FindCompound(asset->GetId().GetStr());
        if (!compound || compound->id != asset->GetId().GetStr())
            continue;
        QJsonObject item;
        item["compound"] = Text(compound->id);
        item["readOnly"] = asset->IsReadOnly();
        assets.append(item);
    }
    root["assets"] = assets;
    return root;
}

std::uint64_t CompactBytes(const QJsonObject& object)
{
    return static_cast<std::uint64_t>(QJsonDocument(object).toJson(QJsonDocument::Compact).size());
}

std::uint64_t CompactBytes(const QJsonValue& value)
{
    // A document holds an object or an array: the value inside "[" and "]".
    return static_cast<std::uint64_t>(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).size()) - 2;
}

// The bytes of ",", "[" and "]" around count elements counted apart.
std::uint64_t Separators(std::size_t count)
{
    return count > 0 ? count - 1 : 0;
}

// A port's compact form, its sub-ports counted one by one: the port with an
// empty "children" list, then each sub-port in its place.
std::uint64_t PortBytes(const PortItem& port, bool topLevel, bool arrayElement)
{
    QJsonObject json = PortToJson(port, topLevel, arrayElement, true);
    std::uint64_t bytes = CompactBytes(json);
    if (!json.contains("children"))
        return bytes;
    const bool array = port.type->Resolved()->typeKind == 4;
    for (const auto& child : port.children)
        bytes += PortBytes(*child, false, array);
    return bytes + Separators(port.children.size());
}

std::uint64_t PortsBytes(const std::vector<std::shared_ptr<PortItem>>& ports)
{
    std::uint64_t bytes = 0;
    for (const auto& port : ports)
        bytes += PortBytes(*port, true, false);
    return bytes + Separators(ports.size());
}

// A value tree's compact form, member by member.
std::uint64_t DataTreeBytes(const DataItem& data)
{
    if (data.type->IsLeaf())
        return CompactBytes(LeafToJson(data.value));
    if (IsAssetRefType(*data.type)) {
        // The UID text is built once: its JSON string is what the value saves as.
        const std::string uid = AssetRefText(data);
        if (!uid.empty())
            return CompactBytes(QJsonValue(Text(uid)));
    }
    std::uint64_t bytes = 2 + Separators(data.members.size());
    const bool array = data.type->Resolved()->typeKind == 4;
    for (const auto& member : data.members) {
        bytes += DataTreeBytes(*member);
        // "name": as an object member writes it: {"name":null} less "{", "null" and "}".
        if (!array)
            bytes += CompactBytes(QJsonObject{{Text(member->name), QJsonValue()}}) - 6;
    }
    return bytes;
}

} // namespace

std::string GraphFileWriter::Write(GraphStore& store, bool compact)
{
    const QJsonDocument document(DocumentToJson(store, false));
    QByteArray bytes = document.toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::uint64_t GraphFileWriter::CompactSize(GraphStore& store)
{
    // The skeleton, then each part in the place the skeleton kept empty: no
    // more than one port's or one value member's JSON is held at a time.
    std::uint64_t bytes = CompactBytes(DocumentToJson(store, true));
    for (const auto& library : store.Libraries()) {
        if (library->builtin)
            continue;
        for (const auto& compound : library->compounds) {
            for (const auto& node : compound->nodes) {
                bytes += PortsBytes(node->ports);
                if (!node->alternatePorts.empty())
                    bytes += PortsBytes(node->alternatePorts);
            }
        }
        for (const auto& value : library->values)
            bytes += DataTreeBytes(*value) - 4; // in place of null
    }
    return bytes;
}

} // namespace datamodel
} // namespace torvo
