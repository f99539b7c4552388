// What a host or plug-in adds to the rows of an inspector view: overrides, screen-reader texts, scrubbing, a context menu.
#pragma once

#include "cinspectorview.h"
#include "torvo_inspector_export.h"

#include <Qt>

#include <QString>

class CQTInspectorView;
class QPoint;
class QWidget;

// The one hook on the rows of a view. Installed on a view with
// CQTInspectorView::SetRowExtension; the view of a nested inspector uses the
// extension of the outermost view around it. The view asks it for the label
// mark and Delete, the rows' accessible objects for their description and the
// "Remove override" action. The base answers no to every question and does
// nothing.
class TORVO_INSPECTOR_EXPORT IInspectorRowExtension {
public:
    virtual ~IInspectorRowExtension();

    // A sign drawn in the row's label, before its mark: a connection drives
    // the row's value (eDrivenBadge, a link), or the row shows an output
    // (eOutputBadge, an arrow out).
    enum eLabelBadge { eNoBadge, eDrivenBadge, eOutputBadge };
    virtual eLabelBadge GetLabelBadge(CInspectorView::sInspectorHolder* row);

    // The row's label carries a mark (drawn at its right end); toolTip, when
    // not null, receives what the mark means.
    virtual bool HasLabelMark(CInspectorView::sInspectorHolder* row, QString* toolTip);
    // A press on the mark.
    virtual void PressLabelMark(CInspectorView::sInspectorHolder* row);

    // The row's value is overridden and the override may be removed now (the
    // row writes: neither read-only nor disabled).
    virtual bool CanRemoveOverride(CInspectorView::sInspectorHolder* row);
    // Removes the row's override as one undoable step: Delete on the focused
    // row, a press on the label mark and the screen reader's action all come
    // here. False when nothing was removed. The row may be gone on return.
    virtual bool RemoveOverride(CInspectorView::sInspectorHolder* row);
    // The row's value differs from its default and the row may write now.
    virtual bool CanResetToDefault(CInspectorView::sInspectorHolder* row);
    // Writes the row's default as one undoable step (Backspace on the focused
    // row, a menu's Reset to Default). False when nothing changed. The row
    // may be gone on return.
    virtual bool ResetToDefault(CInspectorView::sInspectorHolder* row);
    // A short text saying what the row edits and, where it can carry an
    // override, whether it does ("float, overridden"); empty: none known.
    virtual QString Describe(CInspectorView::sInspectorHolder* row);
    // The row edits a count (a screen reader hears a spin box).
    virtual bool IsCount(CInspectorView::sInspectorHolder* row);
    // The row edits a number (a screen reader reads its value): minimum and
    // maximum receive the range its type can hold (left as they are where it
    // sets none).
    virtual bool NumberBounds(CInspectorView::sInspectorHolder* row, double* minimum, double* maximum);
    // The row's number type holds whole numbers only (a value set by a
    // screen reader is rounded and written without an exponent).
    virtual bool IsWholeNumber(CInspectorView::sInspectorHolder* row);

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

    // The tooltip of node's label (a row, a cell of a single line, a
    // single-line container or a group header): what the row or the group
    // stands for; empty for none. A label cut short shows its whole text
    // above it, a locked group's lock reason too. A screen reader hears a
    // group header's as part of its description.
    virtual QString LabelToolTip(CInspectorView::sInspectorElement* node);

    // The wheel over a row whose widget holds the focus: steps up (positive)
    // or down; answers whether it used the wheel (else the view scrolls).
    virtual bool WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers);

    // The context menu of node (a row, a single-line container or a group)
    // of view, at globalPos (right button, Menu key, Shift+F10).
    virtual void ShowContextMenu(CQTInspectorView* view, CInspectorView::sInspectorElement* node,
                                 const QPoint& globalPos);

    // The extension of the view that shows rowWidget, and its row in *row;
    // null (and *row null) when rowWidget is no row of a view with one.
    static IInspectorRowExtension* Of(const QWidget* rowWidget, CInspectorView::sInspectorHolder** row);
    // The key that removes the focused row's override, as a menu shows it.
    static QString RemoveOverrideKeyText();
    // The key that resets the focused row to its default (Backspace).
    static QString ResetToDefaultKeyText();
};
