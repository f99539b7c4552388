// A painted check box; a press toggles it.
#pragma once

#include "cinspectordatawidget.h"
#include "torvo_inspector_export.h"

#include <QWidget>

class TORVO_INSPECTOR_EXPORT CQTSimpleBoolWidget : public QWidget, public CInspectorDataWidget {
    Q_OBJECT
public:
    CQTSimpleBoolWidget();
    ~CQTSimpleBoolWidget() override;

    void InitFromElement() override;
    const char* GetType() override;
    void StartEditing() override; // toggles
    // "true" or "false": one toggle when the box shows otherwise (a partly
    // checked box takes the state in one toggle).
    bool EnterValue(const std::string& text) override;
    void OnValueChange(sValueChangeInfo* info) override;
    int GetRequiredWidth() override;
    int GetRequiredHeight(int width) override;

    bool IsChecked() const { return m_bChecked; }
    // Sets the shown state without reporting an edit.
    void SetChecked(bool checked);
    // Shown partly checked (the values it stands for differ) until set
    // otherwise or toggled, which checks it. Does not report an edit.
    void SetPartial(bool partial);
    bool IsPartial() const { return m_bPartial; }
    // Toggles and reports the edit to the element (unless read-only).
    void Toggle();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;
    bool event(QEvent* event) override;

private:
    // Tells a listening screen reader that the box changed.
    void NotifyChecked();
    bool m_bChecked = false;
    bool m_bPartial = false;
    bool m_bReadOnly = false;
};
