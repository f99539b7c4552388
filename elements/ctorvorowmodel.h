// CTorvoRowModel: what one row shows and may do, whatever its element and widget classes.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <string>
#include <vector>

class CInspectorController;
class CInspectorDataElement;
class CInspectorView;
class ITorvoRowBinding;

namespace pkf {
namespace fwk {
class ICommandManager;
}
} // namespace pkf

// Made over a row's element when asked (it keeps nothing but the element and
// its binding, and must not outlive the row). Every question a host, the row
// hook, a widget or the selection asks about a row is answered here, for
// every row kind, from the element and its binding (ITorvoRowBinding): one
// target or a selection of items.
class TORVO_VALUEEDITOR_EXPORT CTorvoRowModel {
public:
    enum eKind {
        eNoValue, // no element, or one of no known kind
        eCheck,   // on or off
        eValue,   // a value typed as text (numbers)
        eCount,   // the size of a dynamic array
        eText,    // a text value
        eChoice,  // one of a list of keys (enumerations, dictionary entries, asset references)
        eNested   // a whole nested inspector
    };
    enum eWrite {
        eWritten,   // entered; whether the graph took it is the graph's (a write guard may refuse)
        eUnchanged, // the row shows that value already
        eRefused,   // the row cannot take a write, or the text names no value of its kind
        eNotTaken   // entered, and the row did not take it (does not parse, out of range)
    };

    explicit CTorvoRowModel(CInspectorDataElement* element);

    CInspectorDataElement* GetElement() const { return m_pElement; }
    ITorvoRowBinding& GetBinding() const { return *m_pBinding; }
    eKind GetKind() const;

    // The item the row edits (a port or a data value); empty for none.
    torvo::datamodel::UnspecifiedAccessor GetTarget() const;
    // The port whose override the row shows; not valid for data values and
    // "ArraySize" rows, which carry none.
    static torvo::datamodel::PortDescriptorAccessor PortOf(CInspectorDataElement* element);
    // The override test on port: a connection that drives the value hides an
    // override; otherwise the port or one of its sub-ports carries one.
    static bool IsPortOverridden(const torvo::datamodel::PortDescriptorAccessor& port);

    // What the row shows: "0.5", "true", a choice's label; the key of a
    // choice ("2", an asset's UID), empty for other kinds.
    std::string GetShownText() const;
    std::string GetShownKey() const;

    // A selection whose items hold different values.
    bool IsMixed() const;
    std::vector<std::string> GetMixedValues() const;
    int GetItemCount() const;
    int GetOverrideCount() const;
    // Overridden on its node (a selection: on any of its items).
    bool IsOverridden() const;
    // What the override mark says: the value set on the node and the port's
    // own value underneath, or how many items of a selection change it, and
    // how to remove it; empty without an override.
    std::string DescribeOverride() const;
    // The port's own value under the override, as text; empty without one.
    std::string GetOwnValueText() const;
    // The data type of what the row edits: its port's or its data value's;
    // empty for neither.
    torvo::datamodel::TypeAccessor GetDataType() const;
    // What the row edits for a screen reader: its type's name ("float",
    // "Quality"), "number of elements" for a count, else its kind ("choice");
    // empty when not known.
    std::string GetTypeText() const;
    // The row's element edits a port (it can carry an override).
    bool IsPortBound() const;
    // The output port whose connection drives the row's port (PortDescriptorAccessor::GetSource);
    // empty for data values, outputs and ports no connection reaches.
    torvo::datamodel::PortDescriptorAccessor GetSource() const;
    // "Oscillator.signal": the source's node and port; empty without a source.
    std::string GetSourceText() const;
    // The row's port is an output.
    bool IsOutput() const;
    // Where the row's value comes from, when not from the row: "Driven by
    // Oscillator.signal" (a connected input), "Output of the node" (an
    // output); empty for others.
    std::string GetFlowText() const;
    // What the row's port or data value is for (the graph file's
    // description of the port, else of its type); empty when none.
    std::string GetDescription() const;
    // The label's tooltip: the flow text (where there is one), the
    // description, then the type, the type's
    // default where the file gives one and the range of a number type, one
    // per line ("Type: uint8\nDefault: 7\nRange: 0 to 255").
    std::string GetAboutText() const;

    // The row may take a write now; whyNot (may be null) says why not: "the
    // row is read-only", "the row is disabled (its port is locked)".
    bool CanWrite(std::string* whyNot = nullptr) const;
    // text entered in the row as a typed entry and confirmed (a check box
    // takes "true" or "false", a choice one of its keys or labels). eRefused
    // and eNotTaken: why says why (for eNotTaken the row's own words,
    // "\"abc\" was not taken: not a number").
    // The row may be gone when this returns (a write can refill the view).
    eWrite Write(const std::string& text, std::string* why);

    // Overridden, and the row may write.
    bool CanRemoveOverride() const;
    // Removes the override as one undoable step (a selection: on every item,
    // as one step). False when nothing was removed. The row may be gone when
    // this returns.
    bool RemoveOverride();

    // The row's value (on any item of a selection) differs from its type's
    // default, or is overridden, and the row may write (CTorvoRowReset).
    bool CanResetToDefault() const;
    // Writes the default of the row's type as the row writes an entry, after
    // removing the override, as one undoable step on every item. False when
    // nothing was reset. The row may be gone when this returns.
    bool ResetToDefault();

    // Reads the row from its items again: value, mixed state, override; a
    // refused entry goes.
    void Reset();

    // The controller of a nested inspector's row, and the view it fills;
    // null for other rows.
    CInspectorController* GetNestedController() const;
    CInspectorView* GetNestedView() const;
    // The compound modifier a port row writes through, initialised (empty
    // without a port controller), and its controller's command manager.
    torvo::datamodel::CompoundModifierAccessor MakeModifier() const;
    pkf::fwk::ICommandManager* GetCommandManager() const;

private:
    CInspectorDataElement* m_pElement;
    ITorvoRowBinding* m_pBinding;
};
