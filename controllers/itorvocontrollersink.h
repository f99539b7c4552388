// Told when a controller's content height changed.
#pragma once

#include "torvo_valueeditor_export.h"

// No virtual destructor: a sink is never deleted through this interface.
class TORVO_VALUEEDITOR_EXPORT ITorvoControllerSink {
public:
    virtual void NeededHeightChanged() = 0;
};
