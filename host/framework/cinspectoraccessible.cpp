// CInspectorAccessible: the factory for the view and the painted rows, and the activation observer.
#include "cinspectoraccessible.h"

#include "cinspectoratspisignal.h"
#include "cinspectordataelement.h"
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
#include <QLineEdit>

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

QString CInspectorAccessible::LockOf(const QWidget* row)
{
    CQTInspectorView* view = ViewOf(row);
    auto* iface = view ? dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view)) : nullptr;
    return iface ? iface->LockOf(row) : QString();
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

void CInspectorAccessible::NotifyShownText(QWidget* row, const QString& before, const QString& after)
{
    if (!IsListening() || before == after)
        return;
    QAccessibleValueChangeEvent value(row, after);
    Notify(&value);
    QAccessibleTextUpdateEvent text(row, 0, before, after);
    Notify(&text);
}

void CInspectorAccessible::EnterText(QWidget* row, const QString& text)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    CInspectorDataElement* element = widget ? widget->GetDataElement() : nullptr;
    if (!row || !row->isEnabled() || !element || element->IsReadOnly())
        return;
    if (auto* textRow = qobject_cast<CQTSimpleTextWidget*>(row)) {
        textRow->EnterText(text);
        return;
    }
    auto* field = qobject_cast<CQTSimpleDataWidget*>(row);
    if (!field)
        return;
    field->StartEditing();
    if (QLineEdit* editor = field->GetEditor()) {
        editor->setText(text);
        field->FinishValueEdit(true);
    }
}

void CInspectorAccessible::AnnounceFocus(CQTInspectorView* view)
{
    if (!view || !IsListening())
        return;
    // A queued call to a view that is gone by then is dropped by Qt.
    QMetaObject::invokeMethod(
        view,
        [view]() {
            if (IsListening())
                CInspectorViewAccessible::NotifyFocus(view);
        },
        Qt::QueuedConnection);
}

void CInspectorAccessible::NotifyExpanded(CQTInspectorView* view, const CInspectorView::sInspectorElement* group)
{
    if (view && IsListening())
        CInspectorViewAccessible::NotifyExpanded(view, group);
}

void CInspectorAccessible::NotifyRowsChanged(CQTInspectorView* view)
{
    static const char* const kPending = "torvoRowsChangedPending";
    if (!view || !IsListening() || view->property(kPending).toBool())
        return;
    view->setProperty(kPending, true);
    QMetaObject::invokeMethod(
        view,
        [view]() {
            view->setProperty(kPending, false);
            if (!IsListening())
                return;
            // Qt's bridge would send this on with a signal for every row, in a
            // form clients refuse: the listener hears it, AT-SPI clients one
            // children-changed signal.
            QAccessibleEvent event(view, QAccessible::ObjectReorder);
            if (g_pListener)
                g_pListener(&event);
            CInspectorAtspiSignal::SendChildrenChanged(QAccessible::queryAccessibleInterface(view));
        },
        Qt::QueuedConnection);
}

namespace {
const char* const kDescriptionRead = "torvoAccessibleDescription";
}

void CInspectorAccessible::NotifyRowRefreshed(QWidget* row)
{
    if (!row || !IsListening())
        return;
    const QVariant before = row->property(kDescriptionRead);
    if (!before.isValid())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row);
    // Reading it again stores it as the one read.
    if (iface && iface->text(QAccessible::Description) != before.toString()) {
        QAccessibleEvent event(row, QAccessible::DescriptionChanged);
        Notify(&event);
    }
}

void CInspectorAccessible::DescriptionRead(QWidget* row, const QString& description)
{
    if (row && row->property(kDescriptionRead).toString() != description)
        row->setProperty(kDescriptionRead, description);
}

void CInspectorAccessible::SetListener(void (*listener)(QAccessibleEvent* event))
{
    const bool starts = listener && !IsListening();
    g_pListener = listener;
    if (starts)
        ReachEveryRow();
}
