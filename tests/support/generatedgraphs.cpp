// Generated graph documents: chains of types and the documents around them.
#include "generatedgraphs.h"

#include <cstdio>

namespace torvo {
namespace test {

// Builds graph files as JSON text by plain concatenation, so type, node and value arguments go in
// without escaping and must already be valid JSON fragments. A chain grows from the bottom up:
// each type refers to the key of the one before it, ChainDocument puts the last type on a port,
// and GraphDocument wraps the result. A key is a fixed prefix plus the number as twelve hex
// digits, so equal numbers give equal keys.
std::string GeneratedUid(std::size_t n)
{
    char text[64];
    std::snprintf(text, sizeof(text), "ABCDEF00-0000-4000-8000-%012zX", n);
    return text;
}

std::string GraphDocument(const std::string& types, const std::string& nodes, const std::string& values)
{
    return R"({"format":"torvo-graph","version":1,"libraries":[{"name":"L","types":[)" + types
        + R"(],"compounds":[{"id":"22222222-0000-4000-8000-000000000001","name":"Main","nodes":[)" + nodes
        + R"(]}],"values":[)" + values + "]}]}";
}

std::string NodeWithOnePortOf(const std::string& type)
{
    return R"({"name":"N","ports":[{"name":"p","type":")" + type + R"("}]})";
}

namespace {

std::string ChainType(std::size_t i, ChainLink link)
{
    const std::string below = i > 1 ? GeneratedUid(i - 1) : std::string("int32");
    const std::string head = R"({"key":")" + GeneratedUid(i) + R"(","name":"T)" + std::to_string(i) + R"(",)";
    // Odd types become structures and even ones arrays: T1 is a structure around int32, T2 an
    // array of T1.
    if (link == ChainLink::Alternating)
        link = i % 2 ? ChainLink::Structure : ChainLink::Array;
    switch (link) {
    case ChainLink::Array:
        return head + R"("kind":4,"elementType":")" + below + R"(","size":1})";
    case ChainLink::Alias:
        return head + R"("contentType":"alias","aliasOf":")" + below + R"("})";
    default:
        return head + R"("kind":2,"members":[{"name":"m","type":")" + below + R"("}]})";
    }
}

} // namespace

std::string ChainTypes(std::size_t count, ChainLink link)
{
    std::string types;
    for (std::size_t i = 1; i <= count; ++i)
        types += (i > 1 ? "," : "") + ChainType(i, link);
    return types;
}

std::string ChainDocument(std::size_t count, ChainLink link, const std::string& moreNodes)
{
    return GraphDocument(ChainTypes(count, link), NodeWithOnePortOf(GeneratedUid(count)) + moreNodes);
}

} // namespace test
} // namespace torvo
