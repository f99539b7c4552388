// What a plug-in adds to the framework's rows: the override state, its removal, a type text.
#pragma once

#include "torvo_inspector_export.h"

#include <QString>

class QHelpEvent;
class QPoint;
class QWidget;

// The framework's painted rows ask the one installed object (if any) about a
// row widget: screen readers hear the type and the override state, the row's
// accessible actions and the keyboard can remove the override, the override
// mark gets a tooltip. Every call takes a row widget of any kind and answers
// "nothing" for widgets the plug-in does not know.
class TORVO_INSPECTOR_EXPORT IInspectorRowExtras {
public:
    virtual ~IInspectorRowExtras();

    // A short text saying what the row edits and, where it can carry an
    // override, whether it does ("float, overridden"); empty: none known.
    virtual QString Describe(QWidget* row) = 0;
    // The row shows an override that a press on its mark would remove.
    virtual bool HasOverride(QWidget* row) = 0;
    // Removes the override shown by row; false when it shows none.
    virtual bool RemoveOverride(QWidget* row) = 0;
    // The tooltip over row's override mark at pos (row coordinates); empty
    // when pos is not on a shown mark.
    virtual QString MarkToolTip(QWidget* row, const QPoint& pos) = 0;
    // The row edits a count (shown to screen readers as a spin box).
    virtual bool IsCount(QWidget* row) = 0;
    // The row edits a number: minimum and maximum receive the bounds its type
    // sets (left as they are where it sets none). The base answers no.
    virtual bool NumberBounds(QWidget* row, double* minimum, double* maximum);

    // The installed object (not owned; it lives as long as the process) or null.
    static IInspectorRowExtras* Get();
    static void Install(IInspectorRowExtras* extras);
    // Shows the mark's tooltip for a tooltip event on row; false when the
    // event is not over a shown mark (or nothing is installed).
    static bool ShowMarkToolTip(QWidget* row, const QHelpEvent* event);
    // The key that removes the override of the focused row, as a menu shows it.
    static QString RemoveOverrideKeyText();
};
