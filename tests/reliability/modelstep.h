// One step of the random edit sequence, and the sequence made from a seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A step names what the user does; which row, item, text or choice it hits is
// worked out when it runs, from the two numbers and the inspector's state
// then (a modulo of what is there), so that any subsequence still runs.
struct sModelStep {
    enum eKind {
        eSelectNode,
        eSelectPort,
        eSelectValue,
        eTypeValue,
        eToggle,
        ePickChoice,
        eResizeArray,
        eRemoveOverride,
        eUndo,
        eRedo,
        eAddPort,
        eRemovePort,
        eAddNode,
        eRemoveNode,
        eSetPortState, // elsewhere: lock, hide or free a port or sub-port
        eSelectSeveral, // two or three nodes, or ports of one type
        eScroll,        // the scroll area around the inspector: a page, a jump, the end, the top
        eWheel,         // the mouse wheel over the rows' labels
        eKey,           // Tab, Shift+Tab, End, Home, Down or Up on the focused line
        eWriteElsewhere, // elsewhere: a new value for any port, whether its row is made or not
        eRefill,        // the host fills the inspector again
        eBuildAll,      // the host walks over every row (every deferred row is made)
        eKindCount
    };
    eKind kind = eUndo;
    std::uint32_t which = 0; // the row or item
    std::uint32_t what = 0;  // the text, choice, type or size

    std::string Describe() const; // "TypeValue(17, 40221)"
};

// count steps drawn from seed, with fixed weights per kind. Without
// valueTargets no step selects a plain data value. Steps that move through
// the view (scroll, wheel, keys, refills, a walk over every row) and values
// written elsewhere come only with viewSteps.
std::vector<sModelStep> GenerateModelSteps(std::uint64_t seed, int count, bool valueTargets = true,
                                           bool viewSteps = false);
