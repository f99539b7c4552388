// Reset to Default of a row: the default of its type, whether the row differs from it, and the one-step reset.
#pragma once

#include "torvo_valueeditor_export.h"

#include <string>

class CTorvoRowModel;

// The row model's Reset to Default (CTorvoRowModel::CanResetToDefault,
// ResetToDefault): the default of the row's type (a port's or data value's
// type default, an array type's size). A leaf port loses its override and
// gets the default as its own value, whatever its row's kind (check boxes
// and choices otherwise write overrides); other rows take the default as a
// typed entry (a data value, an array's size, an asset reference).
class TORVO_VALUEEDITOR_EXPORT CTorvoRowReset {
public:
    // The entry that writes the default into the row ("0.5", "true", a
    // choice's key, a size); false when the row has no default it can take
    // (a nested inspector, a choice list without the default).
    static bool DefaultEntry(const CTorvoRowModel& model, std::string* entry);
    // The row (any item of a selection) holds a value other than the default
    // or overrides it.
    static bool Differs(const CTorvoRowModel& model);
    // One undoable step, named "Reset Mixer.gain to default" ("Reset gain to
    // default on 3 nodes"): removes the overrides, then writes the default.
    // False when nothing was changed. The row may be gone on return.
    static bool Reset(CTorvoRowModel& model);
};
