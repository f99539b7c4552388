// CMainWindow: wiring of tree, inspector, filter, preview, history, files and the read-only asset mark.
#include "cmainwindow.h"

#include "caliasleafbuilder.h"
#include "cappeditorcontext.h"
#include "capprowextension.h"
#include "cassetreadonlycommand.h"
#include "cassetstore.h"
#include "cfilterbar.h"
#include "cgraph.h"
#include "cgraphtree.h"
#include "chistoryview.h"
#include "citempath.h"
#include "coverriddenportfilter.h"
#include "cpendingentry.h"
#include "cpendingentrywatch.h"
#include "cportnamefilter.h"
#include "crevisioncontrolhelper.h"

#include "cinspectorcontroller.h"
#include "cinspectorstyle.h"
#include "cinspectorundopassthrough.h"
#include "cqtinspectorview.h"
#include "ctorvocontroller.h"
#include "ctorvorowmodel.h"
#include "ctorvoselectioncontroller.h"
#include "isystem.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>

using namespace torvo::datamodel;

namespace {

// Joins a graph document, a tree, an inspector and an undo history in one window. A tree selection
// or a path is resolved to graph items, which ShowSelection stores and hands to the controller
// before FillInspector rebuilds the rows. A moved history index brings the tree marks, the
// selection and the asset action up to date, and queues a refill where rows would go stale. The
// lists of targets and of their paths run in parallel and have to change together. Before a graph
// is replaced, the selection, the tree and the helper's asset store pointer must let go of it.
const char* const kServiceName = "RevisionControlUIHelper";
const char* const kAppTitle = "Torvo Inspector";

QString KindText(const UnspecifiedAccessor& target)
{
    switch (target.GetItemKind()) {
    case ItemKind::Compound:
        return QStringLiteral("compound");
    case ItemKind::Node:
        return QStringLiteral("node");
    case ItemKind::Port:
        return QStringLiteral("port");
    case ItemKind::Data:
        return QStringLiteral("data value");
    default:
        return QString();
    }
}

// The value asset compound is stored as in document's graph; invalid when
// it is not stored as one (or compound is empty).
kel4::KELHandle<kel4::CValueAsset> StoredAsset(const CGraphDocument& document, const CompoundAccessor& compound)
{
    // The graph is tested before it is used below, so callers may ask at any time, even with no
    // file open.
    if (!compound.IsValid() || !document.HasGraph())
        return kel4::KELHandle<kel4::CValueAsset>();
    // The link between compound and asset is the id: the store is asked for a value asset under
    // the compound's own item id.
    const kel4::DbObjectId id(compound.GetItem().GetItemID().GetText());
    return document.GetGraph()->GetAssetStore().GetValueAsset(id);
}

} // namespace

CMainWindow::CMainWindow(bool headless, QWidget* parent)
    : QMainWindow(parent)
    , m_bHeadless(headless)
    , m_helper(new CRevisionControlHelper([this](const std::string& message) {
        ReportRefusal(QString::fromStdString(message));
    }))
    , m_context(new CAppEditorContext(QString()))
    , m_controller(new CTorvoSelectionController)
    , m_rowExtension(new CAppRowExtension(this))
{
    // Ports typed with an alias of bool, text or asset reference get the
    // aliased type's row: the host extends the registry after the defaults.
    CAliasLeafBuilder::RegisterOnce();
    pkfGetSystem()->RegisterService(kServiceName, m_helper.get());

    BuildLayout();
    BuildActions();

    m_controller->SetView(m_pView);
    m_pView->SetController(m_controller.get());
    m_pView->SetRowExtension(m_rowExtension.get());
    // The controller owns the filters; they read the field and the box on every question.
    m_controller->InstallPortFilter(new CPortNameFilter(m_pFilterText));
    m_controller->InstallPortFilter(new COverriddenPortFilter(m_pOverriddenOnly));

    connect(m_pTree, &QTreeWidget::itemSelectionChanged, this, [this]() { OnTreeSelectionChanged(); });
    // Typing refills the inspector once the typing pauses, not on every
    // character: a refill of a large node takes longer than a keystroke.
    // Enter applies the text at once, and so does emptying the field.
    m_pFilterTimer = new QTimer(this);
    m_pFilterTimer->setSingleShot(true);
    m_pFilterTimer->setInterval(kFilterDelayMs);
    connect(m_pFilterTimer, &QTimer::timeout, this, [this]() { ApplyFilter(); });
    connect(m_pFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty())
            ApplyFilter();
        else
            m_pFilterTimer->start();
    });
    connect(m_pFilter, &QLineEdit::returnPressed, this, [this]() { ApplyFilter(); });
    connect(m_pOverriddenOnly, &QCheckBox::toggled, this, [this]() { FillInspector(); });
    connect(m_pPreview, &QCheckBox::toggled, this, [this](bool preview) {
        m_controller->SetPreviewMode(preview);
        FillInspector();
    });
    QUndoStack* stack = m_document.GetUndoStack();
    connect(stack, &QUndoStack::indexChanged, this, [this]() { OnHistoryChanged(); });
    // The unsaved-changes mark follows the history's clean state, which
    // changes with a step or a save.
    connect(stack, &QUndoStack::cleanChanged, this, [this]() { UpdateTitle(); });
    // So does an entry being typed, which quitting would lose too.
    m_pendingWatch = std::make_unique<CPendingEntryWatch>(m_pView, [this]() { UpdateTitle(); });

    resize(kDefaultWidth, kDefaultHeight);
    UpdateTitle();
    UpdateStatus();
    UpdateAssetAction();
}

