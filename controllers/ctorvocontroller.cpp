// CTorvoController: target, UI controller, fills, dirty-record merging and nested inspectors.
#include "ctorvocontroller.h"

#include "ctorvonestedelement.h"
#include "ctorvoinspectorwidget.h"
#include "ctorvodrivenlook.h"
#include "ctorvorowextension.h"
#include "cqtinspectorview.h"
#include "itorvoaccessoruibuilder.h"
#include "itorvoaccessoruicontroller.h"
#include "itorvocontrollersink.h"
#include "itorvoportfilter.h"
#include "srefillrecord.h"
#include "srelayoutchildren.h"
#include "torvouibuilderregistry.h"

#include <QScopedValueRollback>

// Runs one inspector: it holds the target, fills the view with rows and passes edits and commands
// on to a UI controller. SetTarget picks a builder from the registry and gets the UI controller
// from it, while FillInspectorView looks the builder up again to make the rows, so a new target
// shows only after a fill. Later refills and relayouts are posted as dirty records and merged in
// HandleDirtyController. A nested inspector is another controller of this kind, owned by its row's
// element and reporting to it as its sink.
CTorvoController::CTorvoController() = default;

CTorvoController::~CTorvoController()
{
    // The context copy, the filters and the UI controller are owned and deleted here. The sink and
    // the command manager are borrowed and left alone.
    delete m_pEditorContext;
    m_pEditorContext = nullptr;
    for (ITorvoPortFilter* filter : m_portFilters)
        delete filter;
    m_portFilters.clear();
    delete m_pUIController;
    m_pUIController = nullptr;
}

void CTorvoController::SetTarget(pkf::fwk::ICommandManager* manager,
                                 const torvo::datamodel::UnspecifiedAccessor& target,
                                 torvo::ITorvoEditorContext* context)
{
    // target may live in the UI controller about to go (or be our own
    // member): take a copy before anything is released.
    const torvo::datamodel::UnspecifiedAccessor newTarget(target);

    // Cleared before the lookup, so that a target without a builder, or a builder that returns
    // null, leaves no UI controller behind. CallCommand, HandleDirtyItem and GetModifier all cope
    // with null.
    delete m_pUIController;
    m_pUIController = nullptr;

    m_target = newTarget;
    if (ITorvoAccessorUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorUIBuilder(m_target)) {
        m_pUIController = builder->CreateUIController(m_target);
        // The UI controller is given this controller as well as the target, and m_target is
        // already the new one when it is called.
        if (m_pUIController)
            m_pUIController->InitOnTarget(m_target, this);
    }

    m_pCommandManager = manager;

    // Clone before releasing the old copy: context may be that very copy.
    torvo::ITorvoEditorContext* copy = context ? context->Clone() : nullptr;
    // A null context ends with a null member, so GetEditorContext can return null.
    delete m_pEditorContext;
    m_pEditorContext = copy;
}

void CTorvoController::FillInspectorView()
{
    CInspectorView* view = GetView();
    // Rows being made (by this fill, or late) add to nodes a refill would
    // delete under them: the refill comes once they are made.
    if (m_bFilling || (view && view->IsBuildingDeferredRows())) {
        PostRefillInspector();
        return;
    }
    const QScopedValueRollback<bool> filling(m_bFilling, true);
    ClearAllData();
    // Override marks in the label column and scrubbing, unless the host
    // installed an extension of its own.
    if (auto* qtView = dynamic_cast<CQTInspectorView*>(view)) {
        if (!qtView->GetRowExtension())
            qtView->SetRowExtension(&CTorvoRowExtension::GetDefault());
    }

    if (view && m_target.IsValidContext()) {
        if (ITorvoAccessorUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorUIBuilder(m_target))
            builder->BuildUI(m_target, view, this, nullptr, nullptr);
    }
    if (view)
        view->RemoveEmptyGroups();

    const int heightBefore = view ? view->GetCurrentContentHeight() : 0;
    ConnectDataElements();
    if (view)
        view->RecomputeLayout();
    const int heightAfter = view ? view->GetCurrentContentHeight() : 0;

    if (m_pSink && heightBefore != heightAfter)
        m_pSink->NeededHeightChanged();
}

void CTorvoController::ConnectDataElements()
{
    CInspectorController::ConnectDataElements();
    // Connections change only with a refill, which connects the rows again.
    for (sInspectorControllerData* row : GetRows())
        CTorvoDrivenLook::Apply(row->m_pElement);
}

void CTorvoController::ConnectInsertedRows()
{
    const std::vector<sInspectorControllerData*> rows = TakeInsertedRows();
    if (!ConnectRows(rows))
        return;
    for (sInspectorControllerData* row : rows)
        CTorvoDrivenLook::Apply(row->m_pElement);
}

bool CTorvoController::CanDeferRows() const
{
    return !m_bChild;
}

void CTorvoController::Clear()
{
    // The null arguments also drop the UI controller, the command manager and the editor context;
    // the fill that follows removes the old rows.
    SetTarget(nullptr, torvo::datamodel::UnspecifiedAccessor(), nullptr);
    FillInspectorView();
}

void CTorvoController::PostRefillInspector()
{
    // The fill does not happen inside this call: the record comes back through
    // HandleDirtyController, where several requests in one batch collapse into one.
    DirtifyController(new sRefillInspector);
}

void CTorvoController::PostLayoutRequest()
{
    DirtifyController(new sRelayoutChildren);
}

