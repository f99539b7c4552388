// GraphJsonNode: values of a parsed graph document; objects are searched by key in sorted order.
#include "graphjsonnode.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace torvo {
namespace datamodel {

namespace {

// A single shared node lets at() and value() answer a miss by reference. Lookups can therefore be
// chained without tests in between: value() on an undefined node is not an object lookup, misses
// again and answers this same node.
const GraphJsonNode& Undefined()
{
    static const GraphJsonNode undefined;
    return undefined;
}

} // namespace

GraphJsonNode GraphJsonNode::Make(Type type, const void* data, std::uint32_t length, bool flag)
{
    GraphJsonNode node;
    node.m_type = type;
    node.m_data = data;
    node.m_length = length;
    node.m_flag = flag;
    return node;
}

double GraphJsonNode::toDouble() const
{
    if (m_type != eNumber)
        return 0.0;
    const char* text = static_cast<const char*>(m_data);
    double number = 0.0;
    // The end comes from m_length, so the text need not be null-terminated.
    std::from_chars(text, text + m_length, number);
    return number;
}

std::string GraphJsonNode::numberText() const
{
    return m_type == eNumber ? std::string(static_cast<const char*>(m_data), m_length) : std::string();
}

std::string GraphJsonNode::toString() const
{
    return m_type == eString ? std::string(static_cast<const char*>(m_data), m_length) : std::string();
}

bool GraphJsonNode::stringEquals(const char* text) const
{
    // The lengths are compared first, which keeps memcmp within both texts.
    return m_type == eString && std::strlen(text) == m_length && std::memcmp(m_data, text, m_length) == 0;
}

const GraphJsonNode& GraphJsonNode::at(std::size_t index) const
{
    // A deferred array answers undefined for any index, although size() gives its count: its
    // m_data holds an offset into the document's bytes, not a pointer to elements.
    if (m_type != eArray || index >= m_length)
        return Undefined();
    return static_cast<const GraphJsonNode*>(m_data)[index];
}

// Binary search over the sorted members. Keys and values lie side by side in one block, the key of
// member i at 2 * i and its value at 2 * i + 1. Whatever builds an object must sort its keys in
// the order used here, or present keys will be missed.
const GraphJsonNode* GraphJsonNode::Find(const char* key) const
{
    if (m_type != eObject)
        return nullptr;
    const std::size_t length = std::strlen(key);
    std::size_t low = 0;
    std::size_t high = m_length;
    while (low < high) {
        std::size_t middle = (low + high) / 2;
        const GraphJsonNode& candidate = Pairs()[2 * middle];
        std::size_t common = std::min<std::size_t>(candidate.m_length, length);
        int order = std::memcmp(candidate.m_data, key, common);
        // With equal common bytes the shorter key sorts first: a candidate "ab" against the key
        // "abc" compares equal over 2 bytes, then gives -1, and the search moves right.
        if (order == 0)
            order = candidate.m_length < length ? -1 : (candidate.m_length > length ? 1 : 0);
        if (order == 0)
            return &Pairs()[2 * middle + 1];
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return nullptr;
}

bool GraphJsonNode::contains(const char* key) const
{
    return Find(key) != nullptr;
}

const GraphJsonNode& GraphJsonNode::value(const char* key) const
{
    const GraphJsonNode* found = Find(key);
    return found ? *found : Undefined();
}

GraphJsonNode::MemberIterator GraphJsonNode::begin() const
{
    return MemberIterator(m_type == eObject ? Pairs() : nullptr);
}

// For anything but an object, begin() and end() both hold null, so a loop over the members runs
// zero times.
GraphJsonNode::MemberIterator GraphJsonNode::end() const
{
    return MemberIterator(m_type == eObject ? Pairs() + 2 * m_length : nullptr);
}

} // namespace datamodel
} // namespace torvo
