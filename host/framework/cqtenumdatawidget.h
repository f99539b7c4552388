// A painted choice field; a press opens a popup list of the element's choices.
#pragma once

#include "cinspectordatawidget.h"
#include "iinplaceeditsink.h"
#include "isimpledataprovider.h"
#include "torvo_inspector_export.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QLineEdit;

class TORVO_INSPECTOR_EXPORT CQTEnumDataWidget : public QWidget,
                                                 public CInspectorDataWidget,
                                                 public ISimpleDataProvider,
                                                 public IInPlaceEditSink {
    Q_OBJECT
public:
    // Values of the popup mode setting.
    enum ePopupMode {
        ePopupList = 0,       // a plain list; typing first letters moves in it
        ePopupSearchable = 1  // a list with a filter field above it
    };

    CQTEnumDataWidget();
    ~CQTEnumDataWidget() override;

    void InitFromElement() override; // sets the popup mode to ePopupList
    const char* GetType() override;
    void StartEditing() override; // opens the popup
    // Opens the popup and picks the choice of key there, as a user would.
    bool EnterValue(const std::string& key) override;
    void OnValueChange(sValueChangeInfo* info) override;
    void OnTopoChange(sTopoChangeInfo* info) override;
    int GetRequiredHeight(int width) override;
    void Hide() override;

    // The key picked in the popup (while committing), else the current key.
    std::string GetDataAsString() override;
    // accept: report the highlighted choice to the element if it differs from
    // the current one; otherwise close. The popup is closed first.
    void FinishValueEdit(bool accept) override;

    QString GetDisplayText() const { return m_Text; }
    bool IsPopupOpen() const;
    QListWidget* GetPopupList() const { return m_pList; }
    QLineEdit* GetPopupFilter() const { return m_pFilter; }
    QWidget* GetPopup() const { return m_pPopup; }

    int GetPopupMode() const { return m_iPopupMode; }
    void SetPopupMode(int mode) { m_iPopupMode = mode; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;

    // The integer setting subclasses write after InitFromElement.
    int m_iPopupMode = ePopupList;

private:
    bool event(QEvent* event) override;
    void OpenPopup();
    void ClosePopup();
    void RemovePopupFilters(QWidget* popup);
    void FillPopupList();
    void RefreshFromElement(bool readOnly);
    QString m_Text;
    std::string m_Picked;
    QPointer<QWidget> m_pPopup;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pFilter = nullptr;
    bool m_bReadOnly = false;
    bool m_bCommitting = false;
};
