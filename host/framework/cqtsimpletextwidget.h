// A multi-line text field that commits when focus leaves it.
#pragma once

#include "cinspectordatawidget.h"
#include "iinplaceeditsink.h"
#include "isimpledataprovider.h"
#include "torvo_inspector_export.h"

#include <QTextEdit>

class TORVO_INSPECTOR_EXPORT CQTSimpleTextWidget : public QTextEdit,
                                                   public CInspectorDataWidget,
                                                   public ISimpleDataProvider,
                                                   public IInPlaceEditSink {
    Q_OBJECT
public:
    CQTSimpleTextWidget();
    ~CQTSimpleTextWidget() override;

    void InitFromElement() override;
    const char* GetType() override;
    void StartEditing() override; // focuses the field
    // text in place of the field's and committed, as typed and confirmed
    // with Ctrl+Enter: one edit; nothing on a read-only field.
    void EnterText(const QString& text);
    // Replaces the text and commits it, as leaving the field would.
    bool EnterValue(const std::string& text) override;
    void OnValueChange(sValueChangeInfo* info) override;
    // As high as the text at that width: one line to four, then it scrolls.
    int GetRequiredHeight(int width) override;

    std::string GetDataAsString() override;
    // accept: commits the text (as leaving the field does); otherwise the
    // field shows the value again (as Escape does).
    void FinishValueEdit(bool accept) override;
    // The text differs from the value shown: typed and not yet committed.
    bool HasPendingEntry() const override;

protected:
    // Commits (reports to the element) when the text differs from the shown value.
    // From the keyboard or the row's label, an unchanged field is entered at its end.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Escape reverts; Ctrl+Enter commits; Up on the first line and Down on
    // the last go on to the neighbouring rows.
    void keyPressEvent(QKeyEvent* event) override;
    // The frame gets the edge of the other fields (CInspectorStyle::PaintEdge).
    bool event(QEvent* event) override;

private:
    void ShowText(const QString& text);
    void SetReadOnlyState(bool readOnly);
    void Commit();
    // Lines the text takes at that widget width (1 to the most shown).
    int LinesAt(int width) const;
    // Typing that adds or removes a line has the view lay out again.
    void FollowTextHeight();
    QString m_Shown;
    int m_Lines = 1;
};
