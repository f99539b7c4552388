// GraphFileReader: reads a graph document into a fresh graph, checking every field.
#include "graphfilereader.h"

#include "cgraphfile.h"

#include "graphjsondocument.h"
#include "graphjsonvalues.h"
#include "graphstore.h"

#include "dbobjectid.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace torvo {
namespace datamodel {

namespace {

// Read and ReadFile both test this limit before any parsing starts; a file of exactly this size is
// still accepted.
const std::uint64_t kMaxFileBytes = CGraphFile::kMaxFileBytes;

std::string Str(const QString& text)
{
    return text.toStdString();
}

// Works from the number's text, not from a double, so a large integer is not rounded before the
// range test. Both ends of the range are allowed. When the number is whole but out of range, value
// has already been overwritten, so callers must not use it after a false result.
bool WholeNumber(const GraphJsonNode& json, std::int64_t low, std::int64_t high, std::int64_t& value)
{
    return json.isDouble() && ExactWholeNumber(json.numberText(), value) && value >= low && value <= high;
}

// Line and column (1-based; the column counts characters) of a byte offset.
void LineAndColumn(const std::string& bytes, std::size_t offset, int& line, int& column)
{
    offset = std::min(offset, bytes.size());
    line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    column = 1;
    for (std::size_t i = lineStart; i < offset; ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte
        // letter moves the column by one, not two.
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
            ++column;
    }
}

// A loose set that serves only to find where a number begins and ends; whether the characters form
// a number is left to std::from_chars in OutOfRangeNumber.
bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The name of the field whose value starts at offset, or "" in an array.
std::string FieldBefore(const std::string& bytes, std::size_t offset)
{
    // Walks backwards over optional spaces, the colon, optional spaces and the quoted key. For
    // {"size": 1e999 the value starts at 9, the colon is at 7 and the closing quote at 6; the walk
    // stops at 2 and returns "size". Without a colon in front the value is an array element or the
    // root, and the result is empty.
    std::size_t i = offset;
    while (i > 0 && std::isspace(static_cast<unsigned char>(bytes[i - 1])))
        --i;
    if (i == 0 || bytes[i - 1] != ':')
        return std::string();
    --i;
    while (i > 0 && std::isspace(static_cast<unsigned char>(bytes[i - 1])))
        --i;
    if (i == 0 || bytes[i - 1] != '"')
        return std::string();
    // end is the index of the closing quote, so the substring below leaves both quotes out.
    std::size_t end = --i;
    // A quote with a backslash before it belongs to the key and does not end the walk. The key is
    // returned as it is written in the file, with its escapes not decoded.
    while (i > 0 && !(bytes[i - 1] == '"' && (i < 2 || bytes[i - 2] != '\\')))
        --i;
    return i == 0 ? std::string() : bytes.substr(i, end - i);
}

// A number the parser refused because no double holds it: moves offset to
// its start and says so, with the range. Malformed numbers keep the parser's words.
void OutOfRangeNumber(const std::string& bytes, std::size_t& offset, std::string& problem)
{
    // The parser's offset may lie anywhere in the number or just behind it, so the number is
    // widened in both directions from there.
    std::size_t start = std::min(offset, bytes.size());
    std::size_t end = start;
    while (start > 0 && IsNumberCharacter(bytes[start - 1]))
        --start;
    while (end < bytes.size() && IsNumberCharacter(bytes[end]))
        ++end;
    double number = 0.0;
    std::from_chars_result result = std::from_chars(bytes.data() + start, bytes.data() + end, number);
    // offset and problem change only when the whole run of characters is one well-formed number
    // that a double cannot hold. On the early return both still hold what the parser reported, and
    // SyntaxError uses them as they are.
    if (start == end || result.ec != std::errc::result_out_of_range || result.ptr != bytes.data() + end)
        return;
    std::string field = FieldBefore(bytes, start);
    offset = start;
    // The quoted number is cut to 40 characters, so that a number with thousands of digits does
    // not flood the message.
    problem = "number " + bytes.substr(start, std::min<std::size_t>(end - start, 40))
        + (field.empty() ? std::string() : " of field '" + field + "'") + " is out of range: "
        + RealRange(CSimpleValue::eDouble);
}

// The last step of an item path: the member, element or field a value is given for.
std::string FieldOf(const std::string& path)
{
    // For "ports[Gain]/value/left" this gives "left"; a path without a slash is returned whole.
    // The result is the field name that LeafFromJson gets for its messages.
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The slash is refused because ResolvePortEnd splits a connection's port path at slashes; a port
// named "a/b" could never be reached by a connection.
bool IsValidName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos;
}

template <class T>
using NameIndex = std::unordered_map<std::string, std::shared_ptr<T>>;

// The items by name; the first of equal names wins, as a search in order would.
template <class T>
void AddByName(const std::vector<std::shared_ptr<T>>& items, NameIndex<T>& index)
{
    for (const auto& item : items)
        index.emplace(item->name, item);
}

template <class T>
NameIndex<T> ByName(const std::vector<std::shared_ptr<T>>& items)
{
    NameIndex<T> index;
    index.reserve(items.size());
    AddByName(items, index);
    return index;
}

// Returns null for an unknown name, which the callers turn into an error with the item's path.
template <class T>
std::shared_ptr<T> Named(const NameIndex<T>& index, const std::string& name)
{
    auto it = index.find(name);
    return it != index.end() ? it->second : nullptr;
}

} // namespace

GraphFileReader::GraphFileReader(std::string fileName, std::uint64_t maxItems)
    : m_fileName(std::move(fileName))
    , m_maxItems(maxItems)
{
}

void GraphFileReader::Reset()
{
    // Lets one reader be used for several files: nothing of the last read's error, pending lists,
    // indexes or count may leak into the next. The graph itself is replaced later, in ReadParsed.
    m_error.clear();
    m_libraries.clear();
    m_compounds.clear();
    ForgetCompoundIndexes();
    m_itemCount = 0;
}

bool GraphFileReader::ReadParsed(GraphJsonDocument& document)
{
    // The document belongs to the caller. The pointer is set only while ReadRoot runs, because
    // ReadCompoundBody needs it to step through node lists, and is cleared so that it cannot
    // outlive the document.
    m_document = &document;
    m_graph.reset(new CGraph);
    bool ok = ReadRoot(document.Root());
    m_document = nullptr;
    return ok;
}

std::unique_ptr<CGraph> GraphFileReader::Finish(bool ok, std::string* error)
{
    // The pending lists and the indexes point into the graph and its document, so they are emptied
    // before the graph is given away or destroyed.
    m_libraries.clear();
    m_compounds.clear();
    ForgetCompoundIndexes();
    // A failed read leaves nothing behind: the half-built graph is destroyed and the caller gets
    // null. This is why the reading methods can return in the middle of their work without taking
    // back items they already added. error may be null if the caller wants no text.
    if (!ok) {
        m_graph.reset();
        if (error)
            *error = m_error;
        return nullptr;
    }
    return std::move(m_graph);
}

std::unique_ptr<CGraph> GraphFileReader::Read(const std::string& bytes, std::string* error)
{
    Reset();
    bool ok = false;
    // Tested before parsing, so an oversized input costs no parse at all.
    if (bytes.size() > kMaxFileBytes) {
        Fail("", "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    } else {
        GraphJsonDocument document;
        GraphJsonDocument::Outcome outcome = document.Parse(bytes);
        // What Qt's parser reads is read: a document that is not strict
        // JSON only in ways Qt allows is read as its strict form.
        bool qtRefuses = false;
        // A syntax error from the first parse is not final. Qt's parser gets the same bytes: if it
        // refuses them too, its message stands; if it accepts them, the normalized form is parsed,
        // and the new outcome decides below.
        if (outcome == GraphJsonDocument::eSyntaxError) {
            qtRefuses = SyntaxError(bytes);
            if (!qtRefuses)
                outcome = document.ParseNormalized(bytes);
        }
        if (qtRefuses) {
            // Worded as Qt's parser words it, with its position.
        } else if (outcome == GraphJsonDocument::eParsed) {
            if (!document.Root().isObject()) {
                // A root that is not an object may be something Qt refuses by itself, and then its
                // message with line and column is used. Only when Qt has no complaint is the
                // general message given.
                if (!SyntaxError(bytes))
                    Fail("", "the document must be a JSON object");
            } else {
                ok = ReadParsed(document);
            }
        } else {
            // Covers the outcomes other than success that Qt did not word, including a failed
            // ParseNormalized; the text and offset come from the document's own parser.
            SetPositionError(bytes, document.ErrorOffset(), document.ErrorProblem());
        }
    }
    return Finish(ok, error);
}

std::unique_ptr<CGraph> GraphFileReader::ReadFile(int fd, std::size_t size, std::string* error, bool& readWhole)
{
    Reset();
    // Tells the caller which kind of null it got. With readWhole false, a null result comes with
    // the error text. With readWhole true, error was not touched, and the caller has to get the
    // result or the message from the file's whole bytes, as Read does.
    readWhole = false;
    GraphJsonDocument document;
    // The tests run from left to right, so an oversized file is not parsed. None of these cases is
    // worded here, because the messages with line and column need the bytes in memory.
    if (size > kMaxFileBytes || document.ParseFile(fd, size) != GraphJsonDocument::eParsed
        || !document.Root().isObject()) {
        readWhole = true;
        return Finish(false, nullptr);
    }
    bool ok = ReadParsed(document);
    // Asked after reading, because the source can fail while the graph is being built. Whatever
    // ReadParsed returned then may rest on incomplete data, so both a success and an error message
    // are thrown away.
    if (document.SourceFailed()) {
        readWhole = true;
        return Finish(false, nullptr);
    }
    return Finish(ok, error);
}

// --- Helpers ------------------------------------------------------------------------

void GraphFileReader::SetPositionError(const std::string& bytes, std::size_t offset, const std::string& problem)
{
    int line = 0;
    int column = 0;
    // Gives messages such as "song.graph:3:14: problem", with the file name, line and column in
    // front. Errors found after parsing go through Fail instead and carry an item path.
    LineAndColumn(bytes, offset, line, column);
    m_error = m_fileName + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + problem;
}

bool GraphFileReader::SyntaxError(const std::string& bytes)
{
    // Only a refused file pays for this second parse; its wording and
    // positions are the ones the format documents.
    QJsonParseError parseError;
    // fromRawData wraps the bytes without copying them, so bytes must stay alive and unchanged
    // during this call. The parsed document is dropped; only parseError is of interest.
    QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())), &parseError);
    if (parseError.error == QJsonParseError::NoError)
        return false;
    // A negative offset would become a huge unsigned number, so it is raised to 0 before the
    // conversion.
    std::size_t offset = static_cast<std::size_t>(std::max<qint64>(0, parseError.offset));
    std::string problem = Str(parseError.errorString());
    // Qt uses the same error for malformed numbers and for numbers that do not fit, so
    // OutOfRangeNumber looks at the text again and rewords only the second case.
    if (parseError.error == QJsonParseError::IllegalNumber)
        OutOfRangeNumber(bytes, offset, problem);
    SetPositionError(bytes, offset, problem);
    return true;
}

