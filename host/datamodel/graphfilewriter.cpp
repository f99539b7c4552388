// GraphFileWriter: libraries, types, compounds, values and assets to JSON.
#include "graphfilewriter.h"

#include "graphjsonvalues.h"
#include "graphstore.h"

#include "dbobjectid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace torvo {
namespace datamodel {

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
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

QJsonObject PortToJson(const PortItem& port, bool topLevel, bool arrayElement)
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
    for (const auto& child : port.children)
        children.append(PortToJson(*child, false, array));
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

QJsonObject CompoundToJson(const CompoundItem& compound)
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
        item["ports"] = PortsToJson(node->ports);
        if (!node->alternatePorts.empty())
            item["alternatePorts"] = PortsToJson(node->alternatePorts);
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

QJsonObject LibraryToJson(const LibraryItem& library)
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
        compounds.append(CompoundToJson(*compound));
    json["compounds"] = compounds;
    QJsonArray values;
    for (const auto& value : library.values) {
        QJsonObject item;
        item["id"] = Text(value->id);
        item["name"] = Text(value->name);
        item["type"] = TypeReference(*value->type);
        item["value"] = DataTreeToJson(*value);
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

} // namespace

std::string GraphFileWriter::Write(GraphStore& store, bool compact)
{
    QJsonObject root;
    root["format"] = "torvo-graph";
    root["version"] = 1;
    QJsonArray libraries;
    for (const auto& library : store.Libraries()) {
        if (!library->builtin)
            libraries.append(LibraryToJson(*library));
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
    QByteArray bytes = QJsonDocument(root).toJson(compact ? QJsonDocument::Compact : QJsonDocument::Indented);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace datamodel
} // namespace torvo