CMainWindow::~CMainWindow()
{
    if (pkfGetSystem()->GetService(kServiceName) == m_helper.get())
        pkfGetSystem()->UnregisterService(kServiceName);
    // The history is emptied below: nothing of this half-destroyed window
    // may hear of it.
    m_document.GetUndoStack()->disconnect(this);
    m_pendingWatch.reset();
    m_pView->SetRowExtension(nullptr);
    // Rows and UI controller go while the graph and the view still exist,
    // then the history and the graph.
    m_controller.reset();
    m_document.Close();
}

void CMainWindow::BuildLayout()
{
    m_pTree = new CGraphTree;
    m_pTree->setMinimumWidth(200);
    m_pTree->setAccessibleName(QStringLiteral("Graph"));

    m_pFilter = new QLineEdit;
    m_pFilter->setPlaceholderText(QStringLiteral("Filter ports by name"));
    m_pFilter->setClearButtonEnabled(true);
    m_pFilter->setAccessibleName(QStringLiteral("Filter ports"));
    // Ctrl+Z with nothing typed in the filter undoes the last graph edit.
    CInspectorUndoPassThrough::Install(m_pFilter);
    m_pPreview = new QCheckBox(QStringLiteral("Preview"));
    m_pPreview->setToolTip(QStringLiteral("Show the values read-only"));
    m_pOverriddenOnly = new QCheckBox(QStringLiteral("Overridden only"));
    m_pOverriddenOnly->setToolTip(QStringLiteral("Show only the ports whose value is changed on the node"));

    // In a narrow window the check boxes go below the field, which keeps
    // its placeholder readable.
    m_pFilterBar = new CFilterBar(m_pFilter, { m_pOverriddenOnly, m_pPreview });

    m_pView = new CQTInspectorView;
    m_pView->setAccessibleName(QStringLiteral("Inspector"));
    m_pScroll = new QScrollArea;
    // The view is the inspector's tab stop, not the area around it.
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    m_pScroll->setWidget(m_pView);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* inspectorPanel = new QWidget;
    auto* inspectorLayout = new QVBoxLayout(inspectorPanel);
    inspectorLayout->setContentsMargins(4, 4, 4, 4);
    inspectorLayout->setSpacing(4);
    inspectorLayout->addWidget(m_pFilterBar);
    m_pEmptyHint = new QLabel;
    m_pEmptyHint->setAlignment(Qt::AlignCenter);
    m_pEmptyHint->setWordWrap(true);
    m_pEmptyHint->setForegroundRole(QPalette::PlaceholderText);
    m_pInspectorStack = new QStackedWidget;
    m_pInspectorStack->addWidget(m_pScroll);
    m_pInspectorStack->addWidget(m_pEmptyHint);
    inspectorLayout->addWidget(m_pInspectorStack, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(m_pTree);
    splitter->addWidget(inspectorPanel);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 340, kDefaultWidth - 340 });
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);

    m_pHistory = new CHistoryView(m_document.GetUndoStack());
    m_pHistory->setEmptyLabel(QStringLiteral("<opened>"));
    // A step picked in the history undoes or redoes as Edit > Undo does: an
    // entry still pending goes first.
    m_pHistory->installEventFilter(this);
    m_pHistory->viewport()->installEventFilter(this);
    m_pHistoryDock = new QDockWidget(QStringLiteral("History"), this);
    m_pHistoryDock->setObjectName(QStringLiteral("history"));
    m_pHistoryDock->setWidget(m_pHistory);
    addDockWidget(Qt::BottomDockWidgetArea, m_pHistoryDock);
    resizeDocks({ m_pHistoryDock }, { 100 }, Qt::Vertical);

    m_pSelectionLabel = new QLabel;
    m_pFileLabel = new QLabel;
    statusBar()->addWidget(m_pSelectionLabel, 1);
    statusBar()->addPermanentWidget(m_pFileLabel);
}

