// Applies a value to an inspector row as a typed entry, through the row's model.
#pragma once

#include "cinspectorview.h"

#include <QString>

class CRowEditor {
public:
    enum eResult {
        eApplied,   // handed to the widget as an edit; whether it was written is the caller's check
        eUnchanged, // the row already shows that value: nothing to do
        eRejected,  // the row cannot take it; error says why
        eNotTaken   // entered, and the row did not take it; error gives the row's reason
    };

    // CTorvoRowModel::Write: value fields take the text in their editor,
    // check boxes "true" or "false", choice rows the key or label of a
    // choice (picked in the popup), text fields the text as on leaving the
    // field. An entry the row does not parse is rejected with the row's reason.
    static eResult Apply(CInspectorView::sInspectorHolder* holder, const QString& value, QString* error);
};
