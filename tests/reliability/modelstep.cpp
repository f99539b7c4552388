// Drawing the random edit sequence from a seed.
#include "modelstep.h"

#include <random>

namespace {

const char* const kKindNames[sModelStep::eKindCount] = {
    "SelectNode", "SelectPort", "SelectValue", "TypeValue", "Toggle",   "PickChoice", "ResizeArray",
    "RemoveOverride", "Undo",   "Redo",        "AddPort",   "RemovePort", "AddNode",  "RemoveNode",
    "SetPortState", "SelectSeveral", "Scroll", "Wheel", "Key", "WriteElsewhere", "Refill", "BuildAll"};

// Relative frequency of each kind: mostly edits, undo and redo; selections
// structural edits and port states changed elsewhere now and then.
const int kKindWeights[sModelStep::eKindCount] = {6, 4, 3, 22, 9, 9, 4, 5, 15, 10, 4, 4, 2, 2, 5, 5,
                                                  0, 0, 0, 0, 0, 0};
// On a view that makes its rows as they are needed: much moving through it,
// edits near and far, and now and then something that shows every row or
// another item (after which rows are deferred again).
const int kViewKindWeights[sModelStep::eKindCount] = {2, 1, 0, 16, 7, 7, 3, 3, 10, 6, 2, 2, 1, 1, 4, 1,
                                                      14, 6, 12, 8, 3, 2};

} // namespace

std::string sModelStep::Describe() const
{
    return std::string(kKindNames[kind]) + "(" + std::to_string(which) + ", " + std::to_string(what) + ")";
}

std::vector<sModelStep> GenerateModelSteps(std::uint64_t seed, int count, bool valueTargets, bool viewSteps)
{
    std::mt19937_64 random(seed);
    std::vector<int> weights = viewSteps ? std::vector<int>(std::begin(kViewKindWeights), std::end(kViewKindWeights))
                                         : std::vector<int>(std::begin(kKindWeights), std::end(kKindWeights));
    if (!valueTargets)
        weights[sModelStep::eSelectValue] = 0;
    std::discrete_distribution<int> kinds(weights.begin(), weights.end());
    std::uniform_int_distribution<std::uint32_t> numbers;
    std::vector<sModelStep> steps;
    steps.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        sModelStep step;
        step.kind = static_cast<sModelStep::eKind>(kinds(random));
        step.which = numbers(random);
        step.what = numbers(random);
        steps.push_back(step);
    }
    return steps;
}