void CMainWindow::BuildActions()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* openAction = fileMenu->addAction(QStringLiteral("&Open..."), this, [this]() { OnOpen(); });
    openAction->setShortcut(QKeySequence::Open);
    m_pSaveAction = fileMenu->addAction(QStringLiteral("&Save"), this, [this]() { OnSave(); });
    m_pSaveAction->setShortcut(QKeySequence::Save);
    m_pSaveAsAction = fileMenu->addAction(QStringLiteral("Save &As..."), this, [this]() { OnSaveAs(); });
    m_pSaveAsAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    fileMenu->addSeparator();
    QAction* quitAction = fileMenu->addAction(QStringLiteral("&Quit"), this, [this]() { close(); });
    quitAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu* editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    QUndoStack* stack = m_document.GetUndoStack();
    // The stack's actions keep their text and state; their trigger first
    // commits an entry still being typed, so that the step undone is the
    // last one made and no editor is left with a value that is gone.
    m_pUndoAction = stack->createUndoAction(this, QStringLiteral("&Undo"));
    m_pUndoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    disconnect(m_pUndoAction, &QAction::triggered, stack, nullptr);
    connect(m_pUndoAction, &QAction::triggered, this, [this]() { Undo(); });
    m_pRedoAction = stack->createRedoAction(this, QStringLiteral("&Redo"));
    m_pRedoAction->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y")) });
    disconnect(m_pRedoAction, &QAction::triggered, stack, nullptr);
    connect(m_pRedoAction, &QAction::triggered, this, [this]() { Redo(); });
    editMenu->addAction(m_pUndoAction);
    editMenu->addAction(m_pRedoAction);
    editMenu->addSeparator();
    m_pAssetAction = editMenu->addAction(QStringLiteral("Asset Read-Only"));
    m_pAssetAction->setCheckable(true);
    m_pAssetAction->setToolTip(QStringLiteral("Mark the selected compound's stored asset read-only or writable"));
    connect(m_pAssetAction, &QAction::triggered, this, [this](bool checked) { OnAssetReadOnlyTriggered(checked); });

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->addAction(m_pHistoryDock->toggleViewAction());
    viewMenu->addSeparator();
    m_pDarkAction = viewMenu->addAction(QStringLiteral("&Dark Palette"));
    m_pDarkAction->setCheckable(true);
    connect(m_pDarkAction, &QAction::toggled, this, [this](bool dark) { SetDarkPalette(dark); });
}

void CMainWindow::SetDarkPalette(bool dark)
{
    // When the state differs, the nested call finds it equal and goes straight to the palette, so
    // the recursion ends after one level.
    if (m_pDarkAction->isChecked() != dark)
        m_pDarkAction->setChecked(dark); // comes back here through toggled
    QApplication::setPalette(dark ? CInspectorStyle::DarkPalette() : QApplication::style()->standardPalette());
}

QString CMainWindow::FindDefaultGraph()
{
    const QString relative = QStringLiteral("examples/sample.json");
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QStringList candidates = {
        appDir.filePath(QStringLiteral("../../") + relative),                      // <source>/<build>/bin
        appDir.filePath(QStringLiteral("../share/torvo-inspector/") + relative),  // installed
        QStringLiteral(TORVO_APP_SOURCE_DIR "/") + relative,
    };
    // The order counts: the first candidate that is an existing file wins. With none, the result
    // is an empty string.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(QFileInfo(candidate).absoluteFilePath());
    }
    return QString();
}