// Always returns false, so that a check can end with "return Fail(...)". It overwrites an earlier
// message; callers therefore return at once after a failure, and the first problem found is the
// one reported. An empty path, used for the document itself, is left out of the text.
bool GraphFileReader::Fail(const std::string& path, const std::string& problem)
{
    m_error = m_fileName + ": " + (path.empty() ? std::string() : path + ": ") + problem;
    return false;
}

bool GraphFileReader::CheckFields(const GraphJsonNode& json, const std::string& path,
                                  std::initializer_list<const char*> allowed)
{
    // A misspelled field is an error rather than being ignored, since ignoring it would quietly
    // read the item with a default. A new field in the format therefore has to be added to the
    // list at the matching call.
    for (auto it = json.begin(); it != json.end(); ++it) {
        std::string key = it.key();
        bool known = false;
        for (const char* name : allowed)
            known = known || key == name;
        if (!known)
            return Fail(path, "unknown field '" + key + "'");
    }
    return true;
}

bool GraphFileReader::RequireString(const GraphJsonNode& json, const char* key, const std::string& path,
                                    std::string& value)
{
    // Only a missing field is reported here; a field of the wrong type is reported by
    // OptionalString. An empty string counts as present, so callers that need a non-empty name
    // test that themselves.
    if (!json.contains(key))
        return Fail(path, std::string("missing field '") + key + "'");
    return OptionalString(json, key, path, value);
}

bool GraphFileReader::OptionalString(const GraphJsonNode& json, const char* key, const std::string& path,
                                     std::string& value)
{
    // A missing field leaves value as it was. Callers rely on this by setting the default first,
    // as ReadLibrary does with "readWrite" and ReadPortList with "input".
    if (!json.contains(key))
        return true;
    GraphJsonNode field = json.value(key);
    if (!field.isString())
        return Fail(path, std::string("field '") + key + "' must be a string");
    value = field.toString();
    return true;
}

bool GraphFileReader::ReadDescription(const GraphJsonNode& json, const std::string& path, std::string& value)
{
    if (!OptionalString(json, "description", path, value))
        return false;
    // The store returns an empty text when the description is acceptable; otherwise the text is
    // the problem and becomes the message.
    const std::string problem = GraphStore::DescriptionProblem(value);
    return problem.empty() || Fail(path, problem);
}

bool GraphFileReader::OptionalArray(const GraphJsonNode& json, const char* key, const std::string& path,
                                    GraphJsonNode& value)
{
    // Reset first, so that a missing field leaves an empty node and not one from an earlier call.
    // Callers then loop over size() without asking whether the field was there.
    value = GraphJsonNode();
    if (!json.contains(key))
        return true;
    GraphJsonNode field = json.value(key);
    if (!field.isArray())
        return Fail(path, std::string("field '") + key + "' must be an array");
    value = field;
    return true;
}

