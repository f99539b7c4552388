// What an inspector row should show, worked out from the graph item it stands for.
#pragma once

#include <string>

class CInspectorDataElement;
class CInspectorDataWidget;

// The value a row holds: its text (for a check box "true" or "false") and,
// for the port rows that track it, the override flag.
struct sRowState {
    bool known = false;   // a row of a kind this check reads
    std::string text;
    int override = -1;    // -1: not tracked; 0 or 1
};

// What the row must show, read from the row's graph item by the rules of
// each element kind; unknown for nested inspector rows.
sRowState ExpectedRowState(CInspectorDataElement* element);
// What the row's element holds.
sRowState ElementRowState(CInspectorDataElement* element);
// What the row's widget displays, in the element's terms (a choice picker
// displays the label of the element's key).
std::string WidgetRowText(CInspectorDataWidget* widget);
// The element's text as its widget should display it.
std::string ElementDisplayText(CInspectorDataElement* element);
// Whether the row's item (port or data value) still exists.
bool RowTargetIsValid(CInspectorDataElement* element);
