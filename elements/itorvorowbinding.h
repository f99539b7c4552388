// How a row's model reaches the items its row stands for: one target, or every item of a selection.
#pragma once

#include "torvo_valueeditor_export.h"

#include <functional>
#include <string>
#include <vector>

class CInspectorDataElement;
class CItemLibraryBaseElement;

// Two bindings exist: the single target (CTorvoTargetBinding, the element's
// own port or data value) and the selection (CTorvoSelectionController). A
// controller that is a binding is found by a dynamic cast of the element's
// controller; Binds tells whether it knows the row.
class TORVO_VALUEEDITOR_EXPORT ITorvoRowBinding {
public:
    virtual ~ITorvoRowBinding();

    // This binding answers for element's row.
    virtual bool Binds(const CInspectorDataElement* element) const = 0;
    // The items do not all hold the same value; values: the first few
    // distinct ones as the row shows them, in item order.
    virtual bool IsMixed(const CInspectorDataElement* element) const = 0;
    virtual std::vector<std::string> GetMixedValues(const CInspectorDataElement* element) const = 0;
    // How many items the row stands for, and how many override its value.
    virtual int GetItemCount(const CInspectorDataElement* element) const = 0;
    virtual int GetOverrideCount(CInspectorDataElement* element) const = 0;
    // "3 nodes"; empty for a single target.
    virtual std::string GetItemsLabel() const = 0;
    // Runs write, the row's write to the item binding is bound to: once, or
    // once per item with binding moved onto it, in one command named with
    // verb. Answers whether a write was made.
    virtual bool WriteRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                          const std::function<bool()>& write, const char* verb) = 0;
    // Runs check, which writes nothing, for the item binding is bound to:
    // once, or once per item with binding moved onto it until one answers
    // false. Answers whether every item passed.
    virtual bool CheckRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                          const std::function<bool()>& check) = 0;
    // Reads the row from its items again (value, mixed state, override).
    virtual void RefreshRow(CInspectorDataElement* element) = 0;

    // The binding of element's row: its controller's when that is a binding
    // that knows the row, else the single-target binding. Never null.
    static ITorvoRowBinding& For(CInspectorDataElement* element);
};
