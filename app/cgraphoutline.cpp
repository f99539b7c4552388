// CGraphOutline: walks libraries, compounds, nodes, ports and data values into text lines.
#include "cgraphoutline.h"

#include "cassetstore.h"
#include "cgraph.h"
#include "cvaluetext.h"

using namespace torvo::datamodel;

namespace {

// Two spaces for each level, so depth 3 gives six.
QString Indent(int depth)
{
    return QString(depth * 2, QLatin1Char(' '));
}

QString Name(const std::string& name)
{
    return CValueText::Quote(name);
}

// The enumeration behind type, following aliases (a chain always ends: an
// alias can name only a type made before it).
std::map<int, std::string> EnumOf(TypeAccessor type)
{
    // Stays empty when the chain ends in an invalid type or in anything but an enumeration.
    std::map<int, std::string> definition;
    while (type.IsValid()) {
        // Content type 1 is an enumeration and ends the walk with its definition; 2 is an alias
        // and leads one step further.
        if (type.GetContentType() == 1) {
            type.GetEnumDefinition(definition);
            break;
        }
        if (type.GetContentType() != 2)
            break;
        type = type.GetAliasedType();
    }
    return definition;
}

QString TypeName(const TypeAccessor& type)
{
    // The placeholder lets callers print a missing type without testing for it first.
    return type.IsValid() ? QString::fromStdString(type.GetTypeAsString(true)) : QStringLiteral("<no type>");
}

QString DescribeType(const TypeAccessor& type)
{
    QString text = QStringLiteral("type %1 kind %2").arg(Name(type.GetTypeAsString(true))).arg(type.GetKind());
    // An alias names its direct target and stops; the target's enumeration, members and elements
    // are not repeated on this line.
    if (type.GetContentType() == 2)
        return text + QStringLiteral(", alias of %1").arg(Name(type.GetAliasedType().GetTypeAsString(true)));
    // A null name and an empty one are both possible answers to guard against, and either leaves
    // the value type out.
    if (const char* valueType = CSimpleValue::GetTypeName(type.GetValueType())) {
        if (*valueType)
            text += QStringLiteral(", %1").arg(QLatin1String(valueType));
    }
    if (type.GetContentType() == 1) {
        std::map<int, std::string> definition;
        type.GetEnumDefinition(definition);
        QStringList names;
        // The map is sorted by key, so the entries come out in ascending numeric order, for
        // example "enum {0 Off, 1 On}".
        for (const auto& entry : definition)
            names << QStringLiteral("%1 %2").arg(entry.first).arg(QString::fromStdString(entry.second));
        text += QStringLiteral(", enum {%1}").arg(names.join(QStringLiteral(", ")));
    }
    const int members = type.GetNbMembers();
    if (members > 0) {
        QStringList parts;
        for (int i = 0; i < members; ++i)
            parts << QStringLiteral("%1 %2").arg(QString::fromStdString(type.GetMemberName(i)),
                                                 TypeName(type.GetMemberType(i)));
        text += QStringLiteral(", {%1}").arg(parts.join(QStringLiteral(", ")));
    }
    // Kind 4 is the one with an element type; AddPort prints an element count for ports of this
    // same kind.
    if (type.GetKind() == 4)
        text += QStringLiteral(", of %1").arg(TypeName(type.GetElementType()));
    return text;
}

// UID text of 16 bytes, 8-4-4-4-12 hexadecimal digits.
QString UidText(const std::vector<unsigned>& bytes)
{
    QString text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 split the 32 digits into groups of 8, 4, 4, 4 and 12.
        // Each byte is padded to two digits, so 10 appears as "0A" and the groups keep their
        // width.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += QLatin1Char('-');
        text += QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

// An asset reference holds its identifier bytes in m_objectId/m_bytes; shown
// as the UID and the compound it names.
QString AssetReferenceText(const CGraph& graph, const std::vector<unsigned>& bytes)
{
    // The grouping in UidText fits exactly 16 bytes. Any other count, including 0 from a port
    // without sub-ports, is reported here and never looked up.
    if (bytes.size() != 16)
        return QStringLiteral("<malformed reference>");
    const QString uid = UidText(bytes);
    const CompoundAccessor compound = graph.FindCompound(uid.toStdString());
    // A reference that names no compound of this graph is still shown, by its UID alone.
    if (compound.IsValid())
        return QStringLiteral("%1 (%2)").arg(uid, QString::fromStdString(compound.GetName()));
    return uid;
}

bool IsAssetReference(const TypeAccessor& type)
{
    return type.IsValid() && type.GetTypeAsString(false) == BuiltinTypes::gAssetRef;
}

std::vector<unsigned> ReferenceBytes(const PortDescriptorAccessor& port)
{
    std::vector<unsigned> bytes;
    // The bytes sit three levels below the port: identifier, array, then one port per byte. They
    // are collected in iteration order, which becomes the digit order of the UID.
    for (PortDescriptorIterator id = port.GetChildPorts(); !id.IsDone(); id.Next()) {
        for (PortDescriptorIterator array = id.Get().GetChildPorts(); !array.IsDone(); array.Next()) {
            for (PortDescriptorIterator byte = array.Get().GetChildPorts(); !byte.IsDone(); byte.Next())
                bytes.push_back(byte.Get().GetValue().GetUInt8Value());
        }
    }
    return bytes;
}

std::vector<unsigned> ReferenceBytes(const DataAccessor& data)
{
    std::vector<unsigned> bytes;
    // A data value reaches the same array by position, as the first member of its first member.
    const DataAccessor array = data.GetMemberAt(0).GetMemberAt(0);
    for (int i = 0; i < array.GetNbMembers(); ++i)
        bytes.push_back(array.GetMemberAt(i).GetValue().GetUInt8Value());
    return bytes;
}

QString StateText(int state)
{
    // States other than these two add nothing to the line.
    if (state == PortDescriptorAccessor::eLocked)
        return QStringLiteral(" [locked]");
    if (state == PortDescriptorAccessor::eHidden)
        return QStringLiteral(" [hidden]");
    return QString();
}

// Finishes and appends the port's own line before it recurses, so a parent always stands above its
// sub-ports.
void AddPort(QStringList& lines, const CGraph& graph, const PortDescriptorAccessor& port, const QString& what,
             int depth)
{
    // Only a port without a parent states its direction; sub-ports leave the word out.
    const bool topLevel = !port.GetParentPort().IsValid();
    QString line = Indent(depth) + QStringLiteral("%1 %2").arg(what, Name(port.GetName()));
    if (topLevel)
        line += port.IsInput() ? QStringLiteral(" input") : QStringLiteral(" output");
    line += QStringLiteral(" %1 kind %2").arg(TypeName(port.GetType())).arg(port.GetKind());

    // The port's own value comes first, and the value in effect is added only where the node
    // overrides it, so the line shows both what was set and what replaces it. Ports that hold no
    // value themselves skip the block.
    const CSimpleValue own = port.GetOwnValue();
    if (own.IsValid()) {
        std::map<int, std::string> definition;
        port.GetEnumDefinition(definition);
        line += QStringLiteral(" = ") + CValueText::FormatEnum(own, definition);
        if (port.HasNodeOverrideValue(false))
            line += QStringLiteral(", override ") + CValueText::FormatEnum(port.GetValue(), definition);
    }
    const bool reference = IsAssetReference(port.GetType());
    if (reference)
        line += QStringLiteral(" = ") + AssetReferenceText(graph, ReferenceBytes(port));
    else if (port.GetKind() == 4)
        line += QStringLiteral(", %1 elements").arg(port.GetArraySize());
    line += StateText(port.GetState());
    lines << line;

    // The identifier is already on the line as one UID. Without this return, its wrapper ports and
    // each of its 16 bytes would add a line.
    if (reference)
        return;
    // Sub-ports are labelled "port" even below an alternate port, one indent deeper each time.
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next())
        AddPort(lines, graph, it.Get(), QStringLiteral("port"), depth + 1);
}

QString PortPath(PortDescriptorAccessor port)
{
    // Climbs from the port to its top-level ancestor and puts each parent's name in front: x
    // inside pos inside port gives "port/pos/x". The parameter is a copy, so the climb does not
    // move the caller's accessor.
    QString path = QString::fromStdString(port.GetName());
    for (port = port.GetParentPort(); port.IsValid(); port = port.GetParentPort())
        path = QString::fromStdString(port.GetName()) + QLatin1Char('/') + path;
    return path;
}

QString NodeKindText(int kind)
{
    // Every kind except the two data kinds is printed as a function.
    switch (kind) {
    case NodeAccessor::eSetData:
        return QStringLiteral("setData");
    case NodeAccessor::eGetData:
        return QStringLiteral("getData");
    default:
        return QStringLiteral("function");
    }
}

void AddNode(QStringList& lines, const CGraph& graph, const NodeAccessor& node, int depth)
{
    QString line = Indent(depth) + QStringLiteral("node %1 %2").arg(Name(node.GetName()), NodeKindText(node.GetNodeKind()));
    const CompoundAccessor reference = node.GetReference();
    if (reference.IsValid())
        line += QStringLiteral(", references %1").arg(Name(reference.GetName()));
    lines << line;
    for (PortDescriptorIterator it = node.GetPorts(); !it.IsDone(); it.Next())
        AddPort(lines, graph, it.Get(), QStringLiteral("port"), depth + 1);
    for (PortDescriptorIterator it = node.GetAlternatePorts(); !it.IsDone(); it.Next())
        AddPort(lines, graph, it.Get(), QStringLiteral("alternate port"), depth + 1);
}

void AddCompound(QStringList& lines, const CGraph& graph, const CompoundAccessor& compound, int depth)
{
    // The item's ID is printed and also serves as the key under which the store keeps the
    // compound's asset.
    const std::string id = compound.GetItem().GetItemID().GetText();
    QString line = Indent(depth) + QStringLiteral("compound %1 %2").arg(Name(compound.GetName()), QString::fromStdString(id));
    const kel4::KELHandle<kel4::CValueAsset> asset = graph.GetAssetStore().GetValueAsset(kel4::DbObjectId(id));
    // A compound without an asset in the store gets neither mark, which tells it apart from a
    // writable one.
    if (asset.IsValid())
        line += asset->IsReadOnly() ? QStringLiteral(", asset read-only") : QStringLiteral(", asset writable");
    lines << line;

    for (NodeIterator it = compound.GetNodes(); !it.IsDone(); it.Next())
        AddNode(lines, graph, it.Get(), depth + 1);
    // Connections follow the nodes, so the ports they name have already been listed above.
    for (ConnectionIterator it = compound.GetConnections(); !it.IsDone(); it.Next()) {
        const ConnectionAccessor& connection = it.Get();
        lines << Indent(depth + 1)
                + QStringLiteral("connection %1.%2 -> %3.%4")
                      .arg(QString::fromStdString(connection.GetSourceNode().GetName()), PortPath(connection.GetSourcePort()),
                           QString::fromStdString(connection.GetTargetNode().GetName()), PortPath(connection.GetTargetPort()));
    }
    for (CommentIterator it = compound.GetComments(); !it.IsDone(); it.Next())
        lines << Indent(depth + 1) + QStringLiteral("comment %1").arg(Name(it.Get().GetText()));
}

void AddData(QStringList& lines, const CGraph& graph, const DataAccessor& data, const QString& what, int depth)
{
    QString line = Indent(depth)
        + QStringLiteral("%1 %2 %3 kind %4").arg(what, Name(data.GetDisplayName()), TypeName(data.GetDataType())).arg(data.GetType());
    const CSimpleValue value = data.GetValue();
    // The enumeration is found through the data type and its aliases here, whereas AddPort asks
    // the port itself for the definition.
    if (value.IsValid())
        line += QStringLiteral(" = ") + CValueText::FormatEnum(value, EnumOf(data.GetDataType()));
    // As with ports, the reference becomes one line, and returning here keeps its byte members out
    // of the outline.
    if (IsAssetReference(data.GetDataType())) {
        lines << line + QStringLiteral(" = ") + AssetReferenceText(graph, ReferenceBytes(data));
        return;
    }
    lines << line;
    const int members = data.GetNbMembers();
    for (int i = 0; i < members; ++i)
        AddData(lines, graph, data.GetMemberAt(i), QStringLiteral("member"), depth + 1);
}

void AddLibrary(QStringList& lines, const CGraph& graph, const ItemLibraryAccessor& library)
{
    const bool builtin = library == graph.GetBuiltinLibrary();
    QString line = QStringLiteral("library %1 %2").arg(Name(library.GetName()),
        library.GetPermission() == ItemLibraryAccessor::eReadOnly ? QStringLiteral("readOnly") : QStringLiteral("readWrite"));

    // Every library's table lists its own items; the built-in one lists those
    // of all libraries too, so keep to the items this library holds.
    std::vector<ItemAccessor> items;
    for (ItemIterator it = library.GetTOC().GetItems(nullptr); !it.IsDone(); it.Next()) {
        if (it.Get().GetItemLibrary() == library)
            items.push_back(it.Get());
    }
    // The built-in library is summarised by a count of the items kept above; without that filter
    // the number would include items of the other libraries.
    if (builtin) {
        lines << line + QStringLiteral(", built-in, %1 types").arg(items.size());
        return;
    }
    lines << line;

    // Three passes over the same list put types first, then compounds, then values, whatever order
    // the table has. Items of another type print nothing.
    for (const ItemAccessor& item : items) {
        const std::string itemType = item.GetItemType();
        if (itemType == TorvoType::gType)
            lines << Indent(1) + DescribeType(TypeAccessor(item.GetContent()));
    }
    for (const ItemAccessor& item : items) {
        if (std::string(item.GetItemType()) == TorvoType::gCompound)
            AddCompound(lines, graph, CompoundAccessor(item.GetContent()), 1);
    }
    for (const ItemAccessor& item : items) {
        if (std::string(item.GetItemType()) == TorvoType::gValue)
            AddData(lines, graph, DataAccessor(item.GetContent()), QStringLiteral("value"), 1);
    }

    const DictionaryAccessor dictionary = GetGlobalBlackboardDictionary(library, false);
    // A library without a dictionary gets no line, while an empty dictionary still gets one, with
    // no names after the word.
    if (dictionary.IsValid()) {
        QStringList entries;
        for (DictionaryEntryIterator it = dictionary.GetEntries(); !it.IsDone(); it.Next())
            entries << Name(it.Get().GetName());
        lines << Indent(1) + QStringLiteral("dictionary %1").arg(entries.join(QStringLiteral(", ")));
    }
}

} // namespace

// fileName is only quoted in the heading; nothing is read from disk here. Libraries follow in the
// order in which the graph gives them.
QStringList CGraphOutline::Build(const CGraph& graph, const QString& fileName)
{
    QStringList lines;
    lines << QStringLiteral("graph %1").arg(CValueText::Quote(fileName));
    for (const ItemLibraryAccessor& library : graph.GetLibraries())
        AddLibrary(lines, graph, library);
    return lines;
}
