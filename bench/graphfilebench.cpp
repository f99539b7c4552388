// torvo-graphfile-bench: load, save and free times of generated graph files
// that grow in 10x steps (ports of one node, nodes of one compound, alias
// chains), the deepest nesting the loader accepts and the largest file the
// limits allow. Each load is set beside QJsonDocument::fromJson of the same
// bytes in the same run; the peak memory of a load from a file and the heap
// a loaded graph holds per port are reported with it. Prints Markdown
// tables; figures go to docs/performance.md.
#include "cgraphfile.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using torvo::datamodel::CGraph;
using torvo::datamodel::CGraphFile;

namespace {

std::string Uid(unsigned long long n)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%08llX-0000-4000-8000-%012llX", n >> 32, n & 0xFFFFFFFFFFFFull);
    return text;
}

std::string Document(const std::string& types, const std::string& nodes)
{
    return "{\"format\":\"torvo-graph\",\"version\":1,\"libraries\":[{\"name\":\"Bench\",\"types\":[" + types
        + "],\"compounds\":[{\"id\":\"" + Uid(0xC0FFEE) + "\",\"name\":\"Main\",\"nodes\":[" + nodes + "]}]}]}";
}

std::string Port(const std::string& name, const std::string& type)
{
    return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\"}";
}

// One node with count ports of type (int32 unless given).
std::string ManyPorts(std::size_t count, const std::string& type = "int32")
{
    std::string ports;
    for (std::size_t i = 0; i < count; ++i)
        ports += (i ? "," : "") + Port("p" + std::to_string(i), type);
    return Document("", "{\"name\":\"N\",\"ports\":[" + ports + "]}");
}

// count nodes of portsEach int32 ports; names padded to pad characters. With
// spelledOut, each port gives its direction and value as a save writes them.
std::string ManyNodes(std::size_t count, std::size_t portsEach, std::size_t pad, bool spelledOut = false)
{
    std::string nodes;
    const std::string padding(pad, 'x');
    for (std::size_t i = 0; i < count; ++i) {
        nodes += (i ? ",{\"name\":\"n" : "{\"name\":\"n") + std::to_string(i) + "\",\"ports\":[";
        for (std::size_t p = 0; p < portsEach; ++p) {
            std::string port = Port(padding + std::to_string(p), "int32");
            if (spelledOut)
                port.insert(port.size() - 1, ",\"direction\":\"input\",\"value\":0");
            nodes += (p ? "," : "") + port;
        }
        nodes += "]}";
    }
    return Document("", nodes);
}

// count aliases, each of the one before, the first of int32; one port of the last.
std::string AliasChain(std::size_t count)
{
    std::string types;
    for (std::size_t i = 0; i < count; ++i) {
        types += (i ? "," : "") + std::string("{\"key\":\"") + Uid(i + 1) + "\",\"name\":\"A" + std::to_string(i)
            + "\",\"contentType\":\"alias\",\"aliasOf\":\"" + (i ? Uid(i) : std::string("int32")) + "\"}";
    }
    return Document(types, "{\"name\":\"N\",\"ports\":[" + Port("p", Uid(count)) + "]}");
}

// A structure type of levels levels (each with one member of the one below,
// the lowest an int32); one port of the top one.
std::string StructureChain(std::size_t levels)
{
    std::string types;
    for (std::size_t i = 1; i < levels; ++i) {
        types += (i > 1 ? "," : "") + std::string("{\"key\":\"") + Uid(i) + "\",\"name\":\"S" + std::to_string(i)
            + "\",\"kind\":2,\"members\":[{\"name\":\"m\",\"type\":\"" + (i > 1 ? Uid(i - 1) : std::string("int32"))
            + "\"}]}";
    }
    return Document(types, "{\"name\":\"N\",\"ports\":[" + Port("p", Uid(levels - 1)) + "]}");
}

double Seconds(const std::function<void()>& work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Millis(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), seconds < 0.1 ? "%.2f ms" : "%.0f ms", seconds * 1000.0);
    return text;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM"), or 0.
std::size_t StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
            return std::stoull(line.substr(length + 1)) * 1024;
    }
    return 0;
}

// Starts a new peak of resident memory (VmHWM) from the current size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

std::string Megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f MB", bytes / 1e6);
    return text;
}

