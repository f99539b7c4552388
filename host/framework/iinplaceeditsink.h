// Receives the end of an in-place edit.
#pragma once

#include "torvo_inspector_export.h"

class TORVO_INSPECTOR_EXPORT IInPlaceEditSink {
public:
    virtual ~IInPlaceEditSink();
    // accept: commit the edited text; otherwise drop it.
    virtual void FinishValueEdit(bool accept) = 0;
};
