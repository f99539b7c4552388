// Base controller of an inspector view: rows, the dirty queue, preview mode.
#pragma once

#include "torvo_inspector_export.h"

#include <list>
#include <unordered_map>
#include <vector>

class CInspectorDataElement;
class CInspectorDataWidget;
class CInspectorView;

class TORVO_INSPECTOR_EXPORT CInspectorController {
public:
    // Extra data a controller may attach to a row; owned by the row.
    struct TORVO_INSPECTOR_EXPORT IControllerData {
        virtual ~IControllerData();
    };

    // One row: an element and its widget, both owned by the controller once added.
    struct TORVO_INSPECTOR_EXPORT sInspectorControllerData {
        CInspectorDataElement* m_pElement = nullptr;
        CInspectorDataWidget* m_pWidget = nullptr;
        IControllerData* m_pData = nullptr;
    };

    // A queued request. GetType answers the address of one static text per
    // kind; kinds are told apart by that address.
    struct TORVO_INSPECTOR_EXPORT IDirtyControllerDataInfo {
        virtual ~IDirtyControllerDataInfo();
        virtual const char* GetType() const = 0;
    };

    CInspectorController();
    // Deletes the rows, detaches from the view and drops this controller's
    // queued records (they are never delivered).
    virtual ~CInspectorController();

    // Builds the rows; the base clears them, connects and lays out.
    virtual void FillInspectorView();
    // Records a row and sets this controller on the element. Takes ownership
    // of element, widget and data.
    virtual void AddItem(CInspectorDataElement* element, CInspectorDataWidget* widget, IControllerData* data);
    // Forgets (and deletes) the row of element, and removes it from the view.
    virtual void RemoveItem(CInspectorDataElement* element);
    // For every row: element->SetDataControl(widget), widget->SetDataElement(element),
    // element->Connect(), widget->InitFromElement().
    virtual void ConnectDataElements();
    // Rows a view builds late (CInspectorView::BuildDeferredRows): AddItem
    // puts the rows added from here on before the row of widget (at the end
    // when null or not ours), and ConnectInsertedRows connects them as
    // ConnectDataElements connects every row, and ends the insertion.
    void BeginInsertBefore(const CInspectorDataWidget* widget);
    virtual void ConnectInsertedRows();
    // Forgets and deletes the rows of widgets (rows a view put back to be
    // made later), without asking the view: it has let go of them already.
    void RemoveRowsOfWidgets(const std::vector<const CInspectorDataWidget*>& widgets);
    // Keyboard focus to the next (previous) row's widget that accepts focus,
    // wrapping around; from null, the first (last) one.
    virtual void GiveFocusToNextElement(CInspectorDataWidget* current);
    virtual void GiveFocusToPrevElement(CInspectorDataWidget* current);
    // A new controller of the same class, default state; caller owns it.
    virtual CInspectorController* CreateNewControllerFromSelf();
    virtual bool WantGroupAroundRoot();
    virtual void CallCommand(const char* command, unsigned long argument);
    // Preview mode: builders make every row read-only.
    virtual void SetPreviewMode(bool preview);
    virtual bool IsPreviewMode();

protected:
    // A row marked dirty with DirtifyItem; record may be null.
    virtual void HandleDirtyItem(sInspectorControllerData* row, IDirtyControllerDataInfo* record);
    // The records queued with DirtifyController since the last delivery, in
    // posting order; deleted by the framework afterwards.
    virtual void HandleDirtyController(const std::vector<IDirtyControllerDataInfo*>& records);

public:
    // Deletes every row's element, widget and data and empties the view (the
    // view forgets its tree first). Queued dirty marks of the rows are dropped.
    void ClearAllData();
    // Queues record (owned by the framework from now on) for the next delivery.
    void DirtifyController(IDirtyControllerDataInfo* record);
    // Queues a refresh of one row (record may be null; owned by the framework).
    // The row is looked up by element when delivered, and skipped if gone;
    // marking a row again without a record before then is one mark.
    void DirtifyItem(CInspectorDataElement* element, IDirtyControllerDataInfo* record);
    // Delivers everything queued so far, for every controller, at once: per
    // controller its dirty rows, then one HandleDirtyController. Deliveries
    // are otherwise posted to the Qt event loop (one for any number of
    // posts); a record posted during a delivery waits for the next one.
    static void DeliverDirtyRecords();
    static bool HasPendingDirtyRecords();

    // The view this controller fills (not owned). A view without controller
    // gets this one; a view left behind no longer points at us.
    void SetView(CInspectorView* view);
    CInspectorView* GetView() const { return m_pView; }
    const std::list<sInspectorControllerData*>& GetRows() const { return m_ControllerData; }
    sInspectorControllerData* FindRow(const CInspectorDataElement* element) const;
    sInspectorControllerData* FindRow(const CInspectorDataWidget* widget) const;
    // Where the row of widget stands in GetRows(), or its end when no row
    // has widget; found through an index, not by walking the rows.
    std::list<sInspectorControllerData*>::const_iterator FindRowPosition(const CInspectorDataWidget* widget) const;
    // Changes whenever a row is added or removed: an index kept beside the
    // rows compares it to know it must be built again.
    unsigned long long GetRowsRevision() const { return m_RowsRevision; }

    CInspectorController(const CInspectorController&) = delete;
    CInspectorController& operator=(const CInspectorController&) = delete;

protected:
    // Connects rows as ConnectDataElements does; false when a connect
    // rebuilt or removed rows (the rest are not ours to walk any more).
    bool ConnectRows(const std::vector<sInspectorControllerData*>& rows);
    // The rows added since BeginInsertBefore (ConnectInsertedRows takes them).
    std::vector<sInspectorControllerData*> TakeInsertedRows();

    CInspectorView* m_pView = nullptr;
    std::list<sInspectorControllerData*> m_ControllerData;

private:
    friend class CDirtyQueue;
    void DeliverControllerRecords(const std::vector<IDirtyControllerDataInfo*>& records);
    void DeliverItemRecord(CInspectorDataElement* element, IDirtyControllerDataInfo* record);
    // Drops the index entry of the row at position before it leaves the list.
    void ForgetRowPosition(std::list<sInspectorControllerData*>::iterator position);
    // Connects one row; false when that rebuilt or removed rows since generation.
    bool ConnectRow(sInspectorControllerData* row, unsigned generation);
    bool m_bPreview = false;
    // The position of each row widget's first row in m_ControllerData, kept
    // in step by AddItem, RemoveItem and ClearAllData: Tab asks for it on
    // every press, and a walk of many rows takes longer than a key press.
    std::unordered_map<const CInspectorDataWidget*, std::list<sInspectorControllerData*>::iterator> m_RowOfWidget;
    // Bumped whenever rows are removed, so that a walk over the rows notices
    // a rebuild made by one of the calls it makes.
    unsigned m_RowGeneration = 0;
    unsigned long long m_RowsRevision = 0;
    // Between BeginInsertBefore and ConnectInsertedRows.
    bool m_bInserting = false;
    std::list<sInspectorControllerData*>::iterator m_InsertAt;
    std::vector<sInspectorControllerData*> m_Inserted;
};
