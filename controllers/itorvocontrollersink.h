// Told when a controller's content height changed.
#pragma once

#include "torvo_valueeditor_export.h"

// No virtual destructor: a sink is never deleted through this interface.
// The special members are defined out of line so that the interface's
// virtual table is emitted, and exported, by the plug-in itself.
class TORVO_VALUEEDITOR_EXPORT ITorvoControllerSink {
public:
    ITorvoControllerSink();
    ITorvoControllerSink(const ITorvoControllerSink& other);
    ITorvoControllerSink& operator=(const ITorvoControllerSink& other);

    virtual void NeededHeightChanged() = 0;
};
