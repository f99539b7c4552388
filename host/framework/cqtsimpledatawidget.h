// A painted value field; a press opens an in-place line editor.
#pragma once

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "iinplaceeditsink.h"
#include "isimpledataprovider.h"
#include "torvo_inspector_export.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class TORVO_INSPECTOR_EXPORT CQTSimpleDataWidget : public QWidget,
                                                   public CInspectorDataWidget,
                                                   public ISimpleDataProvider,
                                                   public IInPlaceEditSink {
    Q_OBJECT
public:
    CQTSimpleDataWidget();
    ~CQTSimpleDataWidget() override;

    void InitFromElement() override;
    const char* GetType() override;
    void StartEditing() override; // opens the editor
    void OnValueChange(sValueChangeInfo* info) override;
    int GetRequiredWidth() override;
    int GetRequiredHeight(int width) override;
    void ResizeWidget(int width, int height) override;
    void MoveWidget(int x, int y) override;
    void Show() override;
    void Hide() override;

    // The text being committed (the editor's), else the shown text.
    std::string GetDataAsString() override;
    // Enter or focus out: accept; Escape: cancel. An accepted edit that
    // changed the text is reported to the element once (OnCtrlValueChange,
    // then OnEndEditing); a cancelled one never.
    void FinishValueEdit(bool accept) override;

    QString GetDisplayText() const { return m_Text; }
    bool IsEditing() const { return m_pEditor != nullptr; }
    QLineEdit* GetEditor() const { return m_pEditor; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;

private:
    // Opens the editor over the field with typed as its text (the shown value
    // when empty, then all selected if selectAll).
    void OpenEditor(const QString& typed, bool selectAll);
    void SetShownText(const QString& text);
    void SetReadOnlyState(bool readOnly);
    bool event(QEvent* event) override;

    QString m_Text;
    QString m_Committing;
    QPointer<QLineEdit> m_pEditor;
    bool m_bReadOnly = false;
    bool m_bFinishing = false;
    CInspectorDataElement::eEndEditCause m_EndCause = CInspectorDataElement::eEndEditAccept;
};
