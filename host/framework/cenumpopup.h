// The popup of CQTEnumDataWidget: an optional filter field above a list of choices.
#pragma once

#include <QWidget>

class CEnumPopupList;
class QLineEdit;

// A frameless Qt::Popup window owned by (a child of) the field that opened
// it. It closes on a press outside itself, like any popup; a press on its
// field does not reopen it.
class CEnumPopup : public QWidget {
    Q_OBJECT
public:
    CEnumPopup(QWidget* owner, bool searchable);

    CEnumPopupList* GetList() const { return m_pList; }
    QLineEdit* GetFilter() const { return m_pFilter; }
    // Hides the items whose label does not contain text (case-insensitive)
    // and keeps a visible item current.
    void ApplyFilter(const QString& text);
    // Sizes the popup for at most maxRows rows and places it below owner
    // (above it when the screen has no room below).
    void PlaceBelow(QWidget* owner, int maxRows);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_pOwner = nullptr;
    CEnumPopupList* m_pList = nullptr;
    QLineEdit* m_pFilter = nullptr;
};