bool GraphFileReader::ObjectAt(const GraphJsonNode& array, std::size_t index, const std::string& path, GraphJsonNode& value)
{
    GraphJsonNode item = array.at(index);
    if (!item.isObject())
        return Fail(path, "must be an object");
    value = item;
    return true;
}

void GraphFileReader::StepInto(std::string& buffer, const std::string& path, const char* member,
                               const GraphJsonNode& json, std::size_t index)
{
    // Builds the same text as Step with NameOrIndex, but into a buffer that keeps its memory from
    // one item to the next, which matters for long node and port lists. Path "compounds[Main]" and
    // a node named "Gain" give "compounds[Main]/nodes[Gain]"; without a usable name, index 3 gives
    // "compounds[Main]/nodes[3]". buffer must not be the string path refers to, because it is
    // overwritten first.
    buffer.assign(path);
    if (!path.empty())
        buffer += '/';
    buffer += member;
    buffer += '[';
    const GraphJsonNode& name = json.value("name");
    if (name.isString() && !name.text().empty())
        buffer += name.text();
    else
        buffer += std::to_string(index);
    buffer += ']';
}

std::string GraphFileReader::Step(const std::string& path, const char* member, const std::string& name)
{
    return (path.empty() ? std::string() : path + "/") + member + "[" + name + "]";
}

std::string GraphFileReader::NameOrIndex(const GraphJsonNode& json, std::size_t index)
{
    // A missing, empty or non-string name is not an error here. The path falls back to the
    // position, so that the message about the bad name can still say where it is.
    GraphJsonNode name = json.value("name");
    if (name.isString() && !name.toString().empty())
        return name.toString();
    return std::to_string(index);
}

void GraphFileReader::UncountDefaultElements(const TypeItem& arrayType)
{
    // A whole tree was counted when the item was, but the document now replaces an array's default
    // elements. An array of four simple elements counts as 5; this takes 4 back and leaves 1 for
    // the array itself. The minimum keeps the unsigned count from wrapping below zero.
    m_itemCount -= std::min(m_itemCount, arrayType.treeSize - 1);
}

bool GraphFileReader::CountItems(std::uint64_t count, const std::string& path)
{
    // Callers count before they build, so a short document that names very large types is refused
    // before the memory is spent. Reaching exactly m_maxItems is allowed; one more fails.
    m_itemCount += count;
    if (m_itemCount > m_maxItems)
        return Fail(path, "the file makes more than " + std::to_string(m_maxItems) + " ports and values");
    return true;
}

// --- Document and libraries -------------------------------------------------------------

bool GraphFileReader::ReadRoot(const GraphJsonNode& root)
{
    if (!CheckFields(root, "", {"format", "version", "libraries", "assets"}))
        return false;
    if (!root.contains("format"))
        return Fail("", "missing field 'format'");
    if (root.value("format").toString() != "torvo-graph")
        return Fail("format", "not a graph file (format must be \"torvo-graph\")");
    if (!root.contains("version"))
        return Fail("", "missing field 'version'");
    std::int64_t version = 0;
    // The number must be whole, so 1.5 is refused as well as 2. A missing version has its own
    // message above.
    if (!WholeNumber(root.value("version"), 0, 1e9, version) || version != 1)
        return Fail("version", "unsupported version (this reader reads version 1)");

    GraphJsonNode libraries;
    if (!OptionalArray(root, "libraries", "", libraries))
        return false;
    for (std::size_t i = 0; i < libraries.size(); ++i) {
        GraphJsonNode json;
        // An element's name can be read only once it is known to be an object, so the first path
        // uses the position. The path for the real work is then built from the name. The other
        // lists follow the same pattern.
        std::string path = Step("", "libraries", std::to_string(i));
        if (!ObjectAt(libraries, i, path, json))
            return false;
        if (!ReadLibrary(json, Step("", "libraries", NameOrIndex(json, i))))
            return false;
    }
    // Values wait until the types of all libraries are in the store, so a value may use a type
    // from a library that comes later in the file.
    for (const PendingLibrary& pending : m_libraries) {
        if (!ReadValuesAndDictionary(pending))
            return false;
    }
    // Bodies come last because a node may refer to any compound by id, also to one further down or
    // in another library. By now the headers have registered them all.
    for (const PendingCompound& pending : m_compounds) {
        if (!ReadCompoundBody(pending))
            return false;
    }
    GraphJsonNode assets;
    return OptionalArray(root, "assets", "", assets) && ReadAssets(assets);
}

bool GraphFileReader::ReadLibrary(const GraphJsonNode& json, const std::string& path)
{
    if (!CheckFields(json, path, {"name", "permission", "types", "compounds", "values", "dictionary"}))
        return false;
    std::string name;
    std::string permissionText = "readWrite";
    if (!RequireString(json, "name", path, name) || !OptionalString(json, "permission", path, permissionText))
        return false;
    // Checked here because the conversion below treats any text other than "readOnly" as
    // read-write.
    if (permissionText != "readWrite" && permissionText != "readOnly")
        return Fail(path, "permission must be \"readWrite\" or \"readOnly\"");
    std::string error;
    std::shared_ptr<LibraryItem> library = m_graph->GetStore().AddLibrary(
        name, permissionText == "readOnly" ? ItemLibraryAccessor::eReadOnly : ItemLibraryAccessor::eReadWrite,
        &error);
    if (!library)
        return Fail(path, error);

    GraphJsonNode types;
    if (!OptionalArray(json, "types", path, types))
        return false;
    for (std::size_t i = 0; i < types.size(); ++i) {
        GraphJsonNode type;
        if (!ObjectAt(types, i, Step(path, "types", std::to_string(i)), type)
            || !ReadType(library, type, Step(path, "types", NameOrIndex(type, i))))
            return false;
    }
    GraphJsonNode compounds;
    if (!OptionalArray(json, "compounds", path, compounds))
        return false;
    for (std::size_t i = 0; i < compounds.size(); ++i) {
        GraphJsonNode compound;
        if (!ObjectAt(compounds, i, Step(path, "compounds", std::to_string(i)), compound)
            || !ReadCompoundHeader(library, compound, Step(path, "compounds", NameOrIndex(compound, i))))
            return false;
    }
    // The JSON node and path are kept for ReadValuesAndDictionary, which runs once all libraries
    // have passed through here.
    m_libraries.push_back({library, json, path});
    return true;
}

