// CInspectorAtspiSignal: AT-SPI event signals, sent on Qt's accessibility bus connection.
#include "cinspectoratspisignal.h"

#include <QAccessible>

#ifdef TORVO_INSPECTOR_ATSPI
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariantMap>

namespace {

// The connection Qt's bridge opened to the accessibility bus, by the name it
// gave it; not connected when the bridge is not running.
QDBusConnection Bus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

// The object path the bridge gives an interface.
QString PathOf(QAccessibleInterface* iface)
{
    if (!iface || !iface->isValid())
        return QStringLiteral("/org/a11y/atspi/null");
    return QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
}

void Send(QAccessibleInterface* iface, const QString& member, const QString& detail, int detail1,
          const QVariant& data)
{
    if (!iface || !iface->isValid() || !QAccessible::isActive())
        return;
    QDBusConnection bus = Bus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(PathOf(iface), QStringLiteral("org.a11y.atspi.Event.Object"), member);
    signal << detail << detail1 << 0 << QVariant::fromValue(QDBusVariant(data)) << QVariantMap();
    bus.send(signal);
}

} // namespace
#endif

void CInspectorAtspiSignal::SendState(QAccessibleInterface* iface, const char* state, bool on)
{
#ifdef TORVO_INSPECTOR_ATSPI
    Send(iface, QStringLiteral("StateChanged"), QString::fromLatin1(state), on ? 1 : 0, QVariant(0));
#else
    (void)iface;
    (void)state;
    (void)on;
#endif
}

void CInspectorAtspiSignal::SendChildrenChanged(QAccessibleInterface* iface)
{
#ifdef TORVO_INSPECTOR_ATSPI
    if (!iface || !iface->isValid())
        return;
    // The child as AT-SPI refers to objects: the bus name and the path.
    QDBusArgument child;
    child.beginStructure();
    child << Bus().baseService() << QDBusObjectPath(PathOf(iface->childCount() > 0 ? iface->child(0) : nullptr));
    child.endStructure();
    Send(iface, QStringLiteral("ChildrenChanged"), QStringLiteral("add"), 0, QVariant::fromValue(child));
#else
    (void)iface;
#endif
}
