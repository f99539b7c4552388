// GraphJsonDocument: RapidJSON's SAX events built into compact nodes; compound node lists are deferred.
#include "graphjsondocument.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include <unistd.h>

namespace torvo {
namespace datamodel {

namespace {

const char kEmpty[] = "";

// Where a UTF-8 text breaks the rules: an encoded surrogate (what a lone
// \uDC00 escape becomes), or any other invalid sequence.
enum class TextFault { eNone, eSurrogate, eInvalid };

TextFault CheckUtf8(const unsigned char* text, std::size_t length)
{
    std::size_t i = 0;
    while (i < length) {
        unsigned char c = text[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : (c >= 0xC2 ? 1 : 0));
        if (extra == 0 || c > 0xF4 || i + extra >= length)
            return TextFault::eInvalid;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((text[i + k] & 0xC0) != 0x80)
                return TextFault::eInvalid;
        }
        unsigned char next = text[i + 1];
        if ((c == 0xE0 && next < 0xA0) || (c == 0xF0 && next < 0x90) || (c == 0xF4 && next > 0x8F))
            return TextFault::eInvalid;
        if (c == 0xED && next >= 0xA0)
            return TextFault::eSurrogate;
        i += extra + 1;
    }
    return TextFault::eNone;
}

// The first \u escape from offset on that is a surrogate without its partner.
std::size_t LoneSurrogateEscape(const std::string& bytes, std::size_t from, std::string& escape)
{
    auto hex = [&bytes](std::size_t at) {
        unsigned value = 0;
        for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k) {
            char c = bytes[at + k];
            value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        return value;
    };
    for (std::size_t i = from; i + 5 < bytes.size() && bytes[i] != '"'; ++i) {
        if (bytes[i] != '\\')
            continue;
        if (bytes[i + 1] != 'u') {
            ++i;
            continue;
        }
        unsigned unit = hex(i + 2);
        bool high = unit >= 0xD800 && unit <= 0xDBFF;
        bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        bool paired = high && i + 11 < bytes.size() && bytes[i + 6] == '\\' && bytes[i + 7] == 'u'
            && hex(i + 8) >= 0xDC00 && hex(i + 8) <= 0xDFFF;
        if (low || (high && !paired)) {
            escape = bytes.substr(i, 6);
            return i;
        }
        i += paired ? 11 : 5;
    }
    escape.clear();
    return from;
}

// The bytes of a file from an offset up to an end, read in blocks with
// pread: what RapidJSON needs of an input stream. Past the end (or at a
// read error, which sets failed) it gives NUL, which ends a parse.
class FileBlockStream {
public:
    typedef char Ch;

    FileBlockStream(int fd, std::size_t offset, std::size_t end, bool& failed)
        : m_fd(fd)
        , m_end(end)
        , m_offset(offset)
        , m_failed(failed)
        , m_buffer(kBlockBytes)
    {
        Fill();
    }

    Ch Peek() const { return m_current < m_count ? m_buffer[m_current] : '\0'; }
    Ch Take()
    {
        if (m_current >= m_count)
            return '\0';
        Ch c = m_buffer[m_current++];
        if (m_current == m_count) {
            m_offset += m_count;
            Fill();
        }
        return c;
    }
    std::size_t Tell() const { return m_offset + m_current; }

    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    static constexpr std::size_t kBlockBytes = 1 << 20;

    void Fill()
    {
        m_current = 0;
        m_count = 0;
        std::size_t wanted = std::min(kBlockBytes, m_end > m_offset ? m_end - m_offset : 0);
        while (wanted > 0) {
            ssize_t count = ::pread(m_fd, m_buffer.data(), wanted, static_cast<off_t>(m_offset));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                m_failed = true; // an error, or the file is shorter than it was
                return;
            }
            m_count = static_cast<std::size_t>(count);
            return;
        }
    }