bool GraphFileReader::ReadType(const std::shared_ptr<LibraryItem>& library, const GraphJsonNode& json,
                               const std::string& path)
{
    if (!CheckFields(json, path,
                     {"key", "name", "kind", "contentType", "valueType", "aliasOf", "enum", "members",
                      "elementType", "size", "default", "description"}))
        return false;
    TypeDefinition definition;
    std::string contentType = "plain";
    std::string valueType;
    if (!RequireString(json, "key", path, definition.key) || !RequireString(json, "name", path, definition.name)
        || !OptionalString(json, "contentType", path, contentType)
        || !OptionalString(json, "valueType", path, valueType)
        || !OptionalString(json, "aliasOf", path, definition.aliasedTypeKey)
        || !OptionalString(json, "elementType", path, definition.elementTypeKey)
        || !ReadDescription(json, path, definition.description))
        return false;
    // The store takes the content type as a number: 0 plain, 1 enum, 2 alias. The tests below use
    // these numbers.
    if (contentType == "plain")
        definition.contentType = 0;
    else if (contentType == "enum")
        definition.contentType = 1;
    else if (contentType == "alias")
        definition.contentType = 2;
    else
        return Fail(path, "contentType must be \"plain\", \"enum\" or \"alias\"");
    if (!valueType.empty()) {
        definition.valueType = CSimpleValue::GetTypeFromName(valueType);
        // A result of 0 means that the name is unknown. Since an empty valueType never gets here,
        // 0 in the definition afterwards means that none was given.
        if (definition.valueType == 0)
            return Fail(path, "unknown value type '" + valueType + "'");
    }
    // Enumerations and aliases may leave the kind out and then get 1. For a plain type the 0 is
    // never used, because a missing kind is refused just below.
    std::int64_t kind = definition.contentType == 0 ? 0 : 1;
    if (json.contains("kind") && !WholeNumber(json.value("kind"), 1, 5, kind))
        return Fail(path, "kind must be a number from 1 to 5");
    if (definition.contentType == 0 && !json.contains("kind"))
        return Fail(path, "missing field 'kind'");
    definition.kind = static_cast<int>(kind);

    if (definition.contentType == 2) {
        if (!json.contains("aliasOf"))
            return Fail(path, "missing field 'aliasOf'");
        // Each of these would compete with what the aliased type already says, so an alias that
        // has one is refused rather than having it ignored.
        for (const char* field : {"enum", "members", "elementType", "size", "default"}) {
            if (json.contains(field))
                return Fail(path, std::string("an alias has no '") + field + "'; it takes it from the aliased type");
        }
    } else if (json.contains("aliasOf")) {
        return Fail(path, "only aliases have 'aliasOf'");
    }
    if (definition.contentType == 1) {
        GraphJsonNode entries;
        if (!json.contains("enum"))
            return Fail(path, "missing field 'enum'");
        if (!OptionalArray(json, "enum", path, entries))
            return false;
        // Tested before the loop, so an oversized list is refused without reading its entries.
        if (static_cast<std::uint64_t>(entries.size()) > GraphStore::kMaxChoices)
            return Fail(path, "an enumeration may have at most " + std::to_string(GraphStore::kMaxChoices)
                                  + " keys; this one has " + std::to_string(entries.size()));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string entryPath = Step(path, "enum", std::to_string(i));
            GraphJsonNode entry;
            std::string name;
            std::int64_t value = 0;
            if (!ObjectAt(entries, i, entryPath, entry) || !CheckFields(entry, entryPath, {"value", "name"})
                || !RequireString(entry, "name", entryPath, name))
                return false;
            // A missing value ends up here too and gets this message. The int32 range is required
            // because the value is cast to int as the key of the enumeration below.
            if (!WholeNumber(entry.value("value"), std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), value))
                return Fail(entryPath, "value must be a whole number in the int32 range");
            // Without this test the assignment below would silently replace the name of the
            // earlier entry.
            if (definition.enumDefinition.count(static_cast<int>(value)) != 0)
                return Fail(entryPath, "duplicate enumeration value " + std::to_string(value));
            definition.enumDefinition[static_cast<int>(value)] = name;
        }
    } else if (json.contains("enum")) {
        return Fail(path, "only enumerations have 'enum'");
    }
    GraphJsonNode members;
    if (!OptionalArray(json, "members", path, members))
        return false;
    for (std::size_t i = 0; i < members.size(); ++i) {
        std::string memberPath = Step(path, "members", std::to_string(i));
        GraphJsonNode member;
        std::string name;
        std::string type;
        if (!ObjectAt(members, i, memberPath, member) || !CheckFields(member, memberPath, {"name", "type"})
            || !RequireString(member, "name", memberPath, name) || !RequireString(member, "type", memberPath, type))
            return false;
        // Members are kept in document order with their type keys as text; they are handed to
        // AddType unresolved.
        definition.members.emplace_back(name, type);
    }
    if (json.contains("size")) {
        std::int64_t size = 0;
        // The upper limit 1e15 lies below 2^53, so the constant converts from double to a 64-bit
        // integer exactly. This only bounds the number; whether the size is acceptable for the
        // type is not decided here.
        if (!WholeNumber(json.value("size"), 0, 1e15, size))
            return Fail(path, "size must be a whole number, 0 or more");
        definition.defaultSize = static_cast<std::uint64_t>(size);
    }
    if (json.contains("default")) {
        // An enumeration's default is read as an int32, whatever valueType says. A leaf type of 0
        // means that no valueType was given, as for a structure or an array, and such a type
        // cannot have a default. Aliases never get here, since "default" was refused above.
        int leafType = definition.contentType == 1 ? CSimpleValue::eInt32 : definition.valueType;
        std::string problem;
        if (leafType == 0)
            return Fail(path, "only simple types have a default");
        if (!LeafFromJson(json.value("default"), leafType, "default", definition.defaultValue, problem))
            return Fail(path, "default: " + problem);
    }

    std::string error;
    std::shared_ptr<TypeItem> type = m_graph->GetStore().AddType(library, definition, &error);
    if (!type)
        return Fail(path, error);
    // An alias takes its kind and value type from its target, which is known only once the store
    // has made the item. If the file repeats them they must agree; if it leaves them out, nothing
    // is compared. A mismatch is found after the type was added, but the failed read drops the
    // whole graph.
    if (definition.contentType == 2) {
        if (json.contains("kind") && kind != type->typeKind)
            return Fail(path, "kind " + std::to_string(kind) + " does not match the aliased type's kind "
                                  + std::to_string(type->typeKind));
        if (definition.valueType != 0 && definition.valueType != type->valueType)
            return Fail(path, "valueType does not match the aliased type's");
    }
    return true;
}

bool GraphFileReader::ReadCompoundHeader(const std::shared_ptr<LibraryItem>& library, const GraphJsonNode& json,
                                         const std::string& path)
{
    if (!CheckFields(json, path, {"id", "name", "nodes", "connections", "comments"}))
        return false;
    // Registers only the id and the name, so that nodes can refer to the compound before its own
    // nodes are read. The body follows in ReadCompoundBody.
    std::string id;
    std::string name;
    if (!RequireString(json, "id", path, id) || !RequireString(json, "name", path, name))
        return false;
    std::string error;
    std::shared_ptr<CompoundItem> compound = m_graph->GetStore().AddCompound(library, id, name, &error);
    if (!compound)
        return Fail(path, error);
    m_compounds.push_back({compound, json, path});
    return true;
}

