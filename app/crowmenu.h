// The context menu of an inspector row or group: copy and paste the value, remove the override, copy the path.
#pragma once

#include "cinspectorview.h"

#include <QPointer>
#include <QString>

#include <functional>

class CMainWindow;
class CQTInspectorView;
class QMenu;

// Entries, and when they are disabled:
//   Copy value       the row's text (as the dump shows it); a single-line
//                    container or a group: a JSON object of its rows' values
//                    by label (also offered as application/json), mixed rows
//                    of a selection left out; disabled on a mixed row
//   Paste value      the clipboard's text entered in the row as a typed edit,
//                    parsed as the row's type: one undo step; text the row
//                    does not take writes nothing and the status bar says
//                    why. Off for groups, read-only or disabled rows and an
//                    empty clipboard
//   Remove override  one undo step, as a press on the mark. Off without an
//                    override and on read-only rows
//   Reset to default the row's type default written as the row writes an
//                    entry, after removing the override: one undo step (every
//                    item of a selection). Backspace, as on the focused row.
//                    Off where the row holds its default or cannot write
//   Go to source     selects the output port a connection drives the row
//                    from; off when no connection drives it
//   Copy path        the row's item as --select takes it (Scene/Mixer/gain,
//                    values/Default material/m_tint); off when it has none
class CRowMenu {
public:
    explicit CRowMenu(CMainWindow* window);

    // A new menu for node of view (deleted when it closes), shown at globalPos.
    QMenu* Popup(CQTInspectorView* view, CInspectorView::sInspectorElement* node, const QPoint& globalPos);
    // The menu's entries for node, to add to menu.
    void AddEntries(QMenu* menu, CQTInspectorView* view, CInspectorView::sInspectorElement* node);

    // What the entries do.
    static QString CopyText(const CInspectorView::sInspectorElement* node);
    bool Paste(CInspectorView::sInspectorHolder* row, const QString& text, QString* error);
    bool RemoveOverride(CInspectorView::sInspectorHolder* row, QString* error);
    QString PathOf(const CInspectorView::sInspectorElement* node) const;

    // The menu's entry labels.
    static const char* const kCopyValue;
    static const char* const kPasteValue;
    static const char* const kRemoveOverride;
    static const char* const kCopyPath;
    static const char* const kResetToDefault;
    static const char* const kGoToSource;

private:
    void Report(const QString& text);
    // Runs work from the window's event loop.
    void Later(const std::function<void()>& work);

    CMainWindow* m_pWindow;
};
