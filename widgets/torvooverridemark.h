// The override mark of the bool and data widgets: a 20 x 20 close button drawn over the widget.
#pragma once

class CTorvoBaseElement;
class QMouseEvent;
class QWidget;

namespace TorvoOverrideMark {

// Side of the square button, in pixels.
const int kSize = 20;

// Paints the button with its left column at left, rows 0 to kSize - 1, in
// the application style.
void Paint(QWidget* widget, int left);

// A press removes the override when it lies strictly right of the button's
// left column, at any height and with any button.
bool IsPressOnMark(const QMouseEvent* event, int left);

// Paints the button at left on widget while element (may be null) shows an
// overridden value.
void PaintIfOverridden(QWidget* widget, const CTorvoBaseElement* element, int left);

// A press on the button of an overridden value: accepts the event, asks
// element to remove the override and repaints widget if it survived the
// graph notifications. On a read-only row the press is consumed and removes
// nothing. False when the press is the widget's own.
bool RemoveOverrideOnPress(QWidget* widget, CTorvoBaseElement* element, QMouseEvent* event, int left);

} // namespace TorvoOverrideMark