bool GraphFileReader::ReadValuesAndDictionary(const PendingLibrary& pending)
{
    GraphStore& store = m_graph->GetStore();
    GraphJsonNode values;
    if (!OptionalArray(pending.json, "values", pending.path, values))
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        GraphJsonNode json;
        if (!ObjectAt(values, i, Step(pending.path, "values", std::to_string(i)), json))
            return false;
        std::string path = Step(pending.path, "values", NameOrIndex(json, i));
        std::string id;
        std::string name;
        std::string typeKey;
        if (!CheckFields(json, path, {"id", "name", "type", "value"}) || !RequireString(json, "id", path, id)
            || !RequireString(json, "name", path, name) || !RequireString(json, "type", path, typeKey))
            return false;
        // Counted before the value's default tree is built, as a port is.
        std::shared_ptr<TypeItem> type = store.FindType(typeKey);
        // An unknown type key skips the count and goes on to AddValue; if that returns null, its
        // error is the one reported.
        if (type && !CountItems(type->treeSize, path))
            return false;
        std::string error;
        std::shared_ptr<DataItem> value = store.AddValue(pending.library, id, name, typeKey, &error);
        if (!value)
            return Fail(path, error);
        // AddValue has already built the value with its type's defaults, so without this field the
        // defaults stay.
        if (json.contains("value") && !ReadDataTree(value, json.value("value"), path + "/value"))
            return false;
    }
    // An absent dictionary and an empty one differ: with "dictionary": [] the library still gets a
    // dictionary through EnsureDictionary, while without the field this returns first.
    if (!pending.json.contains("dictionary"))
        return true;
    GraphJsonNode entries;
    if (!OptionalArray(pending.json, "dictionary", pending.path, entries))
        return false;
    store.EnsureDictionary(pending.library);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string path = Step(pending.path, "dictionary", std::to_string(i));
        std::string error;
        if (!entries.at(i).isString())
            return Fail(path, "a dictionary entry must be a string");
        if (!store.AddDictionaryEntry(pending.library, entries.at(i).toString(), &error))
            return Fail(path, error);
    }
    return true;
}

// --- Value trees ----------------------------------------------------------------------------

bool GraphFileReader::ReadAssetUid(const GraphJsonNode& json, bool hasBytes, const std::string& path,
                                   kel4::DbObjectId& id)
{
    std::string text = json.toString();
    if (!kel4::DbObjectId::IsUID(text))
        return Fail(path, "'" + text + "' is not a UID");
    // Counts one element per byte of the UID. The callers then build these elements without
    // counting them again.
    if (!hasBytes || !CountItems(kel4::DbObjectId::kSize, path))
        return false;
    id = kel4::DbObjectId(text);
    return true;
}

bool GraphFileReader::CheckArraySize(std::size_t size, const std::string& path)
{
    // The limit is the one CompoundModifierAccessor sets for dynamic arrays. It is tested before
    // the old elements are dropped or new ones are built.
    if (static_cast<std::uint64_t>(size) > CompoundModifierAccessor::kMaxDynamicArraySize)
        return Fail(path, "more than " + std::to_string(CompoundModifierAccessor::kMaxDynamicArraySize)
                              + " elements");
    return true;
}

bool GraphFileReader::ArrayElements(const GraphJsonNode& json, const std::string& path, GraphJsonNode& elements)
{
    if (!json.isArray())
        return Fail(path, "value must be an array");
    elements = json;
    return CheckArraySize(elements.size(), path);
}

bool GraphFileReader::ReadDataTree(const std::shared_ptr<DataItem>& data, const GraphJsonNode& json,
                                   const std::string& path)
{
    // Writes the JSON into a tree that already holds the type's defaults. Resolved follows
    // aliases, so the branches see the real type, while messages keep the name of the type as
    // declared. Four forms are handled: a leaf, an asset reference written as a UID string, an
    // array, and an object of members. A change here usually belongs in ReadPortTree as well.
    const TypeItem* type = data->type->Resolved();
    if (data->type->IsLeaf()) {
        std::string problem;
        return LeafFromJson(json, type->valueType, FieldOf(path), data->value, problem) || Fail(path, problem);
    }
    // Only the string form is taken here. An asset reference written as an object goes on to the
    // member branch and is read like any other structure.
    if (IsAssetRefType(*data->type) && json.isString()) {
        std::shared_ptr<DataItem> bytes = AssetRefBytes(*data);
        // The default bytes are taken off the count before ReadAssetUid adds the new ones, so
        // replacing them does not count both at once.
        if (bytes)
            UncountDefaultElements(*bytes->type);
        kel4::DbObjectId id;
        if (!ReadAssetUid(json, bytes != nullptr, path, id))
            return false;
        // bytes cannot be null here, because ReadAssetUid returns false when hasBytes is false.
        const TypeItem* bytesType = bytes->type->Resolved();
        bytes->members.clear();
        for (std::size_t i = 0; i < kel4::DbObjectId::kSize; ++i) {
            auto member = GraphStore::BuildData(GraphStore::ElementName(static_cast<std::size_t>(i)),
                                                bytesType->element);
            member->value.SetUInt8Value(id.GetByte(i));
            GraphStore::Adopt(bytes, member);
            bytes->members.push_back(member);
        }
        return true;
    }
    if (type->typeKind == 4) {
        GraphJsonNode elements;
        if (!ArrayElements(json, path, elements))
            return false;
        // The document's elements replace the defaults; they are not added to them. With four
        // simple default elements the count falls from 5 to 1, and two elements in the file then
        // bring it to 3. An empty array in the file leaves the value without elements.
        UncountDefaultElements(*data->type);
        data->members.clear();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            std::string elementPath = path + "/" + GraphStore::ElementName(static_cast<std::size_t>(i));
            // Counts the element with its own default subtree. If the element is itself an array,
            // the call below takes those defaults off again before counting what the file gives.
            if (!CountItems(type->element->treeSize, elementPath))
                return false;
            auto member = GraphStore::BuildData(GraphStore::ElementName(static_cast<std::size_t>(i)), type->element);
            GraphStore::Adopt(data, member);
            data->members.push_back(member);
            if (!ReadDataTree(member, elements.at(i), elementPath))
                return false;
        }
        return true;
    }
    if (!json.isObject())
        return Fail(path, "value must be an object of members");
    const GraphJsonNode& members = json;
    // Members are found by name, so their order in the file does not matter. Members the file does
    // not mention keep their defaults, and an unknown name is an error.
    NameIndex<DataItem> byName = ByName(data->members);
    for (auto it = members.begin(); it != members.end(); ++it) {
        std::string name = it.key();
        std::shared_ptr<DataItem> member = Named(byName, name);
        if (!member)
            return Fail(path, "type '" + data->type->name + "' has no member '" + name + "'");
        if (!ReadDataTree(member, it.value(), path + "/" + name))
            return false;
    }
    return true;
}

