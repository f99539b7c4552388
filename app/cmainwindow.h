// The inspector window: graph tree, inspector with filter and preview, undo history, file menu.
#pragma once

#include "cgraphdocument.h"
#include "torvodatamodel.h"

#include <QMainWindow>

#include <memory>
#include <vector>

class CAppEditorContext;
class CAppRowExtension;
class CFilterBar;
class CPendingEntryWatch;
class CGraphTree;
class CQTInspectorView;
class CRevisionControlHelper;
class CTorvoSelectionController;
class QAction;
class QCheckBox;
class QDockWidget;
class QLabel;
class QStackedWidget;
class QTimer;
class QLineEdit;
class QScrollArea;
class QTreeWidgetItem;
class QUndoView;

class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    static const int kDefaultWidth = 1100;
    static const int kDefaultHeight = 720;
    // The pause in typing after which the filter field's text is applied.
    static const int kFilterDelayMs = 180;

    // headless: messages go to stderr instead of message boxes.
    explicit CMainWindow(bool headless, QWidget* parent = nullptr);
    // Withdraws the revision-control service, then releases the inspector
    // before the graph it shows.
    ~CMainWindow() override;

    // Opens path in place of the open graph. A file that does not load is
    // reported (message box and stderr) and the open graph stays.
    bool OpenFile(const QString& path);
    // Writes the graph to path; a failure is reported (and offers Save As)
    // and leaves the graph and its unsaved state as they were.
    bool SaveTo(const QString& path);
    // Selects the item path names (CItemPath form) in the tree and the
    // inspector; false with error set when it names nothing, or when an
    // entry still being typed is refused (it stays, and so does the selection).
    bool SelectPath(const QString& path, QString* error);
    // Selects every item paths name: the inspector shows the rows they
    // share. false with error set (and failed the path) when one names nothing.
    bool SelectPaths(const QStringList& paths, QString* error, QString* failed = nullptr);
    void SetFilterText(const QString& text);
    void SetPreview(bool preview);
    // The application's palette: the dark one, or the style's own.
    void SetDarkPalette(bool dark);
    // As the "Overridden only" box beside the filter field.
    void SetOverriddenOnly(bool only);
    // Marks the selected item's compound asset read-only or writable through
    // Edit > Asset Read-Only; false with error when there is no such asset.
    bool SetAssetReadOnly(bool readOnly, QString* error);

    // Runs the inspector's queued work now: dirty-record deliveries and the
    // refill that follows an undo of a data-value edit.
    void FlushPendingWork();

    CGraphDocument& GetDocument() { return m_document; }
    CRevisionControlHelper& GetRevisionHelper() { return *m_helper; }
    CQTInspectorView* GetInspectorView() const { return m_pView; }
    // The selected item's path; the paths of a selection joined by ", ".
    const QString& GetSelectedPath() const { return m_targetPath; }
    CTorvoSelectionController* GetController() const { return m_controller.get(); }
    const torvo::datamodel::UnspecifiedAccessor& GetSelectedItem() const { return m_target; }
    // The window's parts, for scripts and tests; all owned by the window.
    CGraphTree* GetTree() const { return m_pTree; }
    QLineEdit* GetFilterField() const { return m_pFilter; }
    CFilterBar* GetFilterBar() const { return m_pFilterBar; }
    QCheckBox* GetPreviewBox() const { return m_pPreview; }
    QCheckBox* GetOverriddenOnlyBox() const { return m_pOverriddenOnly; }
    CAppRowExtension* GetRowExtension() const { return m_rowExtension.get(); }
    QUndoView* GetHistoryView() const { return m_pHistory; }
    QAction* GetUndoAction() const { return m_pUndoAction; }
    QAction* GetRedoAction() const { return m_pRedoAction; }
    QAction* GetAssetReadOnlyAction() const { return m_pAssetAction; }
    QLabel* GetSelectionLabel() const { return m_pSelectionLabel; }

    // examples/sample.json next to the executable's tree or in the source
    // tree; empty when neither exists.
    static QString FindDefaultGraph();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The history panel: a pick first commits an entry still pending.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildActions();
    void BuildLayout();
    void OnOpen();
    bool OnSave();
    bool OnSaveAs();
    void OnTreeSelectionChanged();
    void OnAssetReadOnlyTriggered(bool readOnly);
    void OnHistoryChanged();
    // Shows target in the inspector (empty: nothing) and remembers its path.
    void ShowTarget(const torvo::datamodel::UnspecifiedAccessor& target, const QString& path);
    // Shows the items (the first is the lead) and remembers their paths.
    void ShowSelection(const std::vector<torvo::datamodel::UnspecifiedAccessor>& targets, const QStringList& paths);
    // Rebuilds the inspector's rows for the current target.
    void FillInspector();
    // The field's text becomes the filter's: the inspector is refilled with it
    // and its matches shown. Nothing happens when the text is the applied one.
    void ApplyFilter();
    // The filter's text is highlighted in the labels, and its first match scrolled into sight.
    void ShowFilterMatches();
    void AddNodeInspectors(const torvo::datamodel::CompoundAccessor& compound);
    // Shows the selected item again once an undo brought it back.
    void QueueReshow();
    bool NeedsReshow() const;
    void QueueRefill();
    void UpdateTitle();
    void UpdateStatus();
    void UpdateAssetAction();
    void UpdateEmptyHint();
    // Drops the items a selection lost to the graph (removed nodes) from the
    // window's own list, so that the status names what is shown.
    void FollowSelection();
    // The compound the current target lies in (or is), or an empty accessor.
    torvo::datamodel::CompoundAccessor GetTargetCompound() const;
    // Asks whether to save unsaved changes, an entry still being typed
    // counted as one; false when the user cancels or the save fails. Discard
    // drops the entry.
    bool MaybeSave();
    // Commits an entry still being typed in the inspector (CPendingEntry).
    // A refused entry stays in its reopened editor, the status bar says
    // "<what>: <why>" (so does error, if given) and the answer is false.
    bool CommitEntry(const QString& what, QString* error = nullptr);
    // Edit > Undo and Redo: the entry first, then the step.
    void Undo();
    void Redo();
    // A failed save: on stderr, and in a box that offers Save As.
    void ReportSaveFailure(const QString& text);
    // Opens a warning box and returns at once.
    void ShowWarning(const QString& title, const QString& text);
    // A failure: on stderr, and in a warning box unless headless.
    void ReportError(const QString& title, const QString& text);
    // A refused edit: in a warning box, or on stderr when headless.
    void ReportRefusal(const QString& text);

    const bool m_bHeadless;
    // Declared before the controller, so that the graph outlives it.
    CGraphDocument m_document;
    std::unique_ptr<CRevisionControlHelper> m_helper;
    std::unique_ptr<CAppEditorContext> m_context;
    std::unique_ptr<CTorvoSelectionController> m_controller;
    // The selection; m_target is its lead (the item shown alone).
    std::vector<torvo::datamodel::UnspecifiedAccessor> m_targets;
    QStringList m_targetPaths;
    std::unique_ptr<CAppRowExtension> m_rowExtension;
    // Marks the title modified while a row holds an entry being typed.
    std::unique_ptr<CPendingEntryWatch> m_pendingWatch;
    torvo::datamodel::UnspecifiedAccessor m_target;
    QString m_targetPath;
    bool m_bRefillQueued = false;

    CGraphTree* m_pTree = nullptr;
    CQTInspectorView* m_pView = nullptr;
    QScrollArea* m_pScroll = nullptr;
    QStackedWidget* m_pInspectorStack = nullptr; // the inspector, or a hint while it shows nothing
    QLabel* m_pEmptyHint = nullptr;
    CFilterBar* m_pFilterBar = nullptr; // the filter field and the check boxes beside it
    QLineEdit* m_pFilter = nullptr;
    // Restarted by each change of the field; applies its text when it runs out.
    QTimer* m_pFilterTimer = nullptr;
    // The text the port filters read: the field's, trimmed, once applied.
    std::shared_ptr<QString> m_pFilterText = std::make_shared<QString>();
    QCheckBox* m_pPreview = nullptr;
    QCheckBox* m_pOverriddenOnly = nullptr;
    QUndoView* m_pHistory = nullptr;
    QDockWidget* m_pHistoryDock = nullptr;
    QLabel* m_pSelectionLabel = nullptr;
    QLabel* m_pFileLabel = nullptr;
    QAction* m_pSaveAction = nullptr;
    QAction* m_pSaveAsAction = nullptr;
    QAction* m_pAssetAction = nullptr;
    QAction* m_pDarkAction = nullptr;
    // The target's asset was read-only when the asset action last looked.
    bool m_bTargetReadOnly = false;
    QAction* m_pUndoAction = nullptr;
    QAction* m_pRedoAction = nullptr;
};
