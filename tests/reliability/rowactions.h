// What a user does to an inspector row, with real mouse and key events.
#pragma once

#include <QString>

class CQTEnumDataWidget;
class CQTSimpleBoolWidget;
class CQTSimpleDataWidget;
class CQTSimpleTextWidget;
class QWidget;

// The text a row's editor holds just before it commits, or a null string
// when no editor opened (a read-only row).
struct sTypedEntry {
    bool opened = false;
    QString entered;
};

// Presses the field to open its editor, selects all, types text (long texts
// are pasted through the clipboard) and presses Enter.
sTypedEntry TypeIntoField(CQTSimpleDataWidget* field, const QString& text);
// Presses the text field, selects all, types text and commits with Ctrl+Enter.
sTypedEntry TypeIntoTextField(CQTSimpleTextWidget* field, const QString& text);
// Presses the check box (left of the override mark).
void ClickCheckBox(CQTSimpleBoolWidget* box);
// Opens the choice popup with a press and clicks the choice at index (in the
// element's order). False when the popup or the choice is missing.
bool PickChoiceAt(CQTEnumDataWidget* picker, int index);
// Presses the override mark: on a check box at x 30, on a value field 10
// pixels left of its right edge, both 10 pixels down.
void PressOverrideMark(QWidget* widget, bool isCheckBox);
// Runs what Qt and the inspector queued: posted events, deferred deletes and
// the inspector's dirty records, until nothing is left.
void SettleEvents();
