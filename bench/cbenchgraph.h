// A generated graph for the benchmarks: one node (or several alike) of N ports of mixed kinds.
#pragma once

#include "cgraph.h"
#include "torvodatamodel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The ports repeat a cycle of ten: four simple values (int32, float, double,
// int32), two booleans, one enumeration, one one-line vector of three floats,
// one small structure (two int32 and a boolean) and one dynamic array of two
// int32. A cycle gives 16 value rows, one single-line container and two groups.
// A graph of one row kind holds ports of that kind only, or, for the
// dictionary, one set/get node whose library's dictionary has portCount entries.
class CBenchGraph {
public:
    enum eRowKind { eMixed, eText, eEnumeration, eAsset, eDictionary, eVector, eStructure, eArray };

    // Builds the graph and the node; construction is not undoable. With
    // nodeCount > 1 the compound holds that many nodes of the same ports,
    // whose numbers differ from node to node (a selection of them is mixed).
    explicit CBenchGraph(int portCount, int nodeCount = 1, eRowKind kind = eMixed);
    ~CBenchGraph();

    const torvo::datamodel::NodeAccessor& GetNode() const { return m_node; }
    const torvo::datamodel::CompoundAccessor& GetCompound() const { return m_compound; }
    // The first dynamic-array port of the node (its size is toggled by the
    // burst benchmark), and the first int32 port (edited by the edit benchmark).
    const torvo::datamodel::PortDescriptorAccessor& GetArrayPort() const { return m_arrayPort; }
    const torvo::datamodel::PortDescriptorAccessor& GetEditPort() const { return m_editPort; }
    int GetPortCount() const { return m_portCount; }
    // Every node of the compound, the first (GetNode) first.
    const std::vector<torvo::datamodel::NodeAccessor>& GetNodes() const { return m_nodes; }
    // Empty when every step of the construction succeeded.
    const std::string& GetError() const { return m_error; }

    // Rows one cycle of ten ports gives, and rows a node of portCount ports gives.
    static constexpr int kRowsPerCycle = 16;
    static int RowCountFor(int portCount);
    // The kind's name in the benchmark's family names ("Text", "Vector", ...).
    static const char* KindName(eRowKind kind);

    CBenchGraph(const CBenchGraph&) = delete;
    CBenchGraph& operator=(const CBenchGraph&) = delete;

private:
    void AddTypes();
    void AddPorts(int nodeIndex);
    void AddPort(int index, int nodeIndex);
    // A port of one row kind (not the mixed cycle).
    void AddKindPort(int index);
    void AddDictionaryNode();
    void Fail(const std::string& what);

    std::unique_ptr<torvo::datamodel::CGraph> m_graph;
    torvo::datamodel::ItemLibraryAccessor m_library;
    torvo::datamodel::CompoundAccessor m_compound;
    torvo::datamodel::NodeAccessor m_node;
    std::vector<torvo::datamodel::NodeAccessor> m_nodes;
    torvo::datamodel::PortDescriptorAccessor m_arrayPort;
    torvo::datamodel::PortDescriptorAccessor m_editPort;
    int m_portCount = 0;
    eRowKind m_kind = eMixed;
    std::string m_error;
};
