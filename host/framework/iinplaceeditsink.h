// Receives the end of an in-place edit.
#pragma once

#include "torvo_inspector_export.h"

#include <string>

class TORVO_INSPECTOR_EXPORT IInPlaceEditSink {
public:
    virtual ~IInPlaceEditSink();
    // accept: commit the edited text; otherwise drop it.
    virtual void FinishValueEdit(bool accept) = 0;
    // True while the field holds an entry the element has not taken: an open
    // edit whose text differs from the value, or an entry it refused. A host
    // commits it (FinishValueEdit) before a save, an undo or a new target.
    virtual bool HasPendingEntry() const;
    // Why the element refused the entry the field holds; empty when it did not.
    virtual std::string GetEntryRefusal() const;
};
