// A main window shaped like the demo host's, for the benchmarks of the window users see.
#include "cbenchmainwindow.h"

#include "cbenchhost.h"
#include "cqtinspectorview.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QUndoView>
#include <QVBoxLayout>

// Builds and shows a main window with a tree beside a filter row and a stack of two pages, then
// counts the update requests the window receives. The widgets are made without a parent; the
// layouts, splitter, stack and dock they are put into take them over, so deleting the window
// deletes them. ShowInspectorPage only switches the stack, and the result reaches the screen
// through the event loop. WaitForPaint runs that loop until eventFilter has raised the counter the
// two share.
CBenchMainWindow::CBenchMainWindow(QUndoStack* stack, QWidget* page)
    : m_window(new QMainWindow)
{
    auto* tree = new QTreeWidget;
    tree->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Type")});
    auto* library = new QTreeWidgetItem(tree, {QStringLiteral("Bench"), QStringLiteral("library")});
    auto* compound = new QTreeWidgetItem(library, {QStringLiteral("BenchCompound"), QStringLiteral("compound")});
    new QTreeWidgetItem(compound, {QStringLiteral("BenchNode"), QStringLiteral("node")});
    tree->expandAll();

    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QLineEdit;
    filter->setPlaceholderText(QStringLiteral("Filter ports by name"));
    filterRow->addWidget(filter, 1);
    filterRow->addWidget(new QCheckBox(QStringLiteral("Preview")));

    m_pPage = page;
    // With a page from the caller, m_pView and m_pScroll stay null, so GetView() and
    // GetScrollArea() return null for such a window.
    if (!m_pPage) {
        m_pView = new CQTInspectorView;
        m_pScroll = new QScrollArea;
        m_pScroll->setWidget(m_pView);
        m_pScroll->setWidgetResizable(true);
        m_pScroll->setFocusPolicy(Qt::NoFocus);
        m_pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pPage = m_pScroll;
    }
    m_pHint = new QLabel(QStringLiteral("Select a node, a port or a data value in the tree to inspect it."));
    m_pHint->setAlignment(Qt::AlignCenter);
    m_pStack = new QStackedWidget;
    // The stack becomes the parent of the page, so a page passed in by the caller is deleted with
    // the window too.
    m_pStack->addWidget(m_pPage);
    m_pStack->addWidget(m_pHint);
    m_pStack->setCurrentWidget(m_pHint);

    auto* panel = new QWidget;
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    panelLayout->addLayout(filterRow);
    panelLayout->addWidget(m_pStack, 1);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tree);
    splitter->addWidget(panel);
    splitter->setSizes({340, kWidth - 340});
    m_window->setCentralWidget(splitter);

    auto* dock = new QDockWidget(QStringLiteral("History"), m_window.get());
    dock->setWidget(new QUndoView(stack));
    m_window->addDockWidget(Qt::BottomDockWidgetArea, dock);
    m_window->resizeDocks({dock}, {100}, Qt::Vertical);
    m_window->statusBar()->addWidget(new QLabel(QStringLiteral("BenchCompound/BenchNode (node)")), 1);

    m_window->installEventFilter(this);
    m_window->resize(kWidth, kHeight);
    m_window->show();
    CBenchHost::Settle();
}

CBenchMainWindow::~CBenchMainWindow()
{
    // Reset here, not left to the member's destructor, so that Settle() runs once the widgets are
    // gone. The pointer is already null while the window is being deleted, so eventFilter counts
    // nothing from then on.
    m_window.reset();
    CBenchHost::Settle();
}

void CBenchMainWindow::ShowInspectorPage(bool inspector)
{
    m_pStack->setCurrentWidget(inspector ? m_pPage : m_pHint);
}

bool CBenchMainWindow::WaitForPaint()
{
    // The window paints what is dirty when its update request comes through
    // the event loop, after the layout requests and the widgets' own queued
    // repaints: what a user waits for before the window shows the change.
    const int before = m_Syncs;
    // The counter is compared with its value on entry, so earlier paints do not count: at 5 on
    // entry, one update request makes it 6 and ends the loop. The limit of 100 rounds makes a
    // window that gets no update request answer false instead of hanging.
    for (int round = 0; round < 100 && m_Syncs == before; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return m_Syncs != before;
}

bool CBenchMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the request before the window does. Passing it on lets the window paint
    // within the same delivery, so the painting is done by the time WaitForPaint looks at the
    // counter again.
    if (watched == m_window.get() && event->type() == QEvent::UpdateRequest)
        ++m_Syncs;
    return QObject::eventFilter(watched, event);
}
