// Events told to AT-SPI clients directly, where Qt's bridge does not pass them on.
#pragma once

class QAccessibleInterface;

// Qt's AT-SPI bridge passes on the checked, focused, enabled and active
// states of a state-changed event, but not expanded or collapsed: a screen
// reader never hears a group fold. Its children-changed signal for a
// reordered object has a form clients refuse, one per child. These send the
// AT-SPI signals for an interface on the bridge's own accessibility bus
// connection, as the bridge sends the events it knows. They do nothing
// where there is no such bus (another platform, no client, a build without
// Qt D-Bus).
class CInspectorAtspiSignal {
public:
    // state: the AT-SPI state name ("expanded", "collapsed").
    static void SendState(QAccessibleInterface* iface, const char* state, bool on);
    // iface's children changed: one "add" of its first child (or of none).
    static void SendChildrenChanged(QAccessibleInterface* iface);
};
