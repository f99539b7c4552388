// The override mark of the bool and data widgets: a 20 x 20 close button drawn over the widget.
#pragma once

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

} // namespace TorvoOverrideMark