bool GraphFileReader::ReadPortTree(const std::shared_ptr<PortItem>& port, const GraphJsonNode& json,
                                   const std::string& path)
{
    // The counterpart of ReadDataTree for ports, with the same four forms. New sub-ports take the
    // direction of their port. This form carries plain values only; states and overrides of
    // sub-ports are given through "children" and read by ReadPortChildren.
    const TypeItem* type = port->type->Resolved();
    if (port->type->IsLeaf()) {
        std::string problem;
        return LeafFromJson(json, type->valueType, FieldOf(path), port->value, problem) || Fail(path, problem);
    }
    if (IsAssetRefType(*port->type) && json.isString()) {
        std::shared_ptr<PortItem> bytes = AssetRefBytes(*port);
        if (bytes)
            UncountDefaultElements(*bytes->type);
        kel4::DbObjectId id;
        if (!ReadAssetUid(json, bytes != nullptr, path, id))
            return false;
        // As in ReadDataTree, a successful ReadAssetUid means that bytes is not null.
        const TypeItem* bytesType = bytes->type->Resolved();
        bytes->children.clear();
        for (std::size_t i = 0; i < kel4::DbObjectId::kSize; ++i) {
            auto child = GraphStore::BuildPort(GraphStore::ElementName(static_cast<std::size_t>(i)),
                                               bytesType->element, port->input);
            child->value.SetUInt8Value(id.GetByte(i));
            GraphStore::Adopt(bytes, child);
            bytes->children.push_back(child);
        }
        return true;
    }
    if (type->typeKind == 4) {
        GraphJsonNode elements;
        if (!ArrayElements(json, path, elements))
            return false;
        UncountDefaultElements(*port->type);
        port->children.clear();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            std::string elementPath = path + "/" + GraphStore::ElementName(static_cast<std::size_t>(i));
            if (!CountItems(type->element->treeSize, elementPath))
                return false;
            auto child = GraphStore::BuildPort(GraphStore::ElementName(static_cast<std::size_t>(i)), type->element,
                                               port->input);
            GraphStore::Adopt(port, child);
            port->children.push_back(child);
            if (!ReadPortTree(child, elements.at(i), elementPath))
                return false;
        }
        return true;
    }
    if (!json.isObject())
        return Fail(path, "value must be an object of members");
    const GraphJsonNode& members = json;
    // A partial object is allowed: sub-ports it does not name keep the values they were built
    // with.
    NameIndex<PortItem> byName = ByName(port->children);
    for (auto it = members.begin(); it != members.end(); ++it) {
        std::string name = it.key();
        std::shared_ptr<PortItem> child = Named(byName, name);
        if (!child)
            return Fail(path, "type '" + port->type->name + "' has no member '" + name + "'");
        if (!ReadPortTree(child, it.value(), path + "/" + name))
            return false;
    }
    return true;
}

// --- Compounds, nodes, ports --------------------------------------------------------------

bool GraphFileReader::ReadCompoundBody(const PendingCompound& pending)
{
    GraphJsonNode nodes;
    GraphJsonNode connections;
    GraphJsonNode comments;
    if (!OptionalArray(pending.json, "nodes", pending.path, nodes)
        || !OptionalArray(pending.json, "connections", pending.path, connections)
        || !OptionalArray(pending.json, "comments", pending.path, comments))
        return false;
    // Node names are unique within one compound only, so the last compound's names must go.
    // Otherwise a node of the same name would be refused here, or a connection could find a node
    // of another compound.
    ForgetCompoundIndexes();
    m_nodesByName.reserve(nodes.size());
    pending.compound->nodes.reserve(nodes.size());
    // One node at a time: a compound's node list is most of a large file.
    bool read = m_document->ForEachElement(nodes, [&](const GraphJsonNode& json, std::size_t i) {
        if (!json.isObject())
            return Fail(Step(pending.path, "nodes", std::to_string(i)), "must be an object");
        StepInto(m_nodePath, pending.path, "nodes", json, i);
        return ReadNode(pending.compound, json, m_nodePath);
    });
    if (!read)
        return false;
    // Read after all nodes of the compound, wherever the fields stand in the file, because
    // ResolvePortEnd looks both ends up among the finished nodes and ports.
    for (std::size_t i = 0; i < connections.size(); ++i) {
        GraphJsonNode json;
        std::string path = Step(pending.path, "connections", std::to_string(i));
        if (!ObjectAt(connections, i, path, json) || !ReadConnection(pending.compound, json, path))
            return false;
    }
    for (std::size_t i = 0; i < comments.size(); ++i) {
        GraphJsonNode json;
        std::string path = Step(pending.path, "comments", std::to_string(i));
        auto comment = std::make_shared<CommentItem>();
        if (!ObjectAt(comments, i, path, json) || !CheckFields(json, path, {"text"})
            || !RequireString(json, "text", path, comment->text))
            return false;
        GraphStore::Adopt(pending.compound, comment);
        pending.compound->comments.push_back(comment);
    }
    return true;
}

bool GraphFileReader::ReadNode(const std::shared_ptr<CompoundItem>& compound, const GraphJsonNode& json,
                               const std::string& path)
{
    if (!CheckFields(json, path, {"name", "kind", "reference", "ports", "alternatePorts"}))
        return false;
    auto node = std::make_shared<NodeItem>();
    std::string kind = "function";
    std::string reference;
    if (!RequireString(json, "name", path, node->name) || !OptionalString(json, "kind", path, kind)
        || !OptionalString(json, "reference", path, reference))
        return false;
    if (!IsValidName(node->name))
        return Fail(path, "a node name must not be empty or hold '/'");
    // Names must be unique because connections find their nodes by name.
    if (m_nodesByName.count(std::string_view(node->name)) != 0)
        return Fail(path, "duplicate node name '" + node->name + "'");
    if (kind == "function")
        node->nodeKind = NodeAccessor::eFunction;
    else if (kind == "setData")
        node->nodeKind = NodeAccessor::eSetData;
    else if (kind == "getData")
        node->nodeKind = NodeAccessor::eGetData;
    else
        return Fail(path, "kind must be \"function\", \"setData\" or \"getData\"");
    if (json.contains("reference")) {
        // The lookup's answer counts only if the compound's id equals the upper-case form of the
        // reference, so a compound found in some other way is not accepted. All compound headers
        // are registered by now, so a reference may point to a later compound.
        std::shared_ptr<CompoundItem> target = m_graph->GetStore().FindCompound(reference);
        if (!target || target->id != UpperUid(reference))
            return Fail(path, "reference names no compound: '" + reference + "'");
        node->reference = target;
    }
    GraphStore::Adopt(compound, node);
    compound->nodes.push_back(node);
    // The key is a view into the node's own name and the value a plain pointer. Both hold because
    // the compound's list now owns the node; the name must not change while the index is in use.
    m_nodesByName.emplace(std::string_view(node->name), node.get());
    GraphJsonNode ports;
    GraphJsonNode alternatePorts;
    if (!OptionalArray(json, "ports", path, ports) || !OptionalArray(json, "alternatePorts", path, alternatePorts))
        return false;
    // One set serves both port lists, so a name used in "ports" cannot appear again in
    // "alternatePorts". Connections need this, as they name a port without saying which list it is
    // in.
    m_portNames.clear();
    m_portNames.reserve(ports.size() + alternatePorts.size());
    node->ports.reserve(ports.size());
    node->alternatePorts.reserve(alternatePorts.size());
    return ReadPortList(node, ports, false, path) && ReadPortList(node, alternatePorts, true, path);
}

