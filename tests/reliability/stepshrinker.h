// Shrinking a failing step list to a short one that still fails.
#pragma once

#include "modelstep.h"

#include <functional>
#include <vector>

// Removes chunks of steps, then single steps, as long as fails() still
// answers true for what is left (delta debugging). fails() is asked at most
// maxTries times; the shortest failing list found is answered.
std::vector<sModelStep> ShrinkSteps(std::vector<sModelStep> steps,
                                    const std::function<bool(const std::vector<sModelStep>&)>& fails, int maxTries);
