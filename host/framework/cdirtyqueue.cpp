// CDirtyQueue: posting, merging and delivering dirty records.
#include "cdirtyqueue.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>

// Collects dirty records and hands them to their controllers later, from the Qt event loop or on a
// direct Deliver() call. Posts go into m_Pending and arm one queued call; Deliver() swaps that
// list into m_Delivering and serves one controller after another through DeliverTo(). Handlers may
// post, remove rows or destroy their controller while they run, so entries are emptied before a
// handler is called and the Forget calls purge both lists. Nothing is locked: all calls must come
// from one thread.
CDirtyQueue& CDirtyQueue::Instance()
{
    // Never destroyed: controllers may outlive static destruction order, and
    // records still queued at exit stay reachable from here.
    static CDirtyQueue* queue = new CDirtyQueue;
    return *queue;
}

void CDirtyQueue::PostController(CInspectorController* controller,
                                 CInspectorController::IDirtyControllerDataInfo* record)
{
    if (!record)
        return;
    // The queue owns the record from the call on, so a refused post must delete it too.
    if (!controller) {
        delete record;
        return;
    }
    sEntry entry;
    entry.m_pController = controller;
    entry.m_pRecord = record;
    m_Pending.push_back(entry);
    Arm();
}

void CDirtyQueue::PostItem(CInspectorController* controller, CInspectorDataElement* element,
                           CInspectorController::IDirtyControllerDataInfo* record)
{
    if (!controller || !element) {
        delete record;
        return;
    }
    // Marking a row dirty twice without a record is one mark.
    if (!record && !m_Marked.insert(std::make_pair(controller, element)).second)
        return;
    // Posts with a record are not merged: two of them for one row give two deliveries.
    sEntry entry;
    entry.m_pController = controller;
    entry.m_pElement = element;
    entry.m_pRecord = record;
    entry.m_bItem = true;
    m_Pending.push_back(entry);
    Arm();
}

bool CDirtyQueue::HasPending() const
{
    return !m_Pending.empty();
}

void CDirtyQueue::Arm()
{
    // Posts made during a delivery arm nothing; Deliver() arms once at its end if any are waiting.
    if (m_bArmed || m_bDelivering)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // without an event loop only DeliverDirtyRecords() delivers
    m_bArmed = true;
    // For example, a post arms with id 1, a direct delivery disarms, and the next post arms with
    // id 2: the queued call carrying 1 is ignored and the one carrying 2 delivers.
    const unsigned armId = ++m_ArmId;
    QMetaObject::invokeMethod(
        app, [armId]() { CDirtyQueue::Instance().OnPosted(armId); }, Qt::QueuedConnection);
}

void CDirtyQueue::OnPosted(unsigned armId)
{
    // A delivery made meanwhile (DeliverDirtyRecords) disarms; a later post
    // arms with a new id, so a stale call does nothing.
    if (!m_bArmed || armId != m_ArmId)
        return;
    Deliver();
}

void CDirtyQueue::Deliver()
{
    if (m_bDelivering)
        return;
    m_bArmed = false;
    if (m_Pending.empty())
        return;
    m_bDelivering = true;
    // After the swap, new posts land in m_Pending, so m_Delivering cannot grow and the indices and
    // references used by DeliverTo() stay valid.
    m_Delivering.swap(m_Pending);
    m_Marked.clear(); // the marks went with the entries: a new post is a new mark
    for (std::size_t i = 0; i < m_Delivering.size(); ++i) {
        if (CInspectorController* controller = m_Delivering[i].m_pController)
            DeliverTo(controller, i);
    }
    m_Delivering.clear();
    m_bDelivering = false;
    if (!m_Pending.empty())
        Arm();
}

// Serves all entries of one controller from index from on. With row A1, row B1, a controller
// record of A and row A2 queued, A gets A1, A2 and then its record; B1 follows when Deliver()
// reaches it.
void CDirtyQueue::DeliverTo(CInspectorController* controller, std::size_t from)
{
    m_pCurrent = controller;
    m_bCurrentGone = false;
    // Rows first: a controller-level refill would make them stale.
    for (std::size_t j = from; j < m_Delivering.size() && !m_bCurrentGone; ++j) {
        sEntry& entry = m_Delivering[j];
        if (entry.m_pController != controller || !entry.m_bItem)
            continue;
        // The entry is emptied before the call, or a handler that removes this very row would make
        // Forget() delete the record still in use.
        entry.m_pController = nullptr;
        CInspectorController::IDirtyControllerDataInfo* record = entry.m_pRecord;
        entry.m_pRecord = nullptr;
        controller->DeliverItemRecord(entry.m_pElement, record);
        delete record;
    }
    if (!m_bCurrentGone) {
        std::vector<CInspectorController::IDirtyControllerDataInfo*> records;
        for (std::size_t j = from; j < m_Delivering.size(); ++j) {
            sEntry& entry = m_Delivering[j];
            if (entry.m_pController != controller || entry.m_bItem)
                continue;
            records.push_back(entry.m_pRecord);
            entry.m_pController = nullptr;
            entry.m_pRecord = nullptr;
        }
        if (!records.empty())
            controller->DeliverControllerRecords(records);
        // Runs even if the handler destroyed the controller: the records were taken out of the
        // entries, so Forget() did not see them.
        for (CInspectorController::IDirtyControllerDataInfo* record : records)
            delete record;
    }
    m_pCurrent = nullptr;
    m_bCurrentGone = false;
}

bool CDirtyQueue::Matches(const sEntry& entry, CInspectorController* controller, bool itemsOnly,
                          const CInspectorDataElement* element)
{
    if (entry.m_pController != controller)
        return false;
    if (!itemsOnly)
        return true;
    return entry.m_bItem && (!element || entry.m_pElement == element);
}

void CDirtyQueue::Forget(CInspectorController* controller, bool itemsOnly, const CInspectorDataElement* element)
{
    // Entries here are blanked rather than erased, because DeliverTo() may be walking this vector
    // by index.
    for (sEntry& entry : m_Delivering) {
        if (Matches(entry, controller, itemsOnly, element)) {
            delete entry.m_pRecord;
            entry.m_pRecord = nullptr;
            entry.m_pController = nullptr;
        }
    }
    auto gone = std::remove_if(m_Pending.begin(), m_Pending.end(), [&](const sEntry& entry) {
        if (!Matches(entry, controller, itemsOnly, element))
            return false;
        // A mark left behind would make PostItem() drop the next mark of this row as a duplicate.
        Unmark(entry);
        delete entry.m_pRecord;
        return true;
    });
    m_Pending.erase(gone, m_Pending.end());
}

void CDirtyQueue::Unmark(const sEntry& entry)
{
    if (entry.m_bItem && !entry.m_pRecord)
        m_Marked.erase(std::make_pair(entry.m_pController, entry.m_pElement));
}

void CDirtyQueue::ForgetController(CInspectorController* controller)
{
    Forget(controller, false, nullptr);
    // Tells the running DeliverTo() not to call into this controller again.
    if (controller == m_pCurrent)
        m_bCurrentGone = true;
}

void CDirtyQueue::ForgetItems(CInspectorController* controller, const CInspectorDataElement* element)
{
    Forget(controller, true, element);
}
