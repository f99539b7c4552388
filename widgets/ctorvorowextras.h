// The plug-in's answers to the framework about its rows: override state, its removal, type text.
#pragma once

#include "iinspectorrowextras.h"

// Installed by the value widgets' constructors. Only the bool and data
// widgets show the override mark, so only they offer its removal; every
// port-bound row describes its type and whether its value is overridden.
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

    // "Remove override: the node's own value is 0.75", and the key that does it.
    static QString MarkText(const QString& ownValue);
};
