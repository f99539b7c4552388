// AccessorContext: the state one or more accessors share (internal).
#pragma once

#include "graphitem.h"

#include <memory>

namespace torvo {
namespace datamodel {

class AccessorContext {
public:
    explicit AccessorContext(std::weak_ptr<GraphItem> contextItem)
        : item(std::move(contextItem))
        , identity(item.lock().get())
    {
    }
    // The item; weak, so that accessors never keep a removed item alive.
    std::weak_ptr<GraphItem> item;
    // The item's address when the context was made (contexts are made on
    // live items): the same for every context of one item, removed or not,
    // so it keys hashes. A later item at a reused address only collides;
    // equality still compares ownership.
    const void* identity;
    // The guard of compound modifiers over this context; not owned. A guard
    // that is destroyed is taken off every context it was installed on.
    ICompoundModifierSink* sink = nullptr;
};

// Installs sink (or null) on context and remembers where it went.
void InstallSink(const std::shared_ptr<AccessorContext>& context, ICompoundModifierSink* sink);

} // namespace datamodel
} // namespace torvo
