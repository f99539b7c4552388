// ICompoundModifierSink: a guard taken off every context when it is destroyed.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include <algorithm>
#include <map>
#include <vector>

namespace torvo {
namespace datamodel {

namespace {

// Guard -> the contexts it was installed on. GUI thread only; never freed,
// so that guards destroyed during exit still find it.
using SinkRegistry = std::map<ICompoundModifierSink*, std::vector<std::weak_ptr<AccessorContext>>>;

SinkRegistry& Registry()
{
    static SinkRegistry* registry = new SinkRegistry;
    return *registry;
}

} // namespace

void InstallSink(const std::shared_ptr<AccessorContext>& context, ICompoundModifierSink* sink)
{
    if (!context)
        return;
    context->sink = sink;
    if (!sink)
        return;
    auto& contexts = Registry()[sink];
    contexts.erase(std::remove_if(contexts.begin(), contexts.end(),
                                  [](const std::weak_ptr<AccessorContext>& weak) { return weak.expired(); }),
                   contexts.end());
    contexts.push_back(context);
}

ICompoundModifierSink::~ICompoundModifierSink()
{
    // A modifier that outlives its guard then runs unguarded instead of calling a dead object.
    SinkRegistry& registry = Registry();
    auto it = registry.find(this);
    if (it == registry.end())
        return;
    for (const auto& weak : it->second) {
        std::shared_ptr<AccessorContext> context = weak.lock();
        if (context && context->sink == this)
            context->sink = nullptr;
    }
    registry.erase(it);
}

} // namespace datamodel
} // namespace torvo
