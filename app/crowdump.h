// The text dump of an inspector's rows printed by --dump.
#pragma once

#include <QStringList>

#include "cinspectorview.h"

// One line per entry, indented two spaces per level:
//   group "Label" [collapsed]
//   line "Label"                              (single-line container)
//   row "Label" element=TYPE widget=TYPE [value="TEXT"] [key="KEY"] [override] [disabled] [read-only]
// A nested inspector's rows follow the row that holds them, one level deeper.
class CRowDump {
public:
    static QStringList Build(CInspectorView* view);
    // The value text a row's widget shows (what a user reads in it); false
    // when the widget shows no value.
    static bool GetShownValue(CInspectorView::sInspectorHolder* holder, QString* value, QString* key);
};