    int m_fd;
    std::size_t m_end;
    std::size_t m_offset; // of m_buffer[0] in the file
    bool& m_failed;
    std::vector<char> m_buffer;
    std::size_t m_current = 0;
    std::size_t m_count = 0;
};

bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// RapidJSON refuses some numbers a double holds: an exponent past 308 on a
// zero ("0e999"), and a whole part past 1.8e307 that a negative exponent
// brings back in range ("1" and 400 digits, then "e-300"). For such a
// number (strict JSON text) this answers the shortest text of the same
// double; for any other, nothing.
std::string InRangeNumberText(const std::string& number)
{
    // RapidJSON only refuses an exponent or a whole part of over 308 digits.
    if (number.find_first_of("eE") == std::string::npos && number.size() < 300)
        return std::string();
    rapidjson::Reader reader;
    rapidjson::BaseReaderHandler<> ignored;
    rapidjson::StringStream stream(number.c_str());
    rapidjson::ParseResult result = reader.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, ignored);
    if (result.Code() != rapidjson::kParseErrorNumberTooBig)
        return std::string();
    double value = 0.0;
    const char* end = number.data() + number.size();
    std::from_chars_result read = std::from_chars(number.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end)
        return std::string(); // no double holds it: refused as before
    char text[32];
    std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// The bytes as Qt's JSON parser reads them, given to RapidJSON as strict
// JSON: a byte order mark is skipped; in strings a raw control character
// becomes its \u00XX escape and an escape JSON does not have ("\y") the
// character whose number the escaped byte is; a number's empty whole or
// fraction part becomes 0 (".5", "1."), and a number a double holds but
// RapidJSON refuses ("0e999") the shortest text of that double. Tell() is
// the offset in the bytes of the character being given (of a number's
// first byte while its replacement is given), so places and offsets stay
// those of the bytes. Only documents the strict parse refused and Qt reads
// come here.
class QtReadingStream {
public:
    typedef char Ch;

