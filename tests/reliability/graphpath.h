// Names that find the same item in two graphs loaded from one file.
#pragma once

#include "cgraph.h"
#include "torvodatamodel.h"

#include <string>
#include <vector>

// A node, a port or a data value (or a member of one), named by the ids of
// its compound or value and the names (or indices) below.
struct sGraphPath {
    enum eKind { eNone, eNode, ePort, eValue };
    eKind kind = eNone;
    std::string itemId;               // compound id (nodes, ports) or value id
    std::string node;                 // node name
    std::vector<std::string> ports;   // top-level port name, then sub-port names
    std::vector<int> members;         // member indices under a value

    static sGraphPath OfNode(const torvo::datamodel::NodeAccessor& node);
    static sGraphPath OfPort(const torvo::datamodel::PortDescriptorAccessor& port);
    // A member of a top-level value, by the indices that lead to it.
    static sGraphPath OfValue(const torvo::datamodel::DataAccessor& value, const std::vector<int>& members);

    torvo::datamodel::NodeAccessor FindNode(const torvo::datamodel::CGraph& graph) const;
    torvo::datamodel::PortDescriptorAccessor FindPort(const torvo::datamodel::CGraph& graph) const;
    torvo::datamodel::DataAccessor FindValue(const torvo::datamodel::CGraph& graph) const;
    // The item as an accessor of its own kind; empty when it does not exist.
    torvo::datamodel::UnspecifiedAccessor Find(const torvo::datamodel::CGraph& graph) const;

    // "node Main/Mixer", "port Main/Mixer/offset/m_x", "value DefaultQuality[0]".
    std::string Describe(const torvo::datamodel::CGraph& graph) const;
};
