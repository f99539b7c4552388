// The value-editor controller: shows one item of the graph in an inspector view.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorcontroller.h"
#include "cinspectorview.h"
#include "torvodatamodel.h"

#include <list>

namespace pkf {
namespace fwk {
class ICommandManager;
}
} // namespace pkf

class ITorvoAccessorUIController;
class ITorvoControllerSink;
class ITorvoPortFilter;

class TORVO_VALUEEDITOR_EXPORT CTorvoController : public CInspectorController {
public:
    CTorvoController();
    // Deletes the editor-context copy, the port filters (in installation
    // order) and the UI controller. View, sink and manager are the host's.
    ~CTorvoController() override;

    // Clears the rows and rebuilds them from the target; reports a change of
    // the content height to the sink.
    void FillInspectorView() override;
    // The framework's connection of every row, then the look of rows whose
    // value a connection drives (CTorvoDrivenLook).
    void ConnectDataElements() override;
    // The same for rows made late (deferred by a builder).
    void ConnectInsertedRows() override;
    // A new default CTorvoController; the caller owns it.
    CInspectorController* CreateNewControllerFromSelf() override;
    // True unless this is a child controller.
    bool WantGroupAroundRoot() override;
    // Forwarded to the UI controller.
    void CallCommand(const char* command, unsigned long argument) override;

protected:
    void HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                         CInspectorController::IDirtyControllerDataInfo* record) override;
    // Any refill record: one refill. Otherwise any relayout record: one relayout.
    void HandleDirtyController(const std::vector<CInspectorController::IDirtyControllerDataInfo*>& records) override;

public:
    // The accessor through which elements write ports (the UI controller's,
    // or a shared empty accessor).
    virtual torvo::datamodel::UnspecifiedAccessor& GetModifier();
    // Asks the installed filters in order; no at the first refusal.
    virtual bool CanDisplayPortTarget(const torvo::datamodel::PortDescriptorAccessor& port);
    // Whether builders may leave rows to be made when they are needed
    // (CInspectorView::AddDeferredRows): a top-level controller's view
    // makes them as they come near what can be seen.
    virtual bool CanDeferRows() const;

    // Replaces target, UI controller, command manager (not owned) and the
    // editor-context copy (context is cloned; the caller keeps it). Does not refill.
    void SetTarget(pkf::fwk::ICommandManager* manager, const torvo::datamodel::UnspecifiedAccessor& target,
                   torvo::ITorvoEditorContext* context);
    // SetTarget(null, empty, null), then FillInspectorView().
    void Clear();
    // Queue one refill / one relayout with the framework.
    void PostRefillInspector();
    void PostLayoutRequest();
    // Takes ownership of filter.
    void InstallPortFilter(ITorvoPortFilter* filter);
    void SetSink(ITorvoControllerSink* sink);
    void SetAsChild(bool child);
    // Adds a row holding a nested inspector on target, driven by controller
    // (or a new default CTorvoController when null), owned by the row.
    void CreateChildInspectorOnTarget(torvo::datamodel::UnspecifiedAccessor target, const char* label,
                                      CInspectorView::sInspectorElement* parent, CTorvoController* controller);

    pkf::fwk::ICommandManager* GetCommandManager() const;
    torvo::ITorvoEditorContext* GetEditorContext() const;
    std::list<CInspectorController::sInspectorControllerData*>& GetControllerData();
    const torvo::datamodel::UnspecifiedAccessor& GetTarget() const;
    ITorvoAccessorUIController* GetUIController() const;

    // A controller owns its UI controller, context copy and filters: never copied.
    CTorvoController(const CTorvoController&) = delete;
    CTorvoController& operator=(const CTorvoController&) = delete;

protected:
    ITorvoControllerSink* GetSink() const { return m_pSink; }

private:
    torvo::datamodel::UnspecifiedAccessor m_target;
    ITorvoAccessorUIController* m_pUIController = nullptr;
    std::list<ITorvoPortFilter*> m_portFilters;
    pkf::fwk::ICommandManager* m_pCommandManager = nullptr;
    torvo::ITorvoEditorContext* m_pEditorContext = nullptr;
    ITorvoControllerSink* m_pSink = nullptr;
    bool m_bChild = false;
    // Inside FillInspectorView: a refill asked for meanwhile is posted.
    bool m_bFilling = false;
};