    QtReadingStream(const std::string& bytes, std::size_t offset)
        : m_bytes(&bytes)
        , m_next(offset)
    {
        if (offset == 0 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
            m_next = 3;
        Produce();
    }

    Ch Peek() const { return m_taken < m_count ? m_out[m_taken] : '\0'; }
    Ch Take()
    {
        Ch c = Peek();
        if (m_taken < m_count && ++m_taken == m_count)
            Produce();
        return c;
    }
    std::size_t Tell() const { return m_source; }

    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    void Emit(char c) { m_out[m_count++] = c; }

    // The character of code (a byte's number) as strict JSON text.
    void EmitCode(unsigned char code)
    {
        static const char hex[] = "0123456789abcdef";
        if (code < 0x20) {
            for (char c : {'\\', 'u', '0', '0', hex[code >> 4], hex[code & 0xF]})
                Emit(c);
        } else if (code < 0x80) {
            Emit(static_cast<char>(code));
        } else {
            Emit(static_cast<char>(0xC0 | (code >> 6)));
            Emit(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // The text of the next character of the bytes.
    void Produce()
    {
        const std::string& bytes = *m_bytes;
        m_taken = 0;
        m_count = 0;
        m_source = m_next;
        if (m_next >= bytes.size())
            return;
        const char c = bytes[m_next++];
        if (m_inString) {
            if (c == '\\' && m_next < bytes.size()) {
                const char escaped = bytes[m_next++];
                if (escaped != '\0' && std::strchr("\"\\/bfnrtu", escaped)) {
                    Emit(c);
                    Emit(escaped);
                } else {
                    EmitCode(static_cast<unsigned char>(escaped));
                }
                return;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                EmitCode(static_cast<unsigned char>(c));
                return;
            }
            m_inString = c != '"';
            Emit(c);
            return;
        }
        m_inString = c == '"';
        if ((IsDigit(c) || c == '-' || c == '.') && (m_source == 0 || !IsNumberCharacter(bytes[m_source - 1]))
            && ReplaceNumber())
            return;
        if (c == '.' && (m_source == 0 || !IsDigit(bytes[m_source - 1])))
            Emit('0');
        Emit(c);
        if (c == '.' && (m_next >= bytes.size() || !IsDigit(bytes[m_next])))
            Emit('0');
    }

    // At the first byte of a number: gives the whole number as another
    // text if RapidJSON would refuse it though a double holds it.
    bool ReplaceNumber()
    {
        const std::string& bytes = *m_bytes;
        std::size_t end = m_source;
        std::string number;
        for (; end < bytes.size() && IsNumberCharacter(bytes[end]); ++end) {
            const char c = bytes[end];
            if (c == '.' && (end == m_source || !IsDigit(bytes[end - 1])))
                number += '0';
            number += c;
            if (c == '.' && (end + 1 >= bytes.size() || !IsDigit(bytes[end + 1])))
                number += '0';
        }
        const std::string text = InRangeNumberText(number);
        if (text.empty())
            return false;
        for (char c : text)
            Emit(c);
        m_next = end;
        return true;
    }

    const std::string* m_bytes;
    std::size_t m_next;       // the next byte to give
    std::size_t m_source = 0; // the byte being given
    bool m_inString = false;
    char m_out[32] = {};      // the longest: a number's replacement
    std::size_t m_taken = 0;
    std::size_t m_count = 0;
};

} // namespace
} // namespace datamodel
} // namespace torvo

// RapidJSON reads a string or a number on a copy of this stream, as of a
// string stream, so that Tell() during the call is where the value starts.
namespace rapidjson {
template <>
struct StreamTraits<torvo::datamodel::QtReadingStream> {
    enum { copyOptimization = 1 };
};
} // namespace rapidjson

namespace torvo {
namespace datamodel {

// Memory of one document: nodes and text in blocks that never move.
class GraphJsonDocument::Blocks {
public:
    void* Allocate(std::size_t bytes)
    {
        bytes = (bytes + 7) & ~static_cast<std::size_t>(7);
        if (m_blocks.empty() || m_used + bytes > m_capacity) {
            std::size_t capacity = std::max<std::size_t>(bytes, kBlockBytes);
            m_blocks.emplace_back(new std::uint64_t[capacity / 8]);
            m_capacity = capacity;
            m_used = 0;
        }
        void* result = reinterpret_cast<char*>(m_blocks.back().get()) + m_used;
        m_used += bytes;
        return result;
    }
    // Forgets everything but keeps the first block for the next use.
    void Clear()
    {
        if (m_blocks.size() > 1 || m_capacity != kBlockBytes) {
            m_blocks.clear();
            m_capacity = 0;
        }
        m_used = 0;
    }

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    std::vector<std::unique_ptr<std::uint64_t[]>> m_blocks;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
};

// The SAX handler. Values are pushed on a stack; a finished array or object
// moves its elements (its key/value pairs, sorted by key, the last of equal
// keys kept) into the blocks and takes their place. Inside a deferred array
// nothing is kept: its elements are only counted.
class GraphJsonDocument::Builder {
public:
    // bytes: the whole document, for the place of a fault; null when it is
    // read from a file in blocks (a fault is then only noted).
    Builder(const std::string* bytes, Blocks& blocks, bool deferNodeLists)
        : m_bytes(bytes)
        , m_blocks(blocks)
        , m_defer(deferNodeLists)
    {
    }

    // Where the stream is, as an offset in the whole document.
    void SetTell(std::function<std::size_t()> tell) { m_tell = std::move(tell); }
    const std::vector<GraphJsonNode>& Stack() const { return m_stack; }

    bool failed = false;
    GraphJsonDocument::Outcome fault = GraphJsonDocument::eSyntaxError;
    std::size_t faultOffset = 0;
    std::string faultProblem;
    // Called with each element finished at depth 1 (for ForEachElement).
    std::function<bool(const GraphJsonNode&)> onElement;

