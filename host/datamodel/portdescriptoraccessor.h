// PortDescriptorAccessor: a port of a node, or a sub-port.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "csimplevalue.h"
#include "taccessoriterator.h"
#include "torvo_datamodel_export.h"

#include <cstdint>
#include <map>
#include <string>

namespace torvo {
namespace datamodel {

using PortDescriptorIterator = TAccessorIterator<PortDescriptorAccessor>;

// A port of a node (or a sub-port of a composite port).
//
// Port values: every leaf port has its own value and may carry a node
// override (AddNodeOverrideValue), which wins while present. GetValue
// answers the override if there is one, else the port's own value;
// SetPortValue writes the one GetValue answers.
// Sub-ports: one per member of a composite type (named after the member), one
// per element of a dynamic array (named "[0]", "[1]", ...). Sub-ports share
// the direction of their top-level port.
class TORVO_DATAMODEL_EXPORT PortDescriptorAccessor : public BaseAccessor {
public:
    // Port states, set with CompoundModifierAccessor::SetPortState.
    enum eState { eNormal = 0, eLocked = 1, eHidden = 2 };

    PortDescriptorAccessor();
    explicit PortDescriptorAccessor(const BaseAccessor& other);
    // Whether a port of any graph of this process has been given a state
    // other than eNormal (read from a file or set) since it started: while
    // not, every port is normal and a walk over ports for their states finds
    // none.
    static bool AnyPortStateSet();
    std::string GetName() const;
    int GetKind() const; // kind of the port's type
    PortDescriptorIterator GetChildPorts() const;
    // The sub-port GetChildPorts() would give at index, without making the
    // others; invalid past the end.
    PortDescriptorAccessor GetChildPortAt(std::size_t index) const;
    std::uint64_t GetArraySize() const; // number of sub-ports of a dynamic array, else 0
    ItemAccessor GetTypeItem() const;
    TypeAccessor GetType() const;
    CSimpleValue GetValue() const; // invalid for composite ports
    CSimpleValue GetOwnValue() const; // ignoring an override
    // Integer value to name of the port's type (following aliases); empty
    // unless that type is an enumeration. The map is cleared first.
    void GetEnumDefinition(std::map<int, std::string>& definition) const;
    NodeAccessor GetNode() const;
    PortDescriptorAccessor GetParentPort() const; // empty for a top-level port
    bool IsInput() const;
    int GetState() const; // eState of this port alone
    // The output port whose connection drives this input port: a connection
    // that ends on the port or on the nearest of its parent ports. Empty for
    // outputs and for inputs no connection reaches.
    PortDescriptorAccessor GetSource() const;
    // "Oscillator.signal", "Mixer.offset/m_x": the node's name, then the
    // port names from the top-level port down, as connections name ports.
    std::string GetPath() const;
    // What the port is for (a top-level port's "description"); empty when
    // none was given, and for sub-ports.
    std::string GetDescription() const;

    // inherited: also count the state of the parent ports. hidden: test for
    // eHidden; otherwise test for eLocked (not editable), which a hidden port
    // is too. reason, when not null, receives a short explanation when the
    // answer is yes ("the port is locked", "the parent port 'pair' is
    // hidden"), and is left alone otherwise.
    bool TestPortState(bool inherited, bool hidden, std::string* reason) const;
    // Override test. NeedsOverrideCheck: the port is an input with an
    // incoming connection (on itself or on one of its parent ports), whose
    // value the connection drives. CheckOverride sets goOn to false for such
    // a port (an override there has no effect) and answers whether it did;
    // otherwise it leaves goOn alone.
    bool NeedsOverrideCheck() const;
    bool CheckOverride(bool& goOn) const;
    // The port carries a node override; includeSubPorts: or any sub-port does.
    bool HasNodeOverrideValue(bool includeSubPorts) const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