void CTorvoController::HandleDirtyController(
    const std::vector<CInspectorController::IDirtyControllerDataInfo*>& records)
{
    // Relayouts are only noted during the loop and done once after it. Two relayout records cost
    // one RecomputeLayout; a relayout followed by a refill costs just the fill, because the refill
    // returns early.
    bool relayout = false;
    for (CInspectorController::IDirtyControllerDataInfo* record : records) {
        if (!record)
            continue;
        // Kinds are told apart by the address of their tag, never by its text.
        const char* tag = record->GetType();
        if (tag == sRefillInspector::s_Tag) {
            // A refill lays everything out anew: later records are redundant.
            FillInspectorView();
            return;
        }
        if (tag == sRelayoutChildren::s_Tag)
            relayout = true;
    }
    if (relayout && GetView())
        GetView()->RecomputeLayout();
}

void CTorvoController::HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                                       CInspectorController::IDirtyControllerDataInfo* record)
{
    // Without a UI controller the record is ignored.
    if (m_pUIController)
        m_pUIController->HandleDirtyItem(row, record);
}

void CTorvoController::CallCommand(const char* command, unsigned long argument)
{
    if (m_pUIController)
        m_pUIController->CallCommand(command, argument);
}

torvo::datamodel::UnspecifiedAccessor& CTorvoController::GetModifier()
{
    // One empty accessor is shared by all controllers that have no UI controller, so that a
    // reference can still be returned. Anything written to it would be seen by the others.
    static torvo::datamodel::UnspecifiedAccessor g_emptyAccessor;
    if (m_pUIController)
        return m_pUIController->GetModifier();
    return g_emptyAccessor;
}

bool CTorvoController::CanDisplayPortTarget(const torvo::datamodel::PortDescriptorAccessor& port)
{
    // Filters are asked in the order of installation and the first refusal decides; with none
    // installed every port passes. The port and set/get builders call this before they make a row.
    for (ITorvoPortFilter* filter : m_portFilters) {
        if (!filter->AcceptPort(port))
            return false;
    }
    return true;
}

void CTorvoController::InstallPortFilter(ITorvoPortFilter* filter)
{
    // The controller takes ownership and deletes the filter in its destructor, so a filter must be
    // installed once and in one controller only. A fill already done is not repeated; the filter
    // counts from the next one.
    if (filter)
        m_portFilters.push_back(filter);
}

void CTorvoController::SetSink(ITorvoControllerSink* sink)
{
    m_pSink = sink;
}

void CTorvoController::SetAsChild(bool child)
{
    m_bChild = child;
}

bool CTorvoController::WantGroupAroundRoot()
{
    // A nested inspector already has a labelled row in its parent, so it goes without a group of
    // its own.
    return !m_bChild;
}

CInspectorController* CTorvoController::CreateNewControllerFromSelf()
{
    return new CTorvoController;
}

void CTorvoController::CreateChildInspectorOnTarget(torvo::datamodel::UnspecifiedAccessor target, const char* label,
                                                    CInspectorView::sInspectorElement* parent,
                                                    CTorvoController* controller)
{
    CTorvoInspectorWidget* widget = new CTorvoInspectorWidget;
    CTorvoInspectorElement* element = new CTorvoInspectorElement;

    CTorvoController* child = controller;
    if (!child) {
        // Going through the virtual-style factory call lets the child match the class of this
        // controller; a controller passed in by the caller is used as it is.
        CInspectorController* made = CreateNewControllerFromSelf();
        child = dynamic_cast<CTorvoController*>(made);
        if (!child) {
            // A subclass made a controller of another class: a nested
            // inspector needs a CTorvoController.
            delete made;
            child = new CTorvoController;
        }
    }

    // The element owns the child from here on.
    element->SetInternalController(child);
    // Child flag, sink and view are all set before SetTarget, so the UI controller created there
    // meets a controller that is fully connected.
    child->SetAsChild(true);
    child->SetSink(element);

    CQTInspectorView* nestedView = widget->GetInternalView();
    child->SetView(nestedView);
    // View and controller must know each other: the line above gives the child its view, this one
    // gives the view its controller.
    if (nestedView)
        nestedView->SetController(child);

    // The child makes its own copy of the editor context.
    child->SetTarget(m_pCommandManager, target, m_pEditorContext);

    // The row is registered even when there is no view; then it is just not displayed.
    AddItem(element, widget, nullptr);
    if (CInspectorView* view = GetView())
        view->AddElement(element, widget, label, nullptr, parent);
}

pkf::fwk::ICommandManager* CTorvoController::GetCommandManager() const
{
    return m_pCommandManager;
}

torvo::ITorvoEditorContext* CTorvoController::GetEditorContext() const
{
    // The private clone made by SetTarget, not the object the caller passed in. It is deleted at
    // the next SetTarget, so the pointer should not be kept beyond that.
    return m_pEditorContext;
}

std::list<CInspectorController::sInspectorControllerData*>& CTorvoController::GetControllerData()
{
    return m_ControllerData;
}

const torvo::datamodel::UnspecifiedAccessor& CTorvoController::GetTarget() const
{
    return m_target;
}

ITorvoAccessorUIController* CTorvoController::GetUIController() const
{
    // Null when the target has no builder. The controller keeps ownership, and the next SetTarget
    // deletes the object.
    return m_pUIController;
}
