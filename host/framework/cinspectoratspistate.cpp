// CInspectorAtspiState: the AT-SPI state-changed signal, sent on Qt's accessibility bus connection.
#include "cinspectoratspistate.h"

#include <QAccessible>

#ifdef TORVO_INSPECTOR_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

void CInspectorAtspiState::Send(QAccessibleInterface* iface, const char* state, bool on)
{
#ifdef TORVO_INSPECTOR_ATSPI
    if (!iface || !iface->isValid() || !QAccessible::isActive())
        return;
    // The connection Qt's bridge opened to the accessibility bus, by the name
    // it gave it; not connected when the bridge is not running.
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    // The object path the bridge gives every interface.
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal << QString::fromLatin1(state) << (on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(QVariant(0)))
           << QVariantMap();
    bus.send(signal);
#else
    (void)iface;
    (void)state;
    (void)on;
#endif
}
