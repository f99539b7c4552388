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
    {
    }
    // The item; weak, so that accessors never keep a removed item alive.
    std::weak_ptr<GraphItem> item;
    // The guard of compound modifiers over this context; not owned.
    ICompoundModifierSink* sink = nullptr;
};

} // namespace datamodel
} // namespace torvo
