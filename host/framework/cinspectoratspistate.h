// State changes told to AT-SPI clients directly, where Qt's bridge does not pass them on.
#pragma once

class QAccessibleInterface;

// Qt's AT-SPI bridge passes on the checked, focused, enabled and active
// states of a state-changed event, but not expanded or collapsed: a screen
// reader never hears a group fold. This sends the AT-SPI state-changed
// signal for iface on the bridge's own accessibility bus connection, as the
// bridge sends the states it knows. Does nothing where there is no such
// bus (another platform, no client, a build without Qt D-Bus).
class CInspectorAtspiState {
public:
    // state: the AT-SPI state name ("expanded", "collapsed").
    static void Send(QAccessibleInterface* iface, const char* state, bool on);
};
