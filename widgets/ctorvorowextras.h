// The plug-in's answers to the framework about its rows: override state, its removal, type text.
#pragma once

#include "iinspectorrowextras.h"

// Installed by the value widgets' constructors. Every port-bound row that
// can carry an override describes whether it does and offers its removal
// where it may write (as its label mark does); every row describes its
// type, a lock and a read-only state.
class CTorvoRowExtras : public IInspectorRowExtras {
public:
    // Installs the one instance; later calls do nothing.
    static void Install();
    // Uninstalls itself: the plug-in may be unloaded before the framework.
    ~CTorvoRowExtras() override;

    QString Describe(QWidget* row) override;
    bool HasOverride(QWidget* row) override;
    bool RemoveOverride(QWidget* row) override;
    QString MarkToolTip(QWidget* row, const QPoint& pos) override;
    bool IsCount(QWidget* row) override;
    bool NumberBounds(QWidget* row, double* minimum, double* maximum) override;

    // "Remove override: the node's own value is 0.75", and the key that does it.
    static QString MarkText(const QString& ownValue);
};
