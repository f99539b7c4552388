// CInspectorController: rows, connection, keyboard order and the dirty queue.
#include "cinspectorcontroller.h"

#include "cdirtyqueue.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cinspectorelementcall.h"
#include "cinspectorfocus.h"
#include "cinspectorview.h"

#include <QWidget>

#include <algorithm>

// Keeps the rows of an inspector view in a list that owns their elements, widgets and data, with
// an index from each widget to its first row. Rows enter through AddItem, are wired up by
// ConnectRow, and leave through RemoveItem, RemoveRowsOfWidgets or ClearAllData, which hand them
// to DeleteRow once they are out of the list. Each removal raises m_RowGeneration, so that a
// connect walk in progress stops before it touches a deleted row. Dirty marks and records wait in
// the shared CDirtyQueue, a friend that can reach the private Deliver methods.
CInspectorController::IControllerData::~IControllerData() = default;
CInspectorController::IDirtyControllerDataInfo::~IDirtyControllerDataInfo() = default;

CInspectorController::CInspectorController() = default;

CInspectorController::~CInspectorController()
{
    // Needs m_pView still set, because the view has to forget its tree before the rows are
    // deleted.
    ClearAllData();
    if (m_pView && m_pView->GetController() == this)
        m_pView->SetController(nullptr);
    m_pView = nullptr;
    // ClearAllData dropped the marks of rows; records posted for the controller as a whole go
    // here, or the queue would still hold a pointer to a destroyed object.
    CDirtyQueue::Instance().ForgetController(this);
}

void CInspectorController::FillInspectorView()
{
    ClearAllData();
    // The base builds nothing; derived controllers add their rows here.
    ConnectDataElements();
    if (m_pView)
        m_pView->RecomputeLayout();
}

void CInspectorController::AddItem(CInspectorDataElement* element, CInspectorDataWidget* widget,
                                   IControllerData* data)
{
    if (!element) {
        // Ownership was handed over: a row without element cannot be kept.
        delete widget;
        delete data;
        return;
    }
    auto* row = new sInspectorControllerData;
    row->m_pElement = element;
    row->m_pWidget = widget;
    row->m_pData = data;
    std::list<sInspectorControllerData*>::iterator position;
    // Every new row goes in front of the same m_InsertAt, so the order of the calls is kept:
    // adding A and then B before X gives A, B, X.
    if (m_bInserting) {
        position = m_ControllerData.insert(m_InsertAt, row);
        m_Inserted.push_back(row);
    } else {
        position = m_ControllerData.insert(m_ControllerData.end(), row);
    }
    // m_RowGeneration stays as it is: inserting into a std::list invalidates no iterator, so a
    // connect walk in progress can go on, and it also reaches rows appended meanwhile.
    ++m_RowsRevision;
    if (widget) {
        // A widget given to several rows is found at its first one.
        const auto known = m_RowOfWidget.find(widget);
        if (known == m_RowOfWidget.end())
            m_RowOfWidget.emplace(widget, position);
    }
    element->SetController(this);
}

void CInspectorController::BeginInsertBefore(const CInspectorDataWidget* widget)
{
    m_Inserted.clear();
    m_bInserting = true;
    const auto found = widget ? m_RowOfWidget.find(widget) : m_RowOfWidget.end();
    // An end position stays the end while rows are inserted before it, so the fallback needs no
    // update in AddItem.
    m_InsertAt = found == m_RowOfWidget.end() ? m_ControllerData.end() : found->second;
}

std::vector<CInspectorController::sInspectorControllerData*> CInspectorController::TakeInsertedRows()
{
    // Insertion ends before any of the rows is connected, so a row added by an element's Connect
    // goes to the end of the list and not to the old insertion point.
    m_bInserting = false;
    std::vector<sInspectorControllerData*> rows;
    rows.swap(m_Inserted);
    return rows;
}

void CInspectorController::ConnectInsertedRows()
{
    ConnectRows(TakeInsertedRows());
}

// later: the widget goes from the event loop (deleteLater) when it is a
// QWidget, for rows a view puts back in the middle of Qt's own event
// handling (a scroll, a popup closing), where Qt may still reach it.
static void DeleteRow(CInspectorController::sInspectorControllerData* row, bool later = false)
{
    // Unlink first so that neither side reaches the other while it is destroyed.
    if (row->m_pWidget)
        row->m_pWidget->SetDataElement(nullptr);
    if (row->m_pElement)
        row->m_pElement->SetDataControl(nullptr);
    // An element whose write caused this refresh is still running: it goes
    // when its call ends.
    CInspectorElementCall::DeleteElement(row->m_pElement);
    // A control without a Qt side has no deleteLater and is deleted at once, even when later is
    // set. Otherwise the QWidget is part of the same object, and its virtual destructor destroys
    // the whole control.
    QWidget* widget = later && row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr;
    if (widget)
        widget->deleteLater();
    else
        delete row->m_pWidget;
    delete row->m_pData;
    delete row;
}