bool CMainWindow::OpenFile(const QString& path)
{
    QString error;
    // The new graph is read completely before the open one is touched, so a file that cannot be
    // read leaves graph, history and selection as they were.
    std::unique_ptr<CGraph> graph = CGraphDocument::Read(path, &error);
    if (!graph) {
        ReportError(QStringLiteral("Cannot open graph"), error);
        return false;
    }

    // Copied now, because ShowTarget empties m_targetPaths.
    const QStringList previousSelection = m_targetPaths;
    // Nothing may observe the old graph while it goes.
    ShowTarget(UnspecifiedAccessor(), QString());
    m_pTree->Fill(nullptr);
    m_helper->SetAssetStore(nullptr);

    m_document.Replace(std::move(graph), path);
    // The store belongs to the graph, so the helper needs the new address after every replacement.
    m_helper->SetAssetStore(&m_document.GetGraph()->GetAssetStore());
    // Renewed before the tree selects anything, because ShowSelection hands this context to the
    // controller.
    m_context.reset(new CAppEditorContext(m_document.GetPath()));
    m_pTree->Fill(m_document.GetGraph());
    // Paths that also exist in the new graph are selected again, which keeps the place when a file
    // is reopened. Those without an item are passed over.
    if (!previousSelection.isEmpty())
        m_pTree->SelectPaths(previousSelection);

    UpdateTitle();
    UpdateStatus();
    UpdateAssetAction();
    return true;
}

bool CMainWindow::SaveTo(const QString& path)
{
    QString error;
    if (!m_document.SaveAs(path, &error)) {
        ReportSaveFailure(error);
        return false;
    }
    m_context.reset(new CAppEditorContext(m_document.GetPath()));
    UpdateTitle();
    UpdateStatus();
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(m_document.GetPath())), 4000);
    return true;
}

bool CMainWindow::SelectPath(const QString& path, QString* error)
{
    if (!m_document.HasGraph()) {
        *error = QStringLiteral("no graph is open");
        return false;
    }
    if (!CommitEntry(QStringLiteral("Selection not changed"), error))
        return false;
    const UnspecifiedAccessor target = CItemPath::Resolve(*m_document.GetGraph(), path, error);
    if (!target.IsValid())
        return false;
    // The tree knows items by their names; a path by id is shown without a tree row.
    if (!m_pTree->SelectPath(path) || m_targetPath != path) {
        {
            const QSignalBlocker blocker(m_pTree);
            m_pTree->clearSelection();
            m_pTree->setCurrentItem(nullptr);
        }
        ShowTarget(target, path);
    }
    return true;
}

bool CMainWindow::SelectPaths(const QStringList& paths, QString* error, QString* failed)
{
    if (paths.size() == 1) {
        if (failed)
            *failed = paths.front();
        return SelectPath(paths.front(), error);
    }
    if (!m_document.HasGraph()) {
        *error = QStringLiteral("no graph is open");
        return false;
    }
    if (!CommitEntry(QStringLiteral("Selection not changed"), error))
        return false;
    std::vector<UnspecifiedAccessor> targets;
    for (const QString& path : paths) {
        targets.push_back(CItemPath::Resolve(*m_document.GetGraph(), path, error));
        if (!targets.back().IsValid()) {
            if (failed)
                *failed = path;
            return false;
        }
    }
    {
        // One fill for the whole selection, not one per tree row.
        const QSignalBlocker blocker(m_pTree);
        m_pTree->SelectPaths(paths);
    }
    m_pTree->viewport()->update();
    ShowSelection(targets, paths);
    return true;
}

void CMainWindow::SetFilterText(const QString& text)
{
    m_pFilter->setText(text);
    // Setting the text may have started the timer. Applying it directly stops the timer, so a
    // caller need not wait for the delay.
    ApplyFilter();
}

void CMainWindow::ApplyFilter()
{
    // The text is applied now, so a pending timeout would have nothing left to do.
    m_pFilterTimer->stop();
    const QString text = m_pFilter->text().trimmed();
    // Spaces at the ends do not count: "gain " after "gain" is the same filter and costs no
    // refill.
    if (text == *m_pFilterText)
        return;
    *m_pFilterText = text;
    // The filters share the string that was just overwritten, so this fill already asks with the
    // new text, in nested inspectors too.
    FillInspector();
    ShowFilterMatches();
}

void CMainWindow::SetPreview(bool preview)
{
    // The box does the work through its toggled signal; asking for the state it already has
    // changes nothing.
    m_pPreview->setChecked(preview);
}

void CMainWindow::SetOverriddenOnly(bool only)
{
    m_pOverriddenOnly->setChecked(only);
}

void CMainWindow::ShowFilterMatches()
{
    m_pView->SetLabelHighlight(*m_pFilterText);
    // After the scroll area has taken the new content height.
    QTimer::singleShot(0, this, [this]() { m_pView->RevealFirstMatch(); });
}

