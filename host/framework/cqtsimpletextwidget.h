// A painted multi-line text field; a press or typing opens an in-place QTextEdit.
#pragma once

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cinspectorinplaceeditor.h"
#include "iinplaceeditsink.h"
#include "isimpledataprovider.h"
#include "torvo_inspector_export.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <string>

// The row paints its text (one to four lines, wrapped at its width; a longer
// text shows its first lines and an ellipsis) and holds no child widget
// until it is edited: a press, Enter, F2, Space or typing opens a QTextEdit
// over it, which commits when the focus leaves it or on Ctrl+Enter, and
// Escape drops. Return in the editor makes a new line, and the row grows
// with the typed lines; Up on its first line and Down on its last commit and
// go on to the row above or below, as they do from any other row. With nothing of its own to undo, the editor lets
// Ctrl+Z through to the window (CInspectorUndoPassThrough).
class TORVO_INSPECTOR_EXPORT CQTSimpleTextWidget : public QWidget,
                                                   public CInspectorDataWidget,
                                                   public ISimpleDataProvider,
                                                   public IInPlaceEditSink {
    Q_OBJECT
public:
    CQTSimpleTextWidget();
    ~CQTSimpleTextWidget() override;

    // Also finds the element's text provider, once per element.
    void SetDataElement(CInspectorDataElement* element) override;
    void InitFromElement() override;
    const char* GetType() override;
    // Opens the editor with the cursor at the end of the text.
    void StartEditing() override;
    // text in place of the field's and committed, as typed and confirmed
    // with Ctrl+Enter: one edit; nothing on a read-only field.
    void EnterText(const QString& text);
    // Replaces the text and commits it, as typing it into the editor and leaving would.
    bool EnterValue(const std::string& text) override;
    // An open editor keeps what the user typed; an untouched one follows the element.
    void OnValueChange(sValueChangeInfo* info) override;
    // As high as the text at that width: one line to four.
    int GetRequiredHeight(int width) override;

    // The text being committed, else the editor's, else the shown text.
    std::string GetDataAsString() override;
    // accept: a changed text is reported to the element (OnCtrlValueChange,
    // then OnEndEditing); otherwise dropped. Closes the editor either way.
    void FinishValueEdit(bool accept) override;
    // The editor is open and holds a text that differs from the value shown:
    // typed and not yet committed.
    bool HasPendingEntry() const override;

    // The element's text as the row shows it.
    QString GetDisplayText() const { return m_Text; }
    // The editor's text while it is open, else the shown text.
    QString GetText() const;
    bool IsReadOnly() const { return m_bReadOnly; }
    bool IsEditing() const { return m_pEditor != nullptr; }
    // The open editor (owned by this row), or null.
    QTextEdit* GetEditor() const { return m_pEditor; }
    // Lines shown before the text is cut (the editor scrolls).
    static constexpr int kVisibleLines = 4;
    // Texts longer than this open no editor (a press says why); EnterValue
    // still replaces them whole.
    static constexpr int kLongestEditedText = 100000;
    // What a press on such a text says.
    QString LongTextMessage() const;
    // A line of text with the frame and margins around it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Keys sent to the row while its editor is open go on to the editor.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Opens the editor (the cursor at pos, row coordinates, or at the end
    // when pos is null); false when the row takes no edit.
    bool OpenEditor(const QPoint* pos);
    void SetShownText(const QString& text);
    void ShowElementText();
    void SetReadOnlyState(bool readOnly);
    // Space between the row's edge and its text, on every side.
    int TextInset() const;
    QRect EditorRect() const;
    int LinesAt(int width, const QString& text) const;
    // Typing that adds or removes a line has the view lay out again.
    void FollowTextHeight();
    bool EditorKey(QKeyEvent* key);
    // Reports entered to the element when accept and it differs from the
    // shown text, then ends the edit (finishing is begun by the caller).
    void Report(const QString& entered, bool accept);
    // A key of the editor handed to the view (row navigation).
    void PassToView(QKeyEvent* key);

    QString m_Text;
    ISimpleDataProvider* m_pProvider = nullptr;
    // The last text the provider gave, when short enough to keep twice, so
    // that a refresh that finds the same text converts nothing.
    std::string m_ProvidedText;
    bool m_bProvidedKept = false;
    QPointer<QTextEdit> m_pEditor;
    bool m_bReadOnly = false;
    bool m_bForwarding = false;
    // The lines of the last measure, and the width and text it was made for.
    int m_Lines = 1;
    int m_MeasuredWidth = -1;
    bool m_bMeasureValid = false;
    CInspectorInPlaceEditor m_Edit;
};
