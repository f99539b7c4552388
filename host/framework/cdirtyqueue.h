// The framework's queue of dirty records, delivered to controllers from the Qt event loop.
#pragma once

#include "cinspectorcontroller.h"

#include <set>
#include <utility>
#include <vector>

// One queue for the whole process (GUI thread only). Records belong to the
// queue from the moment they are posted until they are deleted after their
// delivery, or when their controller (or row) goes away first.
class CDirtyQueue {
public:
    static CDirtyQueue& Instance();

    // Queues a controller-level record (null is ignored).
    void PostController(CInspectorController* controller, CInspectorController::IDirtyControllerDataInfo* record);
    // Queues a dirty row; record may be null.
    void PostItem(CInspectorController* controller, CInspectorDataElement* element,
                  CInspectorController::IDirtyControllerDataInfo* record);

    // Hands every record queued so far to its controller: per controller, the
    // rows in posting order, then one HandleDirtyController with the
    // controller-level records in posting order. Records posted meanwhile go
    // to the next delivery. A call made during a delivery does nothing.
    void Deliver();
    bool HasPending() const;

    // Deletes every record of controller that has not been handed over yet.
    void ForgetController(CInspectorController* controller);
    // Deletes the not yet delivered row records of controller for element
    // (every row of controller when element is null).
    void ForgetItems(CInspectorController* controller, const CInspectorDataElement* element);

    CDirtyQueue(const CDirtyQueue&) = delete;
    CDirtyQueue& operator=(const CDirtyQueue&) = delete;

private:
    struct sEntry {
        CInspectorController* m_pController = nullptr; // null once taken or forgotten
        CInspectorDataElement* m_pElement = nullptr;
        CInspectorController::IDirtyControllerDataInfo* m_pRecord = nullptr;
        bool m_bItem = false;
    };

    CDirtyQueue() = default;
    ~CDirtyQueue() = default;
    void Arm();
    void OnPosted(unsigned armId);
    void DeliverTo(CInspectorController* controller, std::size_t from);
    static bool Matches(const sEntry& entry, CInspectorController* controller, bool itemsOnly,
                        const CInspectorDataElement* element);
    void Forget(CInspectorController* controller, bool itemsOnly, const CInspectorDataElement* element);

    // Removes entry's mark from m_Marked (if it is a mark).
    void Unmark(const sEntry& entry);

    std::vector<sEntry> m_Pending;
    // The (controller, row) pairs of the record-less row entries in
    // m_Pending: a second mark of the same row is found without a search.
    std::set<std::pair<const CInspectorController*, const CInspectorDataElement*>> m_Marked;
    std::vector<sEntry> m_Delivering;
    bool m_bArmed = false;
    unsigned m_ArmId = 0;
    bool m_bDelivering = false;
    CInspectorController* m_pCurrent = nullptr;
    bool m_bCurrentGone = false;
};
