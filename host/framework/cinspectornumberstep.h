// Stepping a number written as text by the smallest unit its text shows.
#pragma once

#include "torvo_inspector_export.h"

#include <QString>

// "3" steps by 1, "0.25" by 0.01, "1.5e-07" by 1e-08: one unit of the last
// digit written, so that stepping never shows more precision than the text
// had. Plain decimal text only, with an optional "-" and exponent; anything
// else is not a number to step.
class TORVO_INSPECTOR_EXPORT CInspectorNumberStep {
public:
    // True when text is a number this class can step.
    static bool IsSteppable(const QString& text);
    // The size of one step of text; 0 when it is not steppable.
    static double StepSize(const QString& text);
    // text moved by steps units (negative: down), written with the same
    // number of decimals (and in exponent form when text was). Whole numbers
    // are stepped exactly, without going through floating point. Answers
    // text itself when it is not steppable or the result would overflow.
    static QString Stepped(const QString& text, int steps);
};
