// CMenuKeyFilter: a key that triggers one entry of an open menu.
#include "cmenukeyfilter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

// Sees the menu's events before the menu does, consumes a press of the one key and lets everything
// else through.
CMenuKeyFilter::CMenuKeyFilter(QMenu* menu, QAction* action, int key)
    : QObject(menu)
    , m_pMenu(menu)
    , m_pAction(action)
    , m_Key(key)
{
    menu->installEventFilter(this);
}

bool CMenuKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pMenu || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != m_Key || key->modifiers() != Qt::NoModifier)
        return false;
    if (m_pAction && m_pAction->isEnabled()) {
        m_pMenu->close();
        m_pAction->trigger();
    }
    // Consumed even when the action is disabled or already deleted, so the menu does not handle
    // the press itself.
    return true;
}
