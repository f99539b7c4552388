// GraphJsonDocument: parses a graph document into compact nodes, the node lists of compounds left in the bytes (internal).
#pragma once

#include "graphjsonnode.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace torvo {
namespace datamodel {

// A streaming parse (RapidJSON's SAX reader, iterative, numbers kept as
// text) into GraphJsonNode values held in blocks of this document. The
// "nodes" arrays of compounds, which hold nearly all of a large file, are
// checked but not kept: ForEachElement parses one of their elements at a
// time again, so the parsed form of a large file never exists at once.
class GraphJsonDocument {
public:
    // eSyntaxError: not JSON to this parser (the caller may ask Qt's parser
    // for its words); eLoneSurrogate: JSON, but a string is not valid Unicode.
    enum Outcome { eParsed, eSyntaxError, eLoneSurrogate };

    // The most levels of arrays and objects a document may nest.
    static const std::size_t kMaxNesting = 1024;

    GraphJsonDocument();
    ~GraphJsonDocument();
    GraphJsonDocument(const GraphJsonDocument&) = delete;
    GraphJsonDocument& operator=(const GraphJsonDocument&) = delete;

    // bytes must outlive the document. On failure, offset and problem say
    // where and what (for a syntax error, in the parser's words; the caller
    // may prefer another parser's wording for the same fault).
    Outcome Parse(const std::string& bytes);
    // Parses bytes as Qt's parser reads them, where that is not strict
    // JSON: a byte order mark is skipped, raw control characters in
    // strings, escapes JSON does not have and numbers with an empty whole
    // or fraction part ("1.", ".5") are read as Qt reads them. For documents
    // Qt reads that Parse refused; nothing is copied, and offsets are those
    // of bytes.
    Outcome ParseNormalized(const std::string& bytes);
    // Parses the first size bytes of an open regular file, read in blocks,
    // without holding the file: ForEachElement reads the deferred arrays
    // from it again. Any fault answers eSyntaxError with no details; the
    // caller then reads the bytes whole, which says exactly what and where.
    Outcome ParseFile(int fd, std::size_t size);
    // Whether ForEachElement met bytes other than those Parse checked (the
    // file changed while it was read).
    bool SourceFailed() const { return m_sourceFailed; }
    std::size_t ErrorOffset() const { return m_errorOffset; }
    const std::string& ErrorProblem() const { return m_errorProblem; }
    const GraphJsonNode& Root() const { return m_root; }

    // Calls call with each element of a deferred array and its index, in
    // order; an element lives until call returns. Stops at the first false.
    bool ForEachElement(const GraphJsonNode& array,
                        const std::function<bool(const GraphJsonNode&, std::size_t)>& call);

private:
    class Blocks;
    class Builder;

    template <class Stream>
    Outcome ParseStream(const std::string& bytes, Stream& stream);

    const std::string* m_bytes = nullptr;
    int m_fd = -1;             // the file read in blocks, or -1
    std::size_t m_fileSize = 0;
    bool m_sourceFailed = false;
    bool m_qtReading = false;  // the bytes are read as Qt's parser reads them
    std::unique_ptr<Blocks> m_blocks;
    GraphJsonNode m_root;
    std::size_t m_errorOffset = 0;
    std::string m_errorProblem;
};

} // namespace datamodel
} // namespace torvo