std::string Ratio(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

struct Case {
    std::string name;
    std::function<std::string()> make;
    std::size_t ports; // top-level ports the file gives
};

std::vector<std::string> g_memoryRows;
bool g_save = true;

// The best of runs loads beside the best of runs parses by Qt alone; one
// save and one free of the last graph loaded; then, with the generated
// bytes gone, the peak memory of a load from a file and the heap the graph
// holds per port.
void Run(const Case& item, int runs)
{
    std::string bytes = item.make();
    const std::size_t fileBytes = bytes.size();
    double load = 1e30;
    double parse = 1e30;
    std::unique_ptr<CGraph> graph;
    std::string error;
    for (int i = 0; i < runs; ++i) {
        parse = std::min(parse, Seconds([&] {
            QJsonParseError parseError;
            QJsonDocument document = QJsonDocument::fromJson(
                QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())), &parseError);
            if (parseError.error != QJsonParseError::NoError || document.isNull())
                std::cout << "| " << item.name << " | Qt refused the file |\n";
        }));
        graph.reset();
        load = std::min(load, Seconds([&] { graph = CGraphFile::FromJson(bytes, "bench.json", &error); }));
        if (!graph) {
            std::cout << "| " << item.name << " | refused: " << error << " |\n";
            return;
        }
    }
    std::string saved;
    double save = g_save ? Seconds([&] { saved = CGraphFile::ToJson(*graph); }) : 0.0;
    const std::size_t savedBytes = saved.size();
    std::string().swap(saved);
    double release = Seconds([&] { graph.reset(); });
    std::cout << "| " << item.name << " | " << fileBytes / 1000 << " kB | " << Millis(load) << " | " << Millis(parse)
              << " | " << Ratio(load / parse) << " | " << Millis(save) << " | " << savedBytes / 1000 << " kB | "
              << Millis(release) << " |" << std::endl;

    char path[] = "/tmp/torvo-graphfile-bench-XXXXXX";
    int fd = ::mkstemp(path);
    if (fd < 0)
        return;
    ::close(fd);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::string().swap(bytes);
    ::malloc_trim(0);
    const std::size_t residentBefore = StatusBytes("VmRSS");
    const std::size_t heapBefore = HeapInUse();
    ResetPeak();
    graph = CGraphFile::Load(path, &error);
    const std::size_t peak = StatusBytes("VmHWM") - std::min(residentBefore, StatusBytes("VmHWM"));
    const std::size_t heap = HeapInUse() - std::min(heapBefore, HeapInUse());
    ::unlink(path);
    if (!graph)
        return;
    graph.reset();
    ::malloc_trim(0);
    char row[512];
    std::snprintf(row, sizeof(row), "| %s | %zu kB | %s | %s | %s | %.0f bytes |", item.name.c_str(), fileBytes / 1000,
                  Megabytes(static_cast<double>(peak)).c_str(), Ratio(static_cast<double>(peak) / fileBytes).c_str(),
                  Megabytes(static_cast<double>(heap)).c_str(), static_cast<double>(heap) / item.ports);
    g_memoryRows.push_back(row);
}

} // namespace

int main(int argc, char** argv)
{
    // --largest adds the largest file the limits allow; --no-save leaves out
    // the saves (the largest graph's saved text and document take gigabytes);
    // any other argument runs only the cases whose name holds it.
    bool largest = false;
    std::string filter;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--largest") == 0)
            largest = true;
        else if (std::strcmp(argv[i], "--no-save") == 0)
            g_save = false;
        else
            filter = argv[i];
    }
    std::vector<Case> cases;
    for (std::size_t count : {10000, 100000, 1000000})
        cases.push_back({std::to_string(count) + " ports in one node", [count] { return ManyPorts(count); }, count});
    for (std::size_t count : {10000, 100000, 1000000})
        cases.push_back({std::to_string(count) + " nodes of one port", [count] { return ManyNodes(count, 1, 1); },
                         count});
    for (std::size_t count : {1000, 10000, 100000, 1000000})
        cases.push_back({"alias chain of " + std::to_string(count), [count] { return AliasChain(count); }, 1});
    cases.push_back({"structure nested 128 deep", [] { return StructureChain(128); }, 1});
    // What a port of each kind costs, at 100,000 ports.
    for (const char* type : {"float", "text", "vector3", "assetReference"})
        cases.push_back({std::string("100000 ") + type + " ports", [type] { return ManyPorts(100000, type); },
                         100000});
    if (largest) {
        // The graph's saved form must fit in 256 MiB too, so the largest file
        // is one that spells out what a save writes: 330,000 nodes of 9 ports
        // (2,970,000 ports, under the 5,000,000 item limit), names padded so
        // that file and saved form come near 256 MiB.
        cases.push_back({"330000 nodes of 9 ports", [] { return ManyNodes(330000, 9, 26, true); }, 2970000});
    }
    std::cout << "| case | file | load | QJsonDocument::fromJson | load / fromJson | save | saved | free |\n"
                 "|---|---|---|---|---|---|---|---|\n";
    for (const Case& item : cases) {
        if (item.name.find(filter) == std::string::npos)
            continue;
        Run(item, item.name.find("330000 nodes") == 0 ? 1 : 3);
    }
    std::cout << "\n| case | file | peak of a load from the file | peak / file | heap of the graph | heap per port |\n"
                 "|---|---|---|---|---|---|\n";
    for (const std::string& row : g_memoryRows)
        std::cout << row << "\n";
    return 0;
}
