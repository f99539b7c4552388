// Private state of CQTInspectorView: the tree's index and the collaborators that share the work.
#pragma once

#include "cinspectordatawidget.h"
#include "cqtinspectordeferredrows.h"
#include "cqtinspectorkeyboard.h"
#include "cqtinspectorlabelcolumn.h"
#include "cqtinspectorlayout.h"
#include "cqtinspectornearrows.h"
#include "cqtinspectorpainter.h"
#include "cqtinspectorrefillstate.h"
#include "cqtinspectorrowinput.h"
#include "cqtinspectorview.h"

#include <QString>

#include <unordered_map>

class QScrollArea;

// The Qt side of a row's widget; null without a row or a widget.
inline QWidget* RowQtWidget(const CInspectorView::sInspectorHolder* holder)
{
    return holder && holder->m_pWidget ? holder->m_pWidget->GetQWidget() : nullptr;
}

// Appends nodes and everything below them to out, depth first: the order the lines are shown in.
void FlattenTree(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                 std::vector<CInspectorView::sInspectorElement*>& out);

// Whether wanted is one of nodes or below one of them.
bool TreeContains(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                  const CInspectorView::sInspectorElement* wanted);

// Each collaborator owns its own state and flags; this class owns what
// belongs to the tree as a whole (its generation, the removal in progress,
// the index of row widgets) and what the view was given (the row extension,
// the highlight text). Collaborators reach each other through it.
class CQTInspectorViewPrivate {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;
    using sInspectorHolder = CInspectorView::sInspectorHolder;

    explicit CQTInspectorViewPrivate(CQTInspectorView* view);
    ~CQTInspectorViewPrivate();
    CQTInspectorViewPrivate(const CQTInspectorViewPrivate&) = delete;
    CQTInspectorViewPrivate& operator=(const CQTInspectorViewPrivate&) = delete;

    // The private state of view (not null for a view).
    static CQTInspectorViewPrivate* Of(const CQTInspectorView* view);

    // The row whose widget is widget or holds it (a row's popup counts), or null.
    sInspectorHolder* RowOf(const QWidget* widget) const;
    // Where the focus goes for a row (its widget or a descendant), or null.
    static QWidget* RowTarget(const sInspectorElement* node);
    // Repaints the line that shows node.
    void UpdateNode(const sInspectorElement* node);
    // The nearest view around this one, and the outermost.
    CQTInspectorView* ParentView() const;
    CQTInspectorView* RootView() const;
    // The scroll area whose widget is the view, and the nearest one whose content holds it.
    QScrollArea* HostScrollArea() const;
    QScrollArea* EnclosingScrollArea() const;
    // Has the host's scroll area size the view now.
    void SyncHostSize();
    // Nodes may be deleted: no walk over the tree meanwhile.
    bool IsTearingDown() const { return m_bRemoving || m_bDestroying; }

    CQTInspectorView* const q;
    // Moves on with every change that may add or delete nodes of the tree.
    unsigned m_TreeGeneration = 0;
    bool m_bRemoving = false;
    bool m_bDestroying = false;
    // Row widgets (the Qt side: a child of the view, or of a far-row holder) to their rows.
    std::unordered_map<const QWidget*, sInspectorHolder*> m_Rows;
    IInspectorRowExtension* m_pRowExtension = nullptr;
    QString m_Highlight;

    CQTInspectorLayout m_Layout;
    CQTInspectorLabelColumn m_LabelColumn;
    CQTInspectorNearRows m_NearRows;
    CQTInspectorRefillState m_Refill;
    CQTInspectorKeyboard m_Keyboard;
    CQTInspectorRowInput m_RowInput;
    CQTInspectorPainter m_Painter;
    CQTInspectorDeferredRows m_Deferred;
};
