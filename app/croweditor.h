// Applies a value to an inspector row through its widget, the way a user's edit reaches it.
#pragma once

#include "cinspectorview.h"

#include <QString>

class CRowEditor {
public:
    enum eResult {
        eApplied,   // handed to the widget as an edit; whether it was written is the caller's check
        eUnchanged, // the row already shows that value: nothing to do
        eRejected   // the row cannot take it; error says why
    };

    // Value fields: the in-place editor is opened, given the text and
    // accepted. Check boxes: "true" or "false", toggled through the widget.
    // Choice rows: the choice whose key or label is value, picked in the
    // widget's popup. Text fields: the text is set and committed as on
    // leaving the field.
    static eResult Apply(CInspectorView::sInspectorHolder* holder, const QString& value, QString* error);
};