bool GraphFileReader::ReadPortList(const std::shared_ptr<NodeItem>& node, const GraphJsonNode& ports, bool alternate,
                                   const std::string& path)
{
    const char* member = alternate ? "alternatePorts" : "ports";
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const GraphJsonNode& json = ports.at(i);
        if (!json.isObject())
            return Fail(Step(path, member, std::to_string(i)), "must be an object");
        // path may refer to m_nodePath, which is why ports have a buffer of their own. portPath
        // refers to this buffer and changes with the next port.
        StepInto(m_portPath, path, member, json, i);
        const std::string& portPath = m_portPath;
        std::string name;
        std::string typeKey;
        std::string direction = "input";
        if (!CheckFields(json, portPath,
                         {"name", "type", "direction", "state", "value", "override", "children", "description"})
            || !RequireString(json, "name", portPath, name) || !RequireString(json, "type", portPath, typeKey)
            || !OptionalString(json, "direction", portPath, direction))
            return false;
        if (!IsValidName(name))
            return Fail(portPath, "a port name must not be empty or hold '/'");
        if (m_portNames.count(std::string_view(name)) != 0)
            return Fail(portPath, "duplicate port name '" + name + "'");
        if (direction != "input" && direction != "output")
            return Fail(portPath, "direction must be \"input\" or \"output\"");
        std::shared_ptr<TypeItem> type = m_graph->GetStore().FindType(typeKey);
        if (!type)
            return Fail(portPath, "unknown type key '" + typeKey + "'");
        // Counted before BuildPort makes the whole tree of sub-ports, so a type that is too large
        // is refused without being built.
        if (!CountItems(type->treeSize, portPath))
            return false;
        std::shared_ptr<PortItem> port = GraphStore::BuildPort(std::move(name), type, direction == "input");
        // The name was moved into the port by the line above, so the view must be taken from
        // port->name. A view of the local string would dangle after this round of the loop.
        m_portNames.insert(std::string_view(port->name));
        port->alternate = alternate;
        std::string description;
        if (!ReadDescription(json, portPath, description))
            return false;
        // The text is allocated only for ports that have one; a missing or empty description
        // leaves the pointer null.
        if (!description.empty())
            port->description = std::make_unique<std::string>(std::move(description));
        GraphStore::Adopt(node, port);
        (alternate ? node->alternatePorts : node->ports).push_back(port);
        if (!ReadPortBody(port, json, portPath))
            return false;
    }
    return true;
}

bool GraphFileReader::ReadPortBody(const std::shared_ptr<PortItem>& port, const GraphJsonNode& json,
                                   const std::string& path)
{
    // Serves top-level ports and, through ReadPortChildren, sub-ports at any depth. Without a
    // state the port keeps the one it was built with.
    if (json.contains("state")) {
        std::string state;
        if (!OptionalString(json, "state", path, state))
            return false;
        if (state == "normal")
            port->state = PortDescriptorAccessor::eNormal;
        else if (state == "locked")
            port->state = PortDescriptorAccessor::eLocked;
        else if (state == "hidden")
            port->state = PortDescriptorAccessor::eHidden;
        else
            return Fail(path, "state must be \"normal\", \"locked\" or \"hidden\"");
        NotePortState(port->state);
    }
    if (port->type->IsLeaf()) {
        if (json.contains("children"))
            return Fail(path, "a simple port has no children");
        std::string problem;
        int valueType = port->type->Resolved()->valueType;
        if (json.contains("value") && !LeafFromJson(json.value("value"), valueType, "value", port->value, problem))
            return Fail(path, problem);
        // The own value and the override are independent, and a port may have both. hasOverride is
        // set only after the override was read successfully.
        if (json.contains("override")) {
            if (!LeafFromJson(json.value("override"), valueType, "override", port->overrideValue, problem))
                return Fail(path, "override: " + problem);
            port->hasOverride = true;
        }
        return true;
    }
    if (json.contains("override"))
        return Fail(path, "only simple ports have an override; give it on a sub-port");
    // The two are different ways to write the same sub-ports: "value" gives bare values,
    // "children" gives objects that may also hold states and overrides. With both there would be
    // no rule for which one wins.
    if (json.contains("value") && json.contains("children"))
        return Fail(path, "give either 'value' or 'children', not both");
    if (json.contains("value"))
        return ReadPortTree(port, json.value("value"), path + "/value");
    GraphJsonNode children;
    // The second test for the field keeps absent and empty apart. Without "children" an array port
    // keeps its default elements; with an empty list ReadPortChildren removes them.
    return OptionalArray(json, "children", path, children) && (!json.contains("children")
                                                               || ReadPortChildren(port, children, path));
}

bool GraphFileReader::ReadPortChildren(const std::shared_ptr<PortItem>& port, const GraphJsonNode& children,
                                       const std::string& path)
{
    const TypeItem* type = port->type->Resolved();
    // Array elements are matched by position, so their objects may not have a "name"; members of a
    // structure are matched by name further down.
    if (type->typeKind == 4) {
        if (!CheckArraySize(children.size(), path))
            return false;
        // Same accounting as in ReadPortTree: the default elements leave the count and the port,
        // then each element from the file is counted before it is built.
        UncountDefaultElements(*port->type);
        port->children.clear();
        for (std::size_t i = 0; i < children.size(); ++i) {
            std::string childPath = Step(path, "children", std::to_string(i));
            GraphJsonNode json;
            if (!ObjectAt(children, i, childPath, json)
                || !CheckFields(json, childPath, {"state", "value", "override", "children"})
                || !CountItems(type->element->treeSize, childPath))
                return false;
            auto child = GraphStore::BuildPort(GraphStore::ElementName(static_cast<std::size_t>(i)), type->element,
                                               port->input);
            GraphStore::Adopt(port, child);
            port->children.push_back(child);
            if (!ReadPortBody(child, json, childPath))
                return false;
        }
        return true;
    }
    NameIndex<PortItem> byName = ByName(port->children);
    // Catches a member listed twice, where the second entry would overwrite the first. Members
    // that are not listed keep their defaults.
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GraphJsonNode json;
        std::string name;
        if (!ObjectAt(children, i, Step(path, "children", std::to_string(i)), json))
            return false;
        std::string childPath = Step(path, "children", NameOrIndex(json, i));
        if (!CheckFields(json, childPath, {"name", "state", "value", "override", "children"})
            || !RequireString(json, "name", childPath, name))
            return false;
        std::shared_ptr<PortItem> child = Named(byName, name);
        if (!child)
            return Fail(childPath, "type '" + port->type->name + "' has no member '" + name + "'");
        if (!seen.insert(name).second)
            return Fail(childPath, "member '" + name + "' is listed twice");
        if (!ReadPortBody(child, json, childPath))
            return false;
    }
    return true;
}

