// The text a screen reader reads of a painted row, and the typing it does there.
#pragma once

#include <QAccessible>

class QWidget;

// The text interfaces of a row's accessible object: the text is what the
// row shows (a field's value, a picker's choice), read through the row's
// accessible Value text, so that a client reads it the way it reads any
// text field. Writing replaces the whole entry and commits it as a typed
// edit of the row (CInspectorAccessible::EnterText); a read-only row takes
// nothing. A painted row has no caret or selection of its own; a text row
// (its own editor) answers its caret.
class CInspectorRowTextAccess : public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    // row: the accessible object this text belongs to (not owned; it owns this).
    explicit CInspectorRowTextAccess(QAccessibleInterface* row);
    ~CInspectorRowTextAccess() override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QString Text() const;
    void Enter(const QString& text);
    QAccessibleInterface* m_pRow;
};
