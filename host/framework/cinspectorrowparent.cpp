// CInspectorRowParent: the hidden widget row widgets are made in, before a view takes them.
#include "cinspectorrowparent.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

// Deletes the widget when this library is unloaded while the application
// runs; at the process's exit the application (and its widgets' window
// system) may be gone already, and the widget is left alone.
struct sRowParent {
    QWidget* m_pWidget = nullptr;
    ~sRowParent()
    {
        if (m_pWidget && QCoreApplication::instance())
            delete m_pWidget;
    }
};
sRowParent g_RowParent;

} // namespace

QWidget* CInspectorRowParent::Get()
{
    if (!g_RowParent.m_pWidget) {
        g_RowParent.m_pWidget = new QWidget;
        g_RowParent.m_pWidget->setObjectName(QStringLiteral("torvo-inspector-row-parent"));
    }
    return g_RowParent.m_pWidget;
}
