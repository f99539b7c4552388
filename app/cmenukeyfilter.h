// CMenuKeyFilter: a key that triggers one entry of an open menu.
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;

// Installed on menu and owned by it. A press of key without modifiers
// triggers action (when enabled) and closes the menu: a popup is never the
// active window, so the entry's own shortcut would not reach it.
class CMenuKeyFilter : public QObject {
    Q_OBJECT
public:
    CMenuKeyFilter(QMenu* menu, QAction* action, int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* m_pMenu;
    QPointer<QAction> m_pAction;
    int m_Key;
};
