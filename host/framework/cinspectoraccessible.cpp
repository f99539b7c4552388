// CInspectorAccessible: the factory for the view and the painted rows, and the activation observer.
#include "cinspectoraccessible.h"

#include "cinspectorgroupaccessible.h"
#include "cinspectorrowaccessible.h"
#include "cinspectorviewaccessible.h"
#include "cqtenumdatawidget.h"
#include "cqtinspectorview.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"

#include <QAccessible>
#include <QApplication>

namespace {

void (*g_pListener)(QAccessibleEvent*) = nullptr;

// Every view names its rows and shows the ones it kept hidden.
void ReachEveryRow()
{
    if (!qApp)
        return;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        if (auto* view = qobject_cast<CQTInspectorView*>(widget))
            CInspectorViewAccessible::NameRows(view);
    }
}

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // Qt asks with each class name of the object's chain, most derived first.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("CQTInspectorView"))
        return new CInspectorViewAccessible(static_cast<CQTInspectorView*>(widget));
    if (className == QLatin1String("CQTSimpleBoolWidget"))
        return new CInspectorRowAccessible(widget, CInspectorRowAccessible::eCheckBox);
    if (className == QLatin1String("CQTSimpleDataWidget"))
        return new CInspectorRowAccessible(widget, CInspectorRowAccessible::eField);
    if (className == QLatin1String("CQTSimpleTextWidget"))
        return new CInspectorRowAccessible(widget, CInspectorRowAccessible::eText);
    if (className == QLatin1String("CQTEnumDataWidget"))
        return new CInspectorRowAccessible(widget, CInspectorRowAccessible::eChoice);
    return nullptr;
}

// A view on screen keeps far rows hidden (and its text rows unnamed) while no
// client listens; once one does, every view lays out again and shows them.
class ActivationObserver : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            ReachEveryRow();
    }
};

// Takes the factory and the observer out of Qt again when this library is
// unloaded while the application runs (a host that unloads the plug-in and
// its framework). At the process's exit Qt's lists may be gone already.
struct Installation {
    ActivationObserver m_Observer;
    bool m_bInstalled = false;
    ~Installation()
    {
        if (!m_bInstalled || !QCoreApplication::instance())
            return;
        QAccessible::removeFactory(&Factory);
        QAccessible::removeActivationObserver(&m_Observer);
    }
};
Installation g_Installation;

} // namespace

void CInspectorAccessible::Install()
{
    if (g_Installation.m_bInstalled)
        return;
    g_Installation.m_bInstalled = true;
    QAccessible::installFactory(&Factory);
    QAccessible::installActivationObserver(&g_Installation.m_Observer);
}

CQTInspectorView* CInspectorAccessible::ViewOf(const QWidget* row)
{
    for (const QWidget* w = row; w;) {
        QWidget* parent = CQTInspectorView::TreeParent(w);
        if (auto* view = qobject_cast<CQTInspectorView*>(parent))
            return view;
        w = parent;
    }
    return nullptr;
}

QString CInspectorAccessible::RowName(const QWidget* row)
{
    CQTInspectorView* view = ViewOf(row);
    QAccessibleInterface* iface = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
    auto* viewAccessible = dynamic_cast<CInspectorViewAccessible*>(iface);
    return viewAccessible ? viewAccessible->RowName(row) : QString();
}

bool CInspectorAccessible::IsListening()
{
    return g_pListener || QAccessible::isActive();
}

void CInspectorAccessible::Notify(QAccessibleEvent* event)
{
    if (g_pListener)
        g_pListener(event);
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
}

void CInspectorAccessible::SetListener(void (*listener)(QAccessibleEvent* event))
{
    const bool starts = listener && !IsListening();
    g_pListener = listener;
    if (starts)
        ReachEveryRow();
}
