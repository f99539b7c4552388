// Keyboard-focus helpers shared by the controller and the view.
#pragma once

class QWidget;

class CInspectorFocus {
public:
    // w can take keyboard focus now: a focus policy, enabled, not hidden.
    static bool CanTakeFocus(const QWidget* w);
    // w when it can take focus, else its first descendant that can (child
    // order, depth first); null when none can.
    static QWidget* FocusTarget(QWidget* w);
    // The keyboard focus lies in w or one of its descendants of the same window.
    static bool HoldsFocus(const QWidget* w);
};