void CInspectorController::RemoveItem(CInspectorDataElement* element)
{
    if (!element)
        return;
    for (auto it = m_ControllerData.begin(); it != m_ControllerData.end(); ++it) {
        sInspectorControllerData* row = *it;
        if (row->m_pElement != element)
            continue;
        // The view is told while the row is still in the list and its widget still exists.
        if (m_pView)
            m_pView->RemoveElement(element);
        // Erasing the row would leave m_InsertAt dangling, so it steps on: with rows A, X, B and
        // insertion before X, removing X makes B the insertion point. The row also leaves
        // m_Inserted, or ConnectInsertedRows would connect a deleted row.
        if (m_bInserting) {
            if (it == m_InsertAt)
                ++m_InsertAt;
            m_Inserted.erase(std::remove(m_Inserted.begin(), m_Inserted.end(), row), m_Inserted.end());
        }
        // Must come before the erase, since it reads the row at this position and searches onward
        // from it.
        ForgetRowPosition(it);
        m_ControllerData.erase(it);
        ++m_RowGeneration;
        ++m_RowsRevision;
        // Delivery finds a row by comparing element addresses. A mark left behind could reach a
        // later element allocated at the same address.
        CDirtyQueue::Instance().ForgetItems(this, element);
        DeleteRow(row);
        return;
    }
}

void CInspectorController::RemoveRowsOfWidgets(const std::vector<const CInspectorDataWidget*>& widgets)
{
    std::vector<sInspectorControllerData*> gone;
    for (const CInspectorDataWidget* widget : widgets) {
        // Every row of the widget (a widget given to several rows has several).
        for (auto it = FindRowPosition(widget); it != m_ControllerData.end() && (*it)->m_pWidget == widget;
             it = FindRowPosition(widget)) {
            auto position = m_ControllerData.erase(it, it); // a mutable iterator to the same row
            sInspectorControllerData* row = *position;
            if (m_bInserting && position == m_InsertAt)
                ++m_InsertAt;
            // Points the index at the widget's next row, if there is one, which is how the loop's
            // next lookup finds it. After the last one the lookup gives the end and the loop
            // stops.
            ForgetRowPosition(position);
            m_ControllerData.erase(position);
            CDirtyQueue::Instance().ForgetItems(this, row->m_pElement);
            gone.push_back(row);
        }
    }
    if (gone.empty())
        return;
    ++m_RowGeneration;
    ++m_RowsRevision;
    // Deletion waits until all the rows have left the list, the index and the queue, so code run
    // by a destructor finds none of them there.
    for (sInspectorControllerData* row : gone)
        DeleteRow(row, true);
}

void CInspectorController::ClearAllData()
{
    // The view forgets its tree first: it still reads the rows' widgets
    // (focus, labels) while doing so.
    if (m_pView)
        m_pView->RemoveAll();
    CDirtyQueue::Instance().ForgetItems(this, nullptr);
    // The rows around m_InsertAt are about to go, so a started insertion is dropped and later rows
    // are appended.
    m_bInserting = false;
    m_Inserted.clear();
    if (m_ControllerData.empty())
        return;
    std::list<sInspectorControllerData*> rows;
    // The rows move to a local list first. A call back into the controller during the deletions
    // then sees it empty, not a list of half-deleted rows.
    rows.swap(m_ControllerData);
    m_RowOfWidget.clear();
    ++m_RowGeneration;
    ++m_RowsRevision;
    for (sInspectorControllerData* row : rows)
        DeleteRow(row);
}

void CInspectorController::ConnectDataElements()
{
    const unsigned generation = m_RowGeneration;
    for (sInspectorControllerData* row : m_ControllerData) {
        if (!ConnectRow(row, generation))
            return; // a connect rebuilt or removed rows: the list is not ours to walk any more
    }
}

bool CInspectorController::ConnectRow(sInspectorControllerData* row, unsigned generation)
{
    CInspectorDataElement* element = row->m_pElement;
    CInspectorDataWidget* widget = row->m_pWidget;
    // Both links are set before Connect, because an element that calls UpdateData from there
    // returns without effect while it has no widget.
    element->SetDataControl(widget);
    if (widget)
        widget->SetDataElement(element);
    element->Connect();
    // Connect may have removed rows, this one included, so widget may dangle and must not be used.
    // If the walk began at generation 4 and a removal made it 5, the walk ends here.
    if (generation != m_RowGeneration)
        return false;
    if (widget)
        widget->InitFromElement();
    return generation == m_RowGeneration;
}

bool CInspectorController::ConnectRows(const std::vector<sInspectorControllerData*>& rows)
{
    const unsigned generation = m_RowGeneration;
    for (sInspectorControllerData* row : rows) {
        if (!ConnectRow(row, generation))
            return false;
    }
    return true;
}

static QWidget* FocusTargetOfRow(const CInspectorController::sInspectorControllerData* row)
{
    if (!row->m_pWidget)
        return nullptr;
    return CInspectorFocus::FocusTarget(row->m_pWidget->GetQWidget());
}