bool CMainWindow::SetAssetReadOnly(bool readOnly, QString* error)
{
    // UpdateAssetAction enables the action exactly when the target's compound has a stored asset,
    // so its state answers the question here.
    if (!m_pAssetAction->isEnabled()) {
        *error = QStringLiteral("\"%1\" lies in no compound stored as an asset").arg(m_targetPath);
        return false;
    }
    // A trigger flips the action, so it is used only when the state differs. Asking for the
    // present state succeeds and adds no undo step.
    if (m_pAssetAction->isChecked() != readOnly)
        m_pAssetAction->trigger();
    return true;
}

void CMainWindow::FlushPendingWork()
{
    // Deliveries and refills may queue more work; a few rounds settle it.
    for (int round = 0; round < 16; ++round) {
        // Dirty records go first, since their delivery can post events; the two calls after it run
        // those events, a queued refill among them.
        CInspectorController::DeliverDirtyRecords();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // Done once no record is dirty and no refill is waiting. The limit of 16 rounds keeps work
        // that renews itself from looping for ever.
        if (!CInspectorController::HasPendingDirtyRecords() && !m_bRefillQueued)
            break;
    }
}

bool CMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool pick = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
        || event->type() == QEvent::KeyPress;
    if (pick && m_pHistory && (watched == m_pHistory || watched == m_pHistory->viewport())
        && !CommitEntry(QStringLiteral("History not moved")))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (MaybeSave())
        event->accept();
    else
        event->ignore();
}

void CMainWindow::OnOpen()
{
    // Unsaved changes are settled before the file dialog opens; a cancel there leaves the open
    // graph alone.
    if (!MaybeSave())
        return;
    // The dialog starts in the folder of the open graph, or in the current directory when there is
    // no path yet.
    const QString start = m_document.GetPath().isEmpty() ? QDir::currentPath()
                                                         : QFileInfo(m_document.GetPath()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Graph"), start,
                                                      QStringLiteral("Graph files (*.json);;All files (*)"));
    if (!path.isEmpty())
        OpenFile(path);
}

bool CMainWindow::OnSave()
{
    if (!m_document.HasGraph() || !CommitEntry(QStringLiteral("Not saved")))
        return false;
    if (m_document.GetPath().isEmpty())
        return OnSaveAs();
    return SaveTo(m_document.GetPath());
}

bool CMainWindow::OnSaveAs()
{
    if (!m_document.HasGraph() || !CommitEntry(QStringLiteral("Not saved")))
        return false;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Graph As"), m_document.GetPath(),
                                                      QStringLiteral("Graph files (*.json);;All files (*)"));
    return !path.isEmpty() && SaveTo(path);
}

void CMainWindow::OnTreeSelectionChanged()
{
    if (!CommitEntry(QStringLiteral("Selection not changed"))) {
        // The refused entry stays in its row, with the selection it belongs to.
        const QSignalBlocker blocker(m_pTree);
        m_pTree->clearSelection();
        m_pTree->SelectPaths(m_targetPaths);
        m_pTree->viewport()->update();
        return;
    }
    const QStringList paths = m_pTree->GetSelectedPaths();
    std::vector<UnspecifiedAccessor> targets;
    QStringList shown;
    for (const QString& path : paths) {
        QString error;
        const UnspecifiedAccessor target
            = m_document.HasGraph() ? CItemPath::Resolve(*m_document.GetGraph(), path, &error) : UnspecifiedAccessor();
        if (target.IsValid()) {
            targets.push_back(target);
            shown << path;
        }
    }
    ShowSelection(targets, shown);
}

void CMainWindow::ShowTarget(const UnspecifiedAccessor& target, const QString& path)
{
    std::vector<UnspecifiedAccessor> targets;
    // An invalid target leaves the list empty. ShowSelection then ignores the path and clears the
    // selection.
    if (target.IsValid())
        targets.push_back(target);
    ShowSelection(targets, QStringList(path));
}

void CMainWindow::ShowSelection(const std::vector<UnspecifiedAccessor>& targets, const QStringList& paths)
{
    // The members are set before the controller is called, because the fill and the status texts
    // below read them.
    m_targets = targets;
    m_targetPaths = targets.empty() ? QStringList() : paths;
    m_target = targets.empty() ? UnspecifiedAccessor() : targets.front();
    // For one item this is exactly its path, which SelectPath compares with; for two it is a
    // display text such as "A/n, A/m".
    m_targetPath = targets.empty() ? QString() : paths.join(QStringLiteral(", "));
    if (targets.empty())
        m_controller->SetSelection(nullptr, targets, nullptr);
    else
        m_controller->SetSelection(m_document.GetCommandManager(), targets, m_context.get());
    FillInspector();
    // A new selection starts at the top. Plain refills do not come through here, so they do not
    // ask for this scroll.
    m_pScroll->ensureVisible(0, 0);
    UpdateStatus();
    UpdateAssetAction();
}

