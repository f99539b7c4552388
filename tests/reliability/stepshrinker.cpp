// ShrinkSteps: delta debugging over a list of model steps.
#include "stepshrinker.h"

#include <algorithm>

// Drops one chunk at a time and keeps the shorter list when fails still answers true. The list
// passed in is never tested itself, so the caller must know that it fails.
std::vector<sModelStep> ShrinkSteps(std::vector<sModelStep> steps,
                                    const std::function<bool(const std::vector<sModelStep>&)>& fails, int maxTries)
{
    std::size_t parts = 2;
    int tries = 0;
    while (steps.size() >= 2 && tries < maxTries) {
        // Rounded up so that the chunks cover the list: 7 steps in 2 parts give chunks of 4 and 3.
        const std::size_t chunk = (steps.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t start = 0; start < steps.size() && tries < maxTries; start += chunk) {
            std::vector<sModelStep> candidate(steps.begin(), steps.begin() + static_cast<long>(start));
            const std::size_t end = std::min(steps.size(), start + chunk);
            candidate.insert(candidate.end(), steps.begin() + static_cast<long>(end), steps.end());
            ++tries;
            if (fails(candidate)) {
                steps = candidate;
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (removed)
            continue;
        if (chunk == 1)
            break; // every single step is needed
        // Capped at the list size, where chunks are single steps.
        parts = std::min(steps.size(), parts * 2);
    }
    return steps;
}
