// A painted value field; a press opens an in-place line editor.
#pragma once

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cinspectorinplaceeditor.h"
#include "iinplaceeditsink.h"
#include "isimpledataprovider.h"
#include "torvo_inspector_export.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <string>

class TORVO_INSPECTOR_EXPORT CQTSimpleDataWidget : public QWidget,
                                                   public CInspectorDataWidget,
                                                   public ISimpleDataProvider,
                                                   public IInPlaceEditSink {
    Q_OBJECT
public:
    CQTSimpleDataWidget();
    ~CQTSimpleDataWidget() override;

    // Also finds the element's text provider, once per element.
    void SetDataElement(CInspectorDataElement* element) override;
    void InitFromElement() override;
    const char* GetType() override;
    void StartEditing() override; // opens the editor
    // Opens the editor, types text and accepts it.
    bool EnterValue(const std::string& text) override;
    // A refresh also ends a refused state. An open editor whose text nobody
    // changed shows the new value (after an undo, say), so that it never
    // writes back a value that is gone.
    void OnValueChange(sValueChangeInfo* info) override;
    // The field keeps the refused entry and shows it as invalid, with the
    // reason as its tooltip, until the next refresh, an accepted entry or
    // Escape (which has the element read its value again). The reason also
    // goes to the window's status bar (QStatusTipEvent) and, when the field
    // has the focus (Enter, Tab), shows beside it at once.
    void OnEntryRefused(const std::string& reason) override;
    int GetRequiredHeight(int width) override;

    // The text being committed (the editor's), else the shown text.
    std::string GetDataAsString() override;
    // Enter or focus out: accept; Escape: cancel. An accepted edit that
    // changed the text is reported to the element once (OnCtrlValueChange,
    // then OnEndEditing); a cancelled one never.
    void FinishValueEdit(bool accept) override;
    bool HasPendingEntry() const override;
    std::string GetEntryRefusal() const override;

    QString GetDisplayText() const { return m_Text; }
    bool IsEditing() const { return m_pEditor != nullptr; }
    // While the editor is open and holds a number (CInspectorNumberStep):
    // moves it by steps units and selects it; nothing is committed. The
    // first step fixes the start and the step size until the text is typed
    // over. False when there is nothing to step.
    bool StepEditor(int steps);
    bool IsEntryRefused() const { return m_bRefused; }
    // What the tooltip of a refused field says.
    QString GetRefusalText() const;
    // Why the entry was refused ("not a number"); empty when not refused or not known.
    QString GetRefusalReason() const { return m_bRefused ? m_RefusalReason : QString(); }
    QLineEdit* GetEditor() const { return m_pEditor; }
    // What the open editor shows beside its text: the element's preview of
    // the entry ("= 6", CSimpleDataElement::PreviewEntry); empty when none.
    QString GetEntryPreview() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;
    // Tooltips: a refused entry's reason, the row's own tooltip, else the
    // whole value when the field cuts it.
    bool event(QEvent* event) override;

private:
    // Opens the editor over the field with typed as its text (the shown value
    // when empty, then all selected if selectAll).
    void OpenEditor(const QString& typed, bool selectAll);
    // Shows text; a screen reader hears it only when heard is true (an entry
    // being committed is heard as the value the element then reports).
    void SetShownText(const QString& text, bool heard = true);
    void SetReadOnlyState(bool readOnly);
    // Reads the element's text into the field; repaints only on a change.
    void ShowElementText();
    void ClearRefusal();
    // Escape on a refused field: the element reads its value again.
    void RestoreElementValue();
    // Asks the element what the editor's text would write and shows it at
    // the editor's right end (CInspectorEntryPreview).
    void UpdateEntryPreview();

    QString m_Text;
    // The text a screen reader last heard of the field.
    QString m_HeardText;
    // The element's text provider (null if it has none) and the last text it
    // gave, with its conversion, so that a refresh that finds the same text
    // converts nothing.
    ISimpleDataProvider* m_pProvider = nullptr;
    std::string m_ProvidedText;
    QString m_ProvidedQText;
    QPointer<QLineEdit> m_pEditor;
    QString m_EntryPreview;
    bool m_bReadOnly = false;
    bool m_bRefused = false;
    QString m_RefusalReason;
    // The accessible description before the refusal replaced it.
    QString m_PlainDescription;
    // The editor's steps: the text the first step found, the steps made
    // since, and the text they left.
    QString m_StepStart;
    QString m_StepShown;
    int m_StepCount = 0;
    CInspectorInPlaceEditor m_Edit;
};