// --- Connections and assets ---------------------------------------------------------------

void GraphFileReader::ForgetCompoundIndexes()
{
    // The indexes hold views and plain pointers into the items of one compound. They are dropped
    // together, since an entry that outlived its item could match a new item at the same address.
    m_nodesByName.clear();
    m_portsByOwner.clear();
    m_connectedTargets.clear();
    m_portNames.clear();
}

const std::unordered_map<std::string, std::shared_ptr<PortItem>>& GraphFileReader::PortsOf(const GraphItem& owner)
{
    // Each owner's index is built when a connection first asks for it and is then reused, so many
    // connections to one large node do not search its ports again and again. This works because
    // ports are not added or removed while connections are read.
    auto found = m_portsByOwner.find(&owner);
    if (found != m_portsByOwner.end())
        return found->second;
    // References to the elements of an unordered_map stay valid when it grows, so the returned
    // index survives later calls for other owners, until ForgetCompoundIndexes.
    NameIndex<PortItem>& index = m_portsByOwner[&owner];
    if (owner.kind == ItemKind::Node) {
        const auto& node = static_cast<const NodeItem&>(owner);
        AddByName(node.ports, index);
        AddByName(node.alternatePorts, index);
    } else {
        AddByName(static_cast<const PortItem&>(owner).children, index);
    }
    return index;
}

std::shared_ptr<PortItem> GraphFileReader::ResolvePortEnd(const GraphJsonNode& json, const std::string& path)
{
    if (!json.isObject()) {
        Fail(path, "must be an object with 'node' and 'port'");
        return nullptr;
    }
    const GraphJsonNode& end = json;
    std::string nodeName;
    std::string portPath;
    if (!CheckFields(end, path, {"node", "port"}) || !RequireString(end, "node", path, nodeName)
        || !RequireString(end, "port", path, portPath))
        return nullptr;
    auto found = m_nodesByName.find(std::string_view(nodeName));
    const NodeItem* node = found != m_nodesByName.end() ? found->second : nullptr;
    if (!node) {
        Fail(path, "no node '" + nodeName + "'");
        return nullptr;
    }
    std::shared_ptr<PortItem> port;
    std::size_t start = 0;
    // Takes the path one name at a time: "Env/attack" first finds "Env" among the node's ports,
    // then "attack" among its children. The test is <= so that an empty path or a trailing slash
    // still gives one last, empty name to look up. With < an empty path would return null without
    // a message, and "Env/" would pass as "Env".
    while (start <= portPath.size()) {
        std::size_t slash = portPath.find('/', start);
        std::string name = portPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // The first name is looked up in the node, each later one in the port found before it. The
        // conditional reads port before the assignment replaces it.
        port = Named(PortsOf(port ? static_cast<const GraphItem&>(*port) : *node), name);
        if (!port) {
            Fail(path, "node '" + nodeName + "' has no port '" + portPath + "'");
            return nullptr;
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return port;
}

bool GraphFileReader::ReadConnection(const std::shared_ptr<CompoundItem>& compound, const GraphJsonNode& json,
                                     const std::string& path)
{
    if (!CheckFields(json, path, {"source", "target"}))
        return false;
    if (!json.contains("source"))
        return Fail(path, "missing field 'source'");
    if (!json.contains("target"))
        return Fail(path, "missing field 'target'");
    std::shared_ptr<PortItem> source = ResolvePortEnd(json.value("source"), path + "/source");
    if (!source)
        return false;
    std::shared_ptr<PortItem> target = ResolvePortEnd(json.value("target"), path + "/target");
    if (!target)
        return false;
    if (source->input)
        return Fail(path, "the source must be an output port");
    if (!target->input)
        return Fail(path, "the target must be an input port");
    // Compares the nodes the ports belong to, so two sub-ports deep inside the same node are
    // refused as well.
    if (source->Node() == target->Node())
        return Fail(path, "a connection joins two different nodes");
    // Compares the resolved types, so a port of an alias type can be joined to a port of the type
    // it stands for. The message shows the declared names.
    if (source->type->Resolved() != target->type->Resolved())
        return Fail(path, "the source's type '" + source->type->name + "' differs from the target's type '"
                              + target->type->name + "'");
    // Inserting and testing are one step, and this comes after the other checks. A source may feed
    // several targets, but the same target port takes one connection. The test is by port, so a
    // port and one of its sub-ports count as different targets.
    if (!m_connectedTargets.insert(target.get()).second)
        return Fail(path, "the target port already has a connection");
    auto connection = std::make_shared<ConnectionItem>();
    connection->source = source;
    connection->target = target;
    GraphStore::Adopt(compound, connection);
    compound->connections.push_back(connection);
    return true;
}

bool GraphFileReader::ReadAssets(const GraphJsonNode& assets)
{
    GraphStore& store = m_graph->GetStore();
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < assets.size(); ++i) {
        std::string path = Step("", "assets", std::to_string(i));
        GraphJsonNode json;
        std::string id;
        if (!ObjectAt(assets, i, path, json) || !CheckFields(json, path, {"compound", "readOnly"})
            || !RequireString(json, "compound", path, id))
            return false;
        if (json.contains("readOnly") && !json.value("readOnly").isBool())
            return Fail(path, "readOnly must be true or false");
        std::shared_ptr<CompoundItem> compound = store.FindCompound(id);
        if (!compound || compound->id != UpperUid(id))
            return Fail(path, "no compound with id '" + id + "'");
        // Compounds may otherwise have ids that are not UIDs, but the asset list is keyed by
        // DbObjectId, which needs one.
        if (!kel4::DbObjectId::IsUID(compound->id))
            return Fail(path, "compound '" + compound->id + "' has no UID and cannot be stored as an asset");
        // Uses the compound's stored id, not the text in the file, so the same UID written once in
        // lower and once in upper case is still found to be listed twice.
        if (!seen.insert(compound->id).second)
            return Fail(path, "compound " + compound->id + " is listed twice");
        // Without "readOnly" the asset is added as writable; a value that is not a boolean was
        // refused above and does not fall back to false.
        store.Assets().AddValueAsset(kel4::DbObjectId(compound->id), json.value("readOnly").toBool(false));
    }
    return true;
}

} // namespace datamodel
} // namespace torvo