    bool Null() { return Scalar(GraphJsonNode::Make(GraphJsonNode::eNull, kEmpty, 0)); }
    bool Bool(bool value) { return Scalar(GraphJsonNode::Make(GraphJsonNode::eBool, kEmpty, 0, value)); }
    // Numbers come as their text (RawNumber), never as these.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        // Numbers no double holds (1e400, 1e-400) are refused as a syntax
        // error, worded by the caller's parser of record.
        double number = 0.0;
        std::from_chars_result result = std::from_chars(text, text + length, number);
        if (result.ec != std::errc() || result.ptr != text + length)
            return Fail(Offset());
        return Scalar(GraphJsonNode::Make(GraphJsonNode::eNumber, Copy(text, length), length));
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return CheckText(text, length) && Scalar(GraphJsonNode::Make(GraphJsonNode::eString, Copy(text, length), length));
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (!CheckText(text, length))
            return false;
        Frame& frame = m_frames.back();
        frame.key.assign(text, length);
        if (m_skipping)
            return true;
        m_stack.push_back(GraphJsonNode::Make(GraphJsonNode::eString, Copy(text, length), length));
        return true;
    }
    bool StartObject() { return Open(false); }
    bool StartArray() { return Open(true); }
    bool EndObject(rapidjson::SizeType members) { return Close(false, members); }
    bool EndArray(rapidjson::SizeType elements) { return Close(true, elements); }

private:
    struct Frame {
        bool array;
        std::string key;
        std::size_t skipCount = 0;
    };

    // Where the parser is in the bytes. RapidJSON reads a string or a number
    // on a local copy of the stream, so while String, Key or RawNumber is
    // called this is where the value starts (a string's opening quote);
    // while StartObject or StartArray is called, the bracket.
    std::size_t Offset() const { return m_tell(); }

    bool Fail(std::size_t offset)
    {
        failed = true;
        faultOffset = offset;
        return false;
    }

    bool CheckText(const char* text, std::size_t length)
    {
        TextFault problem = CheckUtf8(reinterpret_cast<const unsigned char*>(text), length);
        if (problem == TextFault::eNone)
            return true;
        if (!m_bytes)
            return Fail(0);
        std::size_t start = Offset(); // the opening quote (see Offset)
        if (problem == TextFault::eSurrogate) {
            std::string escape;
            std::size_t at = LoneSurrogateEscape(*m_bytes, start + 1, escape);
            if (!escape.empty()) {
                fault = GraphJsonDocument::eLoneSurrogate;
                faultProblem = "lone surrogate " + escape
                    + " in a string: text must be valid Unicode (a character above U+FFFF is written as a pair "
                      "of escapes)";
                return Fail(at);
            }
        }
        faultProblem = "invalid UTF-8 in a string";
        return Fail(start);
    }

    const char* Copy(const char* text, std::size_t length)
    {
        if (m_skipping)
            return kEmpty;
        if (length == 0)
            return kEmpty;
        char* copy = static_cast<char*>(m_blocks.Allocate(length));
        std::memcpy(copy, text, length);
        return copy;
    }

    bool Scalar(const GraphJsonNode& node)
    {
        if (m_skipping) {
            CountSkipped();
            return true;
        }
        m_stack.push_back(node);
        return Finished();
    }

    // A value at depth 1 of an element-by-element parse is handed on and dropped.
    bool Finished()
    {
        if (!onElement || m_frames.size() != 1)
            return true;
        bool ok = onElement(m_stack.back());
        m_stack.pop_back();
        return ok;
    }

    void CountSkipped()
    {
        if (m_frames.size() == m_skipDepth)
            ++m_frames.back().skipCount;
    }

    // The node list of a compound: root/libraries[]/compounds[]/nodes.
    bool AtNodeList() const
    {
        return m_defer && m_frames.size() == 5 && !m_frames[0].array && m_frames[0].key == "libraries"
            && m_frames[1].array && !m_frames[2].array && m_frames[2].key == "compounds" && m_frames[3].array
            && !m_frames[4].array && m_frames[4].key == "nodes";
    }

    bool Open(bool array)
    {
        if (m_frames.size() >= GraphJsonDocument::kMaxNesting) {
            faultProblem = "too deeply nested document";
            return Fail(Offset());
        }
        if (m_skipping)
            CountSkipped();
        else if (array && AtNodeList()) {
            m_skipping = true;
            m_skipDepth = m_frames.size() + 1;
            m_skipStart = Offset(); // the iterative parser takes the bracket after the call
        }
        m_frames.push_back(Frame{array, std::string()});
        return true;
    }

