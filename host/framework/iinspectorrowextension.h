// What a host or plug-in adds to the rows of an inspector view: label marks, scrubbing, the wheel, a context menu.
#pragma once

#include "cinspectorview.h"
#include "torvo_inspector_export.h"

#include <Qt>

class CQTInspectorView;
class QPoint;
class QString;

// Installed on a view with CQTInspectorView::SetRowExtension; the view of a
// nested inspector uses the extension of the outermost view around it. The
// base answers no to every question and does nothing.
class TORVO_INSPECTOR_EXPORT IInspectorRowExtension {
public:
    virtual ~IInspectorRowExtension();

    // The row's label carries a mark (drawn at its right end); toolTip, when
    // not null, receives what the mark means.
    virtual bool HasLabelMark(CInspectorView::sInspectorHolder* row, QString* toolTip);
    // A press on the mark.
    virtual void PressLabelMark(CInspectorView::sInspectorHolder* row);

    // A horizontal drag on the row's label changes its value. CanScrub tells
    // the cursor; BeginScrub answers whether the drag starts; Scrub gets the
    // pointer's move since the last call with the keys held; EndScrub keeps
    // the value (release) or restores the one of BeginScrub (Escape). A
    // refill that takes the row away ends the drag with a null row: the
    // extension forgets it and writes nothing.
    virtual bool CanScrub(CInspectorView::sInspectorHolder* row);
    virtual bool BeginScrub(CInspectorView::sInspectorHolder* row);
    virtual void Scrub(CInspectorView::sInspectorHolder* row, int dx, Qt::KeyboardModifiers modifiers);
    virtual void EndScrub(CInspectorView::sInspectorHolder* row, bool keep);

    // The tooltip of the row's label (a row or a cell of a single line): what
    // the row edits; empty for none. A label cut short shows its whole text
    // above it.
    virtual QString LabelToolTip(CInspectorView::sInspectorHolder* row);

    // The wheel over a row whose widget holds the focus: steps up (positive)
    // or down; answers whether it used the wheel (else the view scrolls).
    virtual bool WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers);

    // The context menu of node (a row, a single-line container or a group)
    // of view, at globalPos (right button, Menu key, Shift+F10).
    virtual void ShowContextMenu(CQTInspectorView* view, CInspectorView::sInspectorElement* node,
                                 const QPoint& globalPos);
};