void CMainWindow::FillInspector()
{
    m_controller->FillInspectorView();
    const CompoundAccessor compound(m_target);
    // Node groups are built for a single compound only; with several items the controller's own
    // rows are all there is.
    if (compound.IsValid() && m_targets.size() == 1)
        AddNodeInspectors(compound);
    m_pView->updateGeometry();
    UpdateEmptyHint();
}

void CMainWindow::FollowSelection()
{
    // The controller may drop items that left the graph. Equal counts mean that nothing was
    // dropped; a selection of one item is not followed.
    if (m_targets.size() < 2 || m_controller->GetItemCount() == m_targets.size())
        return;
    std::vector<UnspecifiedAccessor> kept;
    QStringList keptPaths;
    for (std::size_t index = 0; index < m_controller->GetItemCount(); ++index) {
        // The position in the old list leads to the path: if the first and third of three items
        // remain, offsets 0 and 2 pick their paths.
        const auto found = std::find(m_targets.begin(), m_targets.end(), m_controller->GetItem(index));
        if (found == m_targets.end())
            continue;
        kept.push_back(*found);
        keptPaths << m_targetPaths.value(static_cast<int>(found - m_targets.begin()));
    }
    // All four members are replaced together, and kept may be empty. The rows are left to the
    // controller; there is no refill here.
    m_targets = kept;
    m_targetPaths = keptPaths;
    m_target = kept.empty() ? UnspecifiedAccessor() : kept.front();
    m_targetPath = keptPaths.join(QStringLiteral(", "));
    UpdateStatus();
}

void CMainWindow::UpdateEmptyHint()
{
    const bool empty = m_pView->GetTopLevel().empty();
    if (empty) {
        // The hint says why nothing shows: no selection, a filter that hides
        // every port, or an item without rows.
        const QString& filter = *m_pFilterText;
        const QString selection = QString::fromStdString(m_controller->GetSelectionLabel());
        // Overridden only hides every port without an override: the hint says so.
        const bool overriddenOnly = m_pOverriddenOnly->isChecked();
        const QString port = overriddenOnly ? QStringLiteral("overridden port") : QStringLiteral("port");
        if (!m_target.IsValid())
            m_pEmptyHint->setText(QStringLiteral("Select a node, a port or a data value in the tree to inspect it."));
        else if (m_targets.size() > 1 && !filter.isEmpty())
            m_pEmptyHint->setText(QStringLiteral("No %1 the %2 share matches the filter \"%3\".").arg(port, selection, filter));
        else if (m_targets.size() > 1 && overriddenOnly)
            m_pEmptyHint->setText(QStringLiteral("The %1 selected share no overridden port.").arg(selection));
        else if (m_targets.size() > 1)
            m_pEmptyHint->setText(QStringLiteral("The %1 selected share nothing to show.").arg(selection));
        else if (!filter.isEmpty())
            m_pEmptyHint->setText(QStringLiteral("No %1 of %2 matches the filter \"%3\".").arg(port, m_targetPath, filter));
        else if (overriddenOnly)
            m_pEmptyHint->setText(QStringLiteral("No port of %1 is overridden.").arg(m_targetPath));
        else
            m_pEmptyHint->setText(QStringLiteral("%1 has nothing to show.").arg(m_targetPath));
    }
    m_pInspectorStack->setCurrentWidget(empty ? static_cast<QWidget*>(m_pEmptyHint) : m_pScroll);
}

