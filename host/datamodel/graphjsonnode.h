// GraphJsonNode: a read-only view of one value of a parsed graph document (internal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torvo {
namespace datamodel {

// A value as the reader sees it: null, bool, number (kept as its text, so
// that whole numbers are read exactly), string, array or object. Object
// members are sorted by key, a repeated key keeping its last value. An array
// may be deferred: its elements were checked but not kept, and are read one
// at a time through GraphJsonDocument::ForEachElement. A default node is
// undefined (what value() answers for a missing key). Nodes are views into
// the document that made them and live as long as it does.
class GraphJsonNode {
public:
    enum Type : std::uint8_t { eUndefined, eNull, eBool, eNumber, eString, eArray, eObject, eDeferredArray };

    class MemberIterator {
    public:
        explicit MemberIterator(const GraphJsonNode* pair)
            : m_pair(pair)
        {
        }
        std::string key() const { return m_pair[0].toString(); }
        std::string_view keyView() const { return m_pair[0].text(); }
        const GraphJsonNode& value() const { return m_pair[1]; }
        MemberIterator& operator++()
        {
            m_pair += 2;
            return *this;
        }
        bool operator!=(const MemberIterator& other) const { return m_pair != other.m_pair; }
        bool operator==(const MemberIterator& other) const { return m_pair == other.m_pair; }

    private:
        const GraphJsonNode* m_pair;
    };

    GraphJsonNode() = default;
    static GraphJsonNode Make(Type type, const void* data, std::uint32_t length, bool flag = false);

    Type type() const { return m_type; }
    bool isUndefined() const { return m_type == eUndefined; }
    bool isBool() const { return m_type == eBool; }
    bool isDouble() const { return m_type == eNumber; }
    bool isString() const { return m_type == eString; }
    bool isArray() const { return m_type == eArray || m_type == eDeferredArray; }
    bool isDeferred() const { return m_type == eDeferredArray; }
    bool isObject() const { return m_type == eObject; }

    bool toBool(bool defaultValue = false) const { return m_type == eBool ? m_flag : defaultValue; }
    // The number as the nearest double (0 for anything else).
    double toDouble() const;
    // The number's text as the file writes it.
    std::string numberText() const;
    std::string toString() const;
    // A string's or a number's text, without a copy.
    std::string_view text() const
    {
        return m_type == eString || m_type == eNumber ? std::string_view(static_cast<const char*>(m_data), m_length)
                                                      : std::string_view();
    }
    bool stringEquals(const char* text) const;

    // Arrays: elements (a deferred array has only its count).
    std::size_t size() const { return isArray() || isObject() ? m_length : 0; }
    const GraphJsonNode& at(std::size_t index) const;
    // Deferred arrays: where the array starts in the document's bytes.
    std::size_t offset() const { return reinterpret_cast<std::uintptr_t>(m_data); }

    // Objects.
    bool contains(const char* key) const;
    const GraphJsonNode& value(const char* key) const;
    MemberIterator begin() const;
    MemberIterator end() const;

private:
    const GraphJsonNode* Pairs() const { return static_cast<const GraphJsonNode*>(m_data); }
    const GraphJsonNode* Find(const char* key) const;

    const void* m_data = nullptr; // text, elements, key/value pairs, or a deferred array's offset
    std::uint32_t m_length = 0;   // bytes of text, elements, members, or a deferred array's elements
    Type m_type = eUndefined;
    bool m_flag = false;
};

} // namespace datamodel
} // namespace torvo
