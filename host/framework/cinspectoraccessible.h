// Screen-reader support of the inspector: the interface factory and row names.
#pragma once

#include "cinspectorview.h"
#include "torvo_inspector_export.h"

#include <QString>

class CQTInspectorView;
class QAccessibleEvent;
class QWidget;

// Qt asks a factory for the accessible interface of an object when a client
// (or a test) wants it; the factory installed here answers for the view and
// the framework's painted rows, so a row costs nothing until it is asked for.
class TORVO_INSPECTOR_EXPORT CInspectorAccessible {
public:
    // Installs the factory, and the observer that shows every row once a
    // client starts to listen; later calls do nothing.
    static void Install();
    // The inspector view that lays out row (a row widget, or a widget
    // inside one), or null.
    static CQTInspectorView* ViewOf(const QWidget* row);
    // What a screen reader calls row: its label, or the labels from the top
    // down to it where another row of its view has the same label. Empty for
    // a widget outside a view.
    static QString RowName(const QWidget* row);
    // Why row cannot be edited when a group around it is locked (a
    // read-only asset's node, CInspectorView::SetGroupLock); empty when none is.
    static QString LockOf(const QWidget* row);
    // A client listens: a screen reader through the platform, or a listener
    // set below. Views then show every row and name the rows' widgets.
    static bool IsListening();
    // Sends event to a listening client; does nothing (and costs nothing)
    // while none listens.
    static void Notify(QAccessibleEvent* event);
    // Tells a client that the text row shows went from before to after: a
    // value change (a number's value, a picker's choice) and a text update.
    static void NotifyShownText(QWidget* row, const QString& before, const QString& after);
    // Enters text in the value field or text row row as if typed and
    // committed: one edit, nothing on a read-only or disabled row.
    static void EnterText(QWidget* row, const QString& text);
    // The keyboard focus moved inside view (onto a group header, or on from
    // the view to a row): once the events of the move are out, a client
    // hears of the header or widget that holds it.
    static void AnnounceFocus(CQTInspectorView* view);
    // group of view folded or unfolded: its header's expanded state changed.
    static void NotifyExpanded(CQTInspectorView* view, const CInspectorView::sInspectorElement* group);
    // The rows of view changed (a refill): a client hears it once, after
    // the change, as the view's children changing.
    static void NotifyRowsChanged(CQTInspectorView* view);
    // row read its element again: a client that read its description (the
    // override, lock or read-only state) hears when it changed with it.
    static void NotifyRowRefreshed(QWidget* row);
    // A client read description as row's: the one a change is compared with.
    static void DescriptionRead(QWidget* row, const QString& description);
    // A listener that hears the rows' events without a platform bridge (a
    // test, a host's own reader); null removes it. Setting one has every
    // view show and name its rows, as a client starting to listen does.
    static void SetListener(void (*listener)(QAccessibleEvent* event));
};
