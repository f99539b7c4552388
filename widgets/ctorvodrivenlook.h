// The look of a row whose value a connection drives: drawn as not in use, still editable, saying what drives it.
#pragma once

#include "torvo_valueeditor_export.h"

class CInspectorDataElement;

// A connected input keeps its own value, which it uses again once
// disconnected; while the connection drives it, its widget is drawn at part
// strength and its tooltip says where the value comes from ("Driven by
// Oscillator.signal"). Works on any row kind: the widget is left as it is
// but for an opacity effect and the tooltip.
class TORVO_VALUEEDITOR_EXPORT CTorvoDrivenLook {
public:
    // Gives element's widget the look when the row model has a source, and
    // takes it away otherwise.
    static void Apply(CInspectorDataElement* element);
    // The widget of element is drawn as not in use.
    static bool IsShown(CInspectorDataElement* element);
    // The strength a driven row's widget is drawn with.
    static constexpr double kOpacity = 0.45;
};
