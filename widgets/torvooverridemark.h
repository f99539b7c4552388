// The override mark of the bool and data widgets: a 20 x 20 close button drawn over the widget.
#pragma once

#include <QRect>
#include <QString>

class CTorvoBaseElement;
class QHelpEvent;
class QMouseEvent;
class QWidget;

namespace TorvoOverrideMark {

// Side of the square button, in pixels.
const int kSize = 20;

// Where a widget draws the button: just right of its check box (columns 20
// to 39), or flush with its right edge.
enum ePlace { eAfterCheckBox, eRightEdge };

// The button's rectangle on widget, rows 0 to kSize - 1: the one place that
// says where the mark is, for painting, presses and the tooltip.
QRect Rect(const QWidget* widget, ePlace place);

// Paints the button at place on widget while element (may be null) shows an
// overridden value, in the application style.
void PaintIfOverridden(QWidget* widget, const CTorvoBaseElement* element, ePlace place);

// A press on the button of an overridden value, anywhere strictly right of
// its left column, at any height and with any button: accepts the event and
// removes the override through the row's model (CTorvoRowModel), then
// repaints widget if it survived the graph notifications. On a read-only row
// the press is consumed and removes nothing. False when the press is the
// widget's own.
bool RemoveOverrideOnPress(QWidget* widget, CTorvoBaseElement* element, QMouseEvent* event, ePlace place);

// Shows the mark's tooltip for a tooltip event over the shown button; false
// when the event is not over it.
bool ShowToolTip(QWidget* widget, CTorvoBaseElement* element, const QHelpEvent* event, ePlace place);

// "Remove override: the node's own value is 0.75", and the key that does it.
QString ToolTipText(const QString& ownValue);

} // namespace TorvoOverrideMark
