// The hidden widget row widgets are made in, before a view takes them.
#pragma once

#include "torvo_inspector_export.h"

class QWidget;

// A widget made without a parent is a window: Qt gives it a window's extra
// data (about 400 bytes) the moment it asks for its screen, which every
// widget does when it takes its font, and keeps it when the widget becomes a
// child. The framework's row widgets are made as children of this one
// hidden widget instead, and a view moves them out when it takes them.
// Owned by the framework; made on first use, on the GUI thread.
class TORVO_INSPECTOR_EXPORT CInspectorRowParent {
public:
    static QWidget* Get();
};