static void GiveFocus(const std::list<CInspectorController::sInspectorControllerData*>& rows,
                      std::list<CInspectorController::sInspectorControllerData*>::const_iterator start, bool next)
{
    if (rows.empty())
        return;
    auto it = start;
    // At most one full round, so the loop ends even when no row accepts focus. The start row is
    // tried last: from the last of three rows, next tries the first, second and third. A start at
    // the end, for an unknown widget, begins with the first row, or with the last when going back.
    for (std::size_t step = 0; step < rows.size(); ++step) {
        if (next) {
            it = (it == rows.end()) ? rows.begin() : std::next(it);
            if (it == rows.end())
                it = rows.begin();
        } else {
            if (it == rows.begin())
                it = rows.end();
            it = std::prev(it);
        }
        if (QWidget* target = FocusTargetOfRow(*it)) {
            // The Tab reasons let Qt controls react as to a real Tab press; a line edit, for
            // instance, selects its text.
            target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void CInspectorController::GiveFocusToNextElement(CInspectorDataWidget* current)
{
    GiveFocus(m_ControllerData, FindRowPosition(current), true);
}

void CInspectorController::GiveFocusToPrevElement(CInspectorDataWidget* current)
{
    GiveFocus(m_ControllerData, FindRowPosition(current), false);
}

// A derived class has to override this, or the caller gets a plain base controller, which builds
// no rows.
CInspectorController* CInspectorController::CreateNewControllerFromSelf()
{
    return new CInspectorController;
}

bool CInspectorController::WantGroupAroundRoot()
{
    return true;
}

void CInspectorController::CallCommand(const char* /*command*/, unsigned long /*argument*/)
{
}

void CInspectorController::SetPreviewMode(bool preview)
{
    m_bPreview = preview;
}

bool CInspectorController::IsPreviewMode()
{
    return m_bPreview;
}

void CInspectorController::HandleDirtyItem(sInspectorControllerData* /*row*/, IDirtyControllerDataInfo* /*record*/)
{
}

void CInspectorController::HandleDirtyController(const std::vector<IDirtyControllerDataInfo*>& /*records*/)
{
}

void CInspectorController::DirtifyController(IDirtyControllerDataInfo* record)
{
    CDirtyQueue::Instance().PostController(this, record);
}

void CInspectorController::DirtifyItem(CInspectorDataElement* element, IDirtyControllerDataInfo* record)
{
    CDirtyQueue::Instance().PostItem(this, element, record);
}

void CInspectorController::DeliverDirtyRecords()
{
    CDirtyQueue::Instance().Deliver();
}

bool CInspectorController::HasPendingDirtyRecords()
{
    return CDirtyQueue::Instance().HasPending();
}

void CInspectorController::SetView(CInspectorView* view)
{
    if (m_pView == view)
        return;
    // A view left behind must not clear our rows when it is destroyed.
    if (m_pView && m_pView->GetController() == this)
        m_pView->SetController(nullptr);
    m_pView = view;
    // A view that already has a controller keeps it, so m_pView can name a view whose controller
    // is another one. That is why the detaching code compares GetController with this first.
    if (m_pView && !m_pView->GetController())
        m_pView->SetController(this);
}

CInspectorController::sInspectorControllerData* CInspectorController::FindRow(const CInspectorDataElement* element) const
{
    if (!element)
        return nullptr;
    for (sInspectorControllerData* row : m_ControllerData) {
        if (row->m_pElement == element)
            return row;
    }
    return nullptr;
}

CInspectorController::sInspectorControllerData* CInspectorController::FindRow(const CInspectorDataWidget* widget) const
{
    const auto position = FindRowPosition(widget);
    return position == m_ControllerData.end() ? nullptr : *position;
}

std::list<CInspectorController::sInspectorControllerData*>::const_iterator
CInspectorController::FindRowPosition(const CInspectorDataWidget* widget) const
{
    const auto found = widget ? m_RowOfWidget.find(widget) : m_RowOfWidget.end();
    return found == m_RowOfWidget.end() ? m_ControllerData.cend() : found->second;
}

void CInspectorController::ForgetRowPosition(std::list<sInspectorControllerData*>::iterator position)
{
    const CInspectorDataWidget* widget = (*position)->m_pWidget;
    const auto found = widget ? m_RowOfWidget.find(widget) : m_RowOfWidget.end();
    // Only the row the index names needs work. With a widget in rows 1 and 4, removing row 4
    // leaves the entry alone, while removing row 1 moves it to row 4.
    if (found == m_RowOfWidget.end() || found->second != position)
        return;
    m_RowOfWidget.erase(found);
    // A widget given to more than one row is found at its next row from now on.
    for (auto later = std::next(position); later != m_ControllerData.end(); ++later) {
        if ((*later)->m_pWidget == widget) {
            m_RowOfWidget.emplace(widget, later);
            return;
        }
    }
}

void CInspectorController::DeliverControllerRecords(const std::vector<IDirtyControllerDataInfo*>& records)
{
    HandleDirtyController(records);
}

void CInspectorController::DeliverItemRecord(CInspectorDataElement* element, IDirtyControllerDataInfo* record)
{
    // Only addresses are compared, so element is not dereferenced before its row is found.
    if (sInspectorControllerData* row = FindRow(element))
        HandleDirtyItem(row, record);
}