void CMainWindow::AddNodeInspectors(const CompoundAccessor& compound)
{
    // No builder shows a compound as such: it gets a group per node holding
    // a nested inspector on the node, which follows its node by itself. The
    // nested row has no label, so it spans the group's whole width.
    for (NodeIterator it = compound.GetNodes(); !it.IsDone(); it.Next()) {
        auto* child = new CTorvoController;
        child->SetPreviewMode(m_controller->IsPreviewMode());
        child->InstallPortFilter(new CPortNameFilter(m_pFilterText));
        child->InstallPortFilter(new COverriddenPortFilter(m_pOverriddenOnly));
        const std::string name = it.Get().GetName();
        CInspectorView::sInspectorElement* group = m_pView->AddGroup(name.c_str(), nullptr);
        m_controller->CreateChildInspectorOnTarget(it.Get(), "", group, child);
    }
    // The fill is over: connecting the new rows fills the nested views.
    m_controller->ConnectDataElements();

    // A node with nothing to show (every port hidden or filtered out) gets no group.
    std::vector<CInspectorDataElement*> empty;
    for (CInspectorController::sInspectorControllerData* row : m_controller->GetControllerData()) {
        const CInspectorView* nested = CTorvoRowModel(row->m_pElement).GetNestedView();
        if (nested && nested->GetTopLevel().empty())
            empty.push_back(row->m_pElement);
    }
    for (CInspectorDataElement* element : empty)
        m_controller->RemoveItem(element);
    m_pView->RemoveEmptyGroups();
    m_pView->RecomputeLayout();
}

void CMainWindow::QueueRefill()
{
    // Several changes before the event loop runs again share one refill.
    if (m_bRefillQueued)
        return;
    m_bRefillQueued = true;
    // Later, not now: the change may come from a row's own edit, and a refill
    // deletes that row.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            // Cleared before the fill, so a change that happens during it can queue another one.
            m_bRefillQueued = false;
            FillInspector();
        },
        Qt::QueuedConnection);
}

bool CMainWindow::NeedsReshow() const
{
    // A selection left with one item shows it as that item, as a fresh selection of it would.
    if (m_controller->IsMultiple())
        return m_targets.size() < 2;
    return m_targets.size() == 1 && m_target.IsValid() && !m_controller->GetTarget().IsValidContext();
}

void CMainWindow::QueueReshow()
{
    // Later, like a refill: the history may move while a row still runs.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            if (NeedsReshow())
                ShowSelection(m_targets, m_targetPaths);
        },
        Qt::QueuedConnection);
}

void CMainWindow::OnHistoryChanged()
{
    // Compounds tell the inspector of their changes themselves; plain data
    // values do not, so their rows are rebuilt after every step.
    if (std::any_of(m_targets.begin(), m_targets.end(),
                    [](const UnspecifiedAccessor& target) { return DataAccessor(target).IsValid(); }))
        QueueRefill();
    m_pTree->UpdateAssetMarks(m_document.GetGraph());
    FollowSelection();
    // The inspector emptied itself when its item was removed; the window kept
    // the item selected, so an undone removal shows it again.
    if (NeedsReshow())
        QueueReshow();
    // The inspector shows a read-only asset's lock: a change of the mark refills it.
    const bool wasReadOnly = m_bTargetReadOnly;
    UpdateAssetAction();
    if (m_bTargetReadOnly != wasReadOnly)
        QueueRefill();
    // An undone node addition (or a redone removal) may have emptied the view.
    UpdateEmptyHint();
}

CompoundAccessor CMainWindow::GetTargetCompound() const
{
    // Climbs from the first selected item to the compound that holds it. A data value lies in no
    // compound and gives an invalid accessor, as does an empty selection.
    if (CompoundAccessor(m_target).IsValid())
        return CompoundAccessor(m_target);
    if (NodeAccessor(m_target).IsValid())
        return NodeAccessor(m_target).GetParentCompound();
    const PortDescriptorAccessor port(m_target);
    if (port.IsValid())
        return port.GetNode().GetParentCompound();
    return CompoundAccessor();
}

void CMainWindow::UpdateAssetAction()
{
    // The action is only brought into line with the store here; with its signals blocked, nobody
    // takes that for a user's choice.
    const QSignalBlocker blocker(m_pAssetAction);
    const kel4::KELHandle<kel4::CValueAsset> asset = StoredAsset(m_document, GetTargetCompound());
    // Without a stored asset the target counts as writable, and the action is unchecked as well as
    // disabled.
    m_bTargetReadOnly = asset.IsValid() && asset->IsReadOnly();
    m_pAssetAction->setEnabled(asset.IsValid());
    m_pAssetAction->setChecked(m_bTargetReadOnly);
}

void CMainWindow::OnAssetReadOnlyTriggered(bool readOnly)
{
    const CompoundAccessor compound = GetTargetCompound();
    kel4::KELHandle<kel4::CValueAsset> asset = StoredAsset(m_document, compound);
    // An asset already in the wanted state gets no command, which would be an undo step without
    // effect.
    if (!asset.IsValid() || asset->IsReadOnly() == readOnly)
        return;
    // The stack takes ownership and runs the command at once. The index then changes, and
    // OnHistoryChanged updates the action, the tree and the rows.
    m_document.GetUndoStack()->push(new CAssetReadOnlyCommand(asset, readOnly,
                                                              QString::fromStdString(compound.GetName())));
}

