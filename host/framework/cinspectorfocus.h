// Keyboard-focus helpers shared by the controller and the view.
#pragma once

#include "torvo_inspector_export.h"

class QWidget;

class TORVO_INSPECTOR_EXPORT CInspectorFocus {
public:
    // w can take keyboard focus now: a focus policy, enabled, not hidden.
    static bool CanTakeFocus(const QWidget* w);
    // w when it can take focus, else its first descendant that can (child
    // order, depth first); null when none can. Rows an inspector view keeps
    // hidden for lying far from what can be seen count as shown: they are
    // shown on the way.
    static QWidget* FocusTarget(QWidget* w);
    // Shows the rows that inspector views keep hidden for lying far from what
    // can be seen, from w up to its window, so that w can take the focus.
    static void RevealFarRows(QWidget* w);
    // The keyboard focus lies in w or one of its descendants of the same window.
    static bool HoldsFocus(const QWidget* w);
};
