// CInspectorEntryPreview: a label over the right end of a line editor, and the editor's text margins.
#include "cinspectorentrypreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace {

const char* const kNoteName = "inspectorEntryPreview";

} // namespace

// The label and margins are measured from the editor's present width, so after a resize they hold
// only once this is called again.
void CInspectorEntryPreview::Show(QLineEdit* editor, const QString& text, int margin)
{
    if (!editor)
        return;
    editor->setToolTip(text);
    editor->setAccessibleDescription(text);
    // Found by object name among direct children, so repeated calls reuse one label; an emptied
    // note is only hidden and serves again later.
    auto* note = editor->findChild<QLabel*>(QLatin1String(kNoteName), Qt::FindDirectChildrenOnly);
    if (text.isEmpty()) {
        if (note)
            note->hide();
        editor->setTextMargins(0, 0, 0, 0);
        return;
    }
    if (!note) {
        note = new QLabel(editor);
        note->setObjectName(QLatin1String(kNoteName));
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, editor->palette().color(QPalette::PlaceholderText));
        note->setPalette(palette);
    }
    // In an editor 200 pixels wide with a margin of 6, the text is cut to 94, so label and right
    // text margin take 100 at most.
    const int room = editor->width() / 2;
    const QString shown = note->fontMetrics().elidedText(text, Qt::ElideRight, room - margin);
    const int width = note->fontMetrics().horizontalAdvance(shown) + margin;
    note->setText(shown);
    note->setGeometry(editor->width() - width, 0, width, editor->height());
    note->show();
    editor->setTextMargins(0, 0, width, 0);
}