    bool Close(bool array, std::size_t count)
    {
        Frame frame = std::move(m_frames.back());
        m_frames.pop_back();
        if (m_skipping) {
            if (m_frames.size() + 1 != m_skipDepth)
                return true;
            m_skipping = false;
            m_stack.push_back(GraphJsonNode::Make(GraphJsonNode::eDeferredArray,
                                                  reinterpret_cast<const void*>(m_skipStart),
                                                  static_cast<std::uint32_t>(frame.skipCount)));
            return Finished();
        }
        if (onElement && m_frames.empty())
            return true; // the array whose elements were handed on one by one
        std::size_t items = array ? count : 2 * count;
        GraphJsonNode* first = m_stack.data() + (m_stack.size() - items);
        std::size_t kept = count;
        if (!array) {
            kept = SortMembers(first, count);
            items = 2 * kept;
        }
        auto* block = static_cast<GraphJsonNode*>(m_blocks.Allocate(std::max<std::size_t>(1, items) * sizeof(GraphJsonNode)));
        std::copy(first, first + items, block);
        m_stack.resize(m_stack.size() - (array ? count : 2 * count));
        m_stack.push_back(GraphJsonNode::Make(array ? GraphJsonNode::eArray : GraphJsonNode::eObject, block,
                                              static_cast<std::uint32_t>(kept)));
        return Finished();
    }

    // Sorts count key/value pairs by key, keeping the last of equal keys; answers how many are left.
    std::size_t SortMembers(GraphJsonNode* pairs, std::size_t count)
    {
        if (count < 2)
            return count;
        // Objects of a graph file are small: a stable insertion sort in place,
        // unless one is large.
        if (count <= 16) {
            for (std::size_t i = 1; i < count; ++i) {
                for (std::size_t j = i; j > 0 && pairs[2 * j].text() < pairs[2 * (j - 1)].text(); --j) {
                    std::swap(pairs[2 * j], pairs[2 * (j - 1)]);
                    std::swap(pairs[2 * j + 1], pairs[2 * (j - 1) + 1]);
                }
            }
        } else {
            std::vector<std::pair<GraphJsonNode, GraphJsonNode>> members(count);
            for (std::size_t i = 0; i < count; ++i)
                members[i] = {pairs[2 * i], pairs[2 * i + 1]};
            std::stable_sort(members.begin(), members.end(),
                             [](const std::pair<GraphJsonNode, GraphJsonNode>& a,
                                const std::pair<GraphJsonNode, GraphJsonNode>& b) {
                                 return a.first.text() < b.first.text();
                             });
            for (std::size_t i = 0; i < count; ++i) {
                pairs[2 * i] = members[i].first;
                pairs[2 * i + 1] = members[i].second;
            }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 1 < count && pairs[2 * i].text() == pairs[2 * (i + 1)].text())
                continue; // a later value of the same key follows
            pairs[2 * kept] = pairs[2 * i];
            pairs[2 * kept + 1] = pairs[2 * i + 1];
            ++kept;
        }
        return kept;
    }

