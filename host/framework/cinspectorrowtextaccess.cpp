// CInspectorRowTextAccess: a row's shown text as an accessible text, typing as a typed edit.
#include "cinspectorrowtextaccess.h"

#include "cinspectoraccessible.h"
#include "cqtsimpletextwidget.h"

#include <QFontMetrics>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

// Answers a client's text questions from one string, the row's accessible Value, which is fetched
// again for each question, so no copy can go stale. Offsets are positions in that string; reading
// and replacing clamp them to its current length. Inserting and deleting are both turned into
// replaceText, which builds the complete new entry and hands it to Enter as a single edit. The
// calls that would move a caret, change a selection or scroll do nothing.
CInspectorRowTextAccess::CInspectorRowTextAccess(QAccessibleInterface* row)
    : m_pRow(row)
{
}

CInspectorRowTextAccess::~CInspectorRowTextAccess() = default;

QString CInspectorRowTextAccess::Text() const
{
    return m_pRow->text(QAccessible::Value);
}

void CInspectorRowTextAccess::Enter(const QString& text)
{
    // If the accessible object has no widget behind it, the text is dropped without an edit.
    if (auto* widget = qobject_cast<QWidget*>(m_pRow->object()))
        CInspectorAccessible::EnterText(widget, text);
}

void CInspectorRowTextAccess::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

int CInspectorRowTextAccess::selectionCount() const
{
    return 0;
}

void CInspectorRowTextAccess::addSelection(int /*startOffset*/, int /*endOffset*/) {}
void CInspectorRowTextAccess::removeSelection(int /*selectionIndex*/) {}
void CInspectorRowTextAccess::setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) {}

int CInspectorRowTextAccess::cursorPosition() const
{
    // A text row being edited: its editor's caret is the one typing moves.
    auto* textRow = qobject_cast<CQTSimpleTextWidget*>(m_pRow->object());
    // The editor is null while the row is not being edited, and the caret is then reported at 0.
    if (QTextEdit* edit = textRow ? textRow->GetEditor() : nullptr)
        return edit->textCursor().position();
    return 0;
}

void CInspectorRowTextAccess::setCursorPosition(int /*position*/) {}

QString CInspectorRowTextAccess::text(int startOffset, int endOffset) const
{
    const QString all = Text();
    const int size = static_cast<int>(all.size());
    // A negative end means the end of the text. The end has to be settled first because the start
    // is clamped against it: for "0.25", offsets 2 and -1 give "25", while 3 and 1 give an empty
    // string.
    if (endOffset < 0 || endOffset > size)
        endOffset = size;
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int CInspectorRowTextAccess::characterCount() const
{
    return static_cast<int>(Text().size());
}

QRect CInspectorRowTextAccess::characterRect(int offset) const
{
    // The text is drawn from the field's left edge, on one line.
    const QRect row = m_pRow->rect();
    auto* widget = qobject_cast<QWidget*>(m_pRow->object());
    const QString all = Text();
    // The position after the last character is not a character and gets an empty rectangle, as
    // does any offset in an empty text.
    if (!widget || offset < 0 || offset >= all.size())
        return QRect();
    const QFontMetrics metrics = widget->fontMetrics();
    const int margin = metrics.horizontalAdvance(QLatin1Char(' '));
    // The left edge is one space's width plus the width of the text before the character, so it
    // follows proportional fonts. It is an estimate from the widget's font and ignores any eliding
    // of the painted text.
    const int x = row.x() + margin + metrics.horizontalAdvance(all.left(offset));
    return QRect(x, row.y(), metrics.horizontalAdvance(all.at(offset)), row.height());
}

int CInspectorRowTextAccess::offsetAtPoint(const QPoint& point) const
{
    const int count = characterCount();
    // Tests the characters one by one in the coordinates of the row's rect. A point in the left
    // margin or past the last character matches none and gives -1.
    for (int i = 0; i < count; ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

void CInspectorRowTextAccess::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString CInspectorRowTextAccess::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return QString();
}

void CInspectorRowTextAccess::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void CInspectorRowTextAccess::insertText(int offset, const QString& text)
{
    // Equal offsets name an empty range, so nothing is removed and the text goes in at that place.
    replaceText(offset, offset, text);
}

void CInspectorRowTextAccess::replaceText(int startOffset, int endOffset, const QString& text)
{
    QString all = Text();
    const int size = static_cast<int>(all.size());
    endOffset = std::clamp(endOffset < 0 ? size : endOffset, 0, size);
    startOffset = std::clamp(startOffset, 0, endOffset);
    // Replacing 2 to 4 of "0.25" with "5" makes "0.5", and that whole string is entered, not just
    // the changed part.
    all.replace(startOffset, endOffset - startOffset, text);
    Enter(all);
}