void CMainWindow::UpdateTitle()
{
    if (m_document.HasGraph())
        setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(m_document.GetPath()).fileName(),
                                                        QLatin1String(kAppTitle)));
    else
        setWindowTitle(QLatin1String(kAppTitle));
    setWindowModified(m_document.IsModified() || (m_pendingWatch && m_pendingWatch->IsPending()));
    m_pSaveAction->setEnabled(m_document.HasGraph());
    m_pSaveAsAction->setEnabled(m_document.HasGraph());
}

void CMainWindow::UpdateStatus()
{
    // An empty m_targetPath stands for an empty selection. The kind is shown for a single item
    // only, since several may differ in kind.
    if (m_targetPath.isEmpty())
        m_pSelectionLabel->setText(m_document.HasGraph() ? QStringLiteral("Nothing selected")
                                                         : QStringLiteral("No graph open"));
    else if (m_targets.size() > 1)
        m_pSelectionLabel->setText(QStringLiteral("%1 selected: %2")
                                       .arg(QString::fromStdString(m_controller->GetSelectionLabel()), m_targetPath));
    else
        m_pSelectionLabel->setText(QStringLiteral("%1 (%2)").arg(m_targetPath, KindText(m_target)));
    m_pFileLabel->setText(QDir::toNativeSeparators(m_document.GetPath()));
}

bool CMainWindow::MaybeSave()
{
    // An entry still being typed is an unsaved change too.
    const bool typing = CPendingEntry::Find(m_pView) != nullptr;
    if ((!m_document.IsModified() && !typing) || m_bHeadless)
        return true;
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, QStringLiteral("Unsaved changes"),
        QStringLiteral("%1 has unsaved changes. Save them?").arg(QFileInfo(m_document.GetPath()).fileName()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return OnSave();
    // The entry goes with the other changes.
    CPendingEntry::Discard(m_pView);
    return true;
}

bool CMainWindow::CommitEntry(const QString& what, QString* error)
{
    QString reason;
    if (CPendingEntry::Commit(m_pView, &reason))
        return true;
    const QString text = reason.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, reason);
    statusBar()->showMessage(text);
    if (error)
        *error = text;
    return false;
}

void CMainWindow::Undo()
{
    if (CommitEntry(QStringLiteral("Not undone")))
        m_document.GetUndoStack()->undo();
}

void CMainWindow::Redo()
{
    if (CommitEntry(QStringLiteral("Not redone")))
        m_document.GetUndoStack()->redo();
}

void CMainWindow::ReportSaveFailure(const QString& text)
{
    std::cerr << "torvo-inspector: " << text.toLocal8Bit().constData() << std::endl;
    if (m_bHeadless)
        return;
    // The graph stays open with its unsaved changes; the box offers another place.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Cannot save graph"),
                                QStringLiteral("%1\n\nThe graph stays open with its unsaved changes.").arg(text),
                                QMessageBox::Cancel, this);
    QPushButton* saveAs = box->addButton(QStringLiteral("Save As..."), QMessageBox::AcceptRole);
    box->setDefaultButton(saveAs);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [this, saveAs](QAbstractButton* button) {
        if (button == saveAs)
            QTimer::singleShot(0, this, [this]() { OnSaveAs(); });
    });
    box->open();
}

void CMainWindow::ShowWarning(const QString& title, const QString& text)
{
    // Not exec(): no nested event loop may run inside whatever called us (a
    // refusal comes from inside an edit, and such a loop may rebuild the
    // very row being edited).
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    // The call below returns at once, so the box cannot be deleted here; it deletes itself when
    // the user closes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void CMainWindow::ReportError(const QString& title, const QString& text)
{
    // Errors go to stderr in both modes; the box is added when there is a user to see it.
    std::cerr << "torvo-inspector: " << text.toLocal8Bit().constData() << std::endl;
    if (!m_bHeadless)
        ShowWarning(title, text);
}

void CMainWindow::ReportRefusal(const QString& text)
{
    // Unlike an error, a refusal takes one way only: stderr in a headless run, otherwise a box.
    if (m_bHeadless)
        std::cerr << "torvo-inspector: " << text.toLocal8Bit().constData() << std::endl;
    else
        ShowWarning(QStringLiteral("Edit refused"), text);
}