    const std::string* m_bytes;
    Blocks& m_blocks;
    bool m_defer;
    std::function<std::size_t()> m_tell;
    std::vector<GraphJsonNode> m_stack;
    std::vector<Frame> m_frames;
    bool m_skipping = false;
    std::size_t m_skipDepth = 0;
    std::size_t m_skipStart = 0;
};

namespace {

const unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;

} // namespace

const std::size_t GraphJsonDocument::kMaxNesting;

GraphJsonDocument::GraphJsonDocument()
    : m_blocks(new Blocks)
{
}

GraphJsonDocument::~GraphJsonDocument() = default;

GraphJsonDocument::Outcome GraphJsonDocument::Parse(const std::string& bytes)
{
    m_bytes = &bytes;
    m_fd = -1;
    m_qtReading = false;
    rapidjson::StringStream stream(bytes.c_str());
    return ParseStream(bytes, stream);
}

GraphJsonDocument::Outcome GraphJsonDocument::ParseNormalized(const std::string& bytes)
{
    m_bytes = &bytes;
    m_fd = -1;
    m_qtReading = true;
    QtReadingStream stream(bytes, 0);
    return ParseStream(bytes, stream);
}

template <class Stream>
GraphJsonDocument::Outcome GraphJsonDocument::ParseStream(const std::string& bytes, Stream& stream)
{
    m_blocks->Clear();
    m_root = GraphJsonNode();
    Builder builder(&bytes, *m_blocks, true);
    builder.SetTell([&stream] { return stream.Tell(); });
    rapidjson::Reader reader;
    rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
    if (result && stream.Tell() != bytes.size()) {
        // A NUL byte ends the parser's input early.
        m_errorOffset = stream.Tell();
        m_errorProblem = "the document holds a NUL character";
        return eSyntaxError;
    }
    if (!result) {
        if (builder.failed) {
            m_errorOffset = builder.faultOffset;
            m_errorProblem = builder.faultProblem.empty() ? "invalid text" : builder.faultProblem;
            return builder.fault;
        }
        m_errorOffset = result.Offset();
        m_errorProblem = rapidjson::GetParseError_En(result.Code());
        if (result.Code() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid) {
            std::string escape;
            std::size_t at = LoneSurrogateEscape(bytes, result.Offset(), escape);
            if (!escape.empty()) {
                m_errorOffset = at;
                m_errorProblem = "lone surrogate " + escape
                    + " in a string: text must be valid Unicode (a character above U+FFFF is written as a pair "
                      "of escapes)";
                return eLoneSurrogate;
            }
        }
        return eSyntaxError;
    }
    m_root = builder.Stack().back();
    return eParsed;
}

bool GraphJsonDocument::ForEachElement(const GraphJsonNode& array,
                                       const std::function<bool(const GraphJsonNode&, std::size_t)>& call)
{
    if (!array.isDeferred()) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (!call(array.at(i), i))
                return false;
        }
        return true;
    }
    Blocks blocks;
    Builder builder(m_bytes, blocks, false);
    std::size_t index = 0;
    bool stopped = false;
    builder.onElement = [&](const GraphJsonNode& element) {
        bool ok = call(element, index++);
        blocks.Clear();
        stopped = !ok;
        return ok;
    };
    rapidjson::Reader reader;
    const unsigned flags = kParseFlags | rapidjson::kParseStopWhenDoneFlag;
    if (m_qtReading) {
        QtReadingStream stream(*m_bytes, array.offset());
        builder.SetTell([&stream] { return stream.Tell(); });
        reader.Parse<flags>(stream, builder);
        return !stopped;
    }
    if (m_fd < 0) {
        rapidjson::StringStream stream(m_bytes->c_str() + array.offset());
        const std::size_t base = array.offset();
        builder.SetTell([&stream, base] { return base + stream.Tell(); });
        reader.Parse<flags>(stream, builder);
        return !stopped;
    }
    bool readFailed = false;
    FileBlockStream stream(m_fd, array.offset(), m_fileSize, readFailed);
    builder.SetTell([&stream] { return stream.Tell(); });
    rapidjson::ParseResult result = reader.Parse<flags>(stream, builder);
    if (!stopped && (!result || readFailed)) {
        m_sourceFailed = true; // not the bytes the first pass checked
        return false;
    }
    return !stopped;
}

GraphJsonDocument::Outcome GraphJsonDocument::ParseFile(int fd, std::size_t size)
{
    m_bytes = nullptr;
    m_fd = fd;
    m_fileSize = size;
    m_sourceFailed = false;
    m_qtReading = false;
    m_blocks->Clear();
    m_root = GraphJsonNode();
    m_errorOffset = 0;
    m_errorProblem.clear();
    Builder builder(nullptr, *m_blocks, true);
    bool readFailed = false;
    FileBlockStream stream(fd, 0, size, readFailed);
    builder.SetTell([&stream] { return stream.Tell(); });
    rapidjson::Reader reader;
    rapidjson::ParseResult result = reader.Parse<kParseFlags>(stream, builder);
    // A fault, a NUL byte that ended the input early, or a failed read.
    if (!result || readFailed || stream.Tell() != size || builder.Stack().empty())
        return eSyntaxError;
    m_root = builder.Stack().back();
    return eParsed;
}

} // namespace datamodel
} // namespace torvo
