// CEditModelRun: the user's steps on a real inspector, the same changes on a reference graph, and the checks.
#include "editmodelrun.h"

#include "applicationcomplexcommandmaker.h"
#include "cenumdataelement.h"
#include "cgenericdataelement.h"
#include "cgenericenumelement.h"
#include "cgraphfile.h"
#include "citemlibrarybaseelement.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"
#include "ctorvobaseelement.h"
#include "ctorvoboolelement.h"
#include "ctorvoboolwidget.h"
#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarraywidget.h"
#include "ctorvoinspectorwidget.h"
#include "ctorvoenumelement.h"
#include "ctorvovalueentry.h"
#include "dbobjectid.h"
#include "dictionaryelement.h"
#include "modeltext.h"
#include "rowactions.h"
#include "rowexpectation.h"
#include "uidelement.h"
#include "uidgenericelement.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>
#include <memory>

using namespace torvo::datamodel;

namespace {

// Type ids that AddPort may give a new port. The constructor copies them into m_addableTypes ahead
// of the types found in the libraries. AddPort picks by index, so a change of order or length
// changes which type a given step number adds.
const char* const kBuiltinPortTypes[] = {
    "DEA427F9-9A87-461F-957F-D59BF41DA64F", // bool
    "0F21C510-DC9E-4801-AF2E-1D58B6D271AF", // int32
    "4C491A60-2307-4124-A139-FD2A5C363891", // float
    "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7", // text
    "A25A2D00-E093-4A0F-897C-2AF5969020DA", // vector3
    "F78D7AE7-0844-40C2-9321-FA61296A298E", // byteArray
};

// Gives the item in the graph an element stands for. An element not derived from
// CItemLibraryBaseElement, or a null one, gives a default accessor.
UnspecifiedAccessor TargetOf(CInspectorDataElement* element)
{
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    return bound ? bound->GetTarget() : UnspecifiedAccessor();
}

// Rows of locked ports have a disabled widget, which takes no input; preview
// mode makes elements read-only.
bool TakesNoInput(CInspectorDataElement* element, CInspectorDataWidget* widget)
{
    // isEnabled() is also false when a parent widget is disabled, so a row inside a disabled
    // container counts as taking no input. A widget without a control is judged by the element
    // alone.
    QWidget* control = widget->GetQWidget();
    return element->IsReadOnly() || (control && !control->isEnabled());
}

int CurrentValueType(CInspectorDataElement* element)
{
    // The target may be a port or a plain data value. The port is tried first, and the data
    // accessor is used when the port accessor is not valid.
    const UnspecifiedAccessor target = TargetOf(element);
    const PortDescriptorAccessor port(target);
    if (port.IsValid())
        return port.GetValue().GetType();
    return DataAccessor(target).GetValue().GetType();
}

// Lists a value and everything below it, parents before children, each with its index path from
// the root. The root comes first with an empty path, its first member has {0}, and that member's
// second member has {0, 1}. PathOfRow relies on the root being the front entry.
void CollectMembers(const DataAccessor& value, std::vector<int>& indices,
                    std::vector<std::pair<DataAccessor, std::vector<int>>>& out)
{
    out.emplace_back(value, indices);
    for (int i = 0; i < value.GetNbMembers(); ++i) {
        // One vector serves as the path through the whole recursion, and out takes a copy of it.
        // The pop after the call must match this push, or the later siblings would get paths that
        // are too long.
        indices.push_back(i);
        CollectMembers(value.GetMemberAt(i), indices, out);
        indices.pop_back();
    }
}

// Gathers the rows that have both an element and a widget, in view order. Groups and rows not made
// yet add nothing themselves, but their children are still visited. It follows m_Children only, so
// rows of an inspector nested in a widget are not listed, whereas DumpView enters those too.
void CollectRows(const std::vector<CInspectorView::sInspectorElement*>& items,
                 std::vector<std::pair<std::string, CInspectorView::sInspectorHolder*>>& out)
{
    for (CInspectorView::sInspectorElement* item : items) {
        if (auto* holder = dynamic_cast<CInspectorView::sInspectorHolder*>(item)) {
            if (holder->m_pElement && holder->m_pWidget)
                out.emplace_back(CQTInspectorView::GetLabelPath(holder), holder);
        }
        CollectRows(item->m_Children, out);
    }
}

// One row of a view as a fresh fill must make it: its place and kinds, and
// apart from that what it shows, so that a row still showing a refused entry
// can be told from a row that differs.
struct sRowDump {
    std::string place;
    std::string shows;
    const CInspectorDataElement* element = nullptr;
};

// Writes a view out as flat rows, depth first, so that two views can be compared entry by entry.
// The selection gives the mixed and overridden counts of rows shared by several items, and is null
// for nested views, which then leave those counts out.
void DumpView(const std::vector<CInspectorView::sInspectorElement*>& items, const CTorvoSelectionController* selection,
              const std::string& prefix, std::vector<sRowDump>& out)
{
    for (CInspectorView::sInspectorElement* item : items) {
        // Rows not made yet: the comparison takes the rows made around them.
        if (item->m_Kind == CInspectorView::eDeferred)
            continue;
        sRowDump row;
        row.place = prefix + CQTInspectorView::GetLabelPath(item);
        auto* holder = dynamic_cast<CInspectorView::sInspectorHolder*>(item);
        if (holder && holder->m_pElement && holder->m_pWidget) {
            CInspectorDataElement* element = holder->m_pElement;
            CInspectorDataWidget* widget = holder->m_pWidget;
            QWidget* control = widget->GetQWidget();
            row.element = element;
            row.place += std::string(" [") + element->GetType() + " " + widget->GetType() + "]";
            // WA_ForceDisabled tells whether the control itself was disabled. Unlike isEnabled(),
            // it does not change with the state of the parents, so two views in different
            // surroundings give the same text.
            row.place += control && control->testAttribute(Qt::WA_ForceDisabled) ? " disabled" : " enabled";
            row.place += element->IsReadOnly() ? " read-only" : "";
            const sRowState state = ElementRowState(element);
            row.shows = "\"" + state.text + "\" shown \"" + WidgetRowText(widget) + "\"";
            // A negative override state means the row has no mark to compare, so nothing is
            // written for it. Zero and above are written as unmarked or marked.
            if (state.override >= 0)
                row.shows += state.override ? " marked" : " unmarked";
            if (const sSelectionRowState* shared = selection ? selection->GetRowState(element) : nullptr)
                row.shows += (shared->m_bMixed ? " mixed, overridden on " : " overridden on ")
                             + std::to_string(shared->m_iOverrides);
            out.push_back(row);
            if (auto* nested = dynamic_cast<CTorvoInspectorWidget*>(widget)) {
                // Rows of a nested inspector carry the whole place of their outer row as prefix,
                // kinds and enabled state included. Equal labels under different outer rows
                // therefore stay apart, and a difference in the outer row shows in its inner rows
                // as well.
                if (CQTInspectorView* inner = nested->GetInternalView())
                    DumpView(inner->GetTopLevel(), nullptr, row.place + " > ", out);
            }
        } else {
            row.place += " [group]";
            out.push_back(row);
        }
        DumpView(item->m_Children, selection, prefix, out);
    }
}

// With rows not made yet, the rows made must be among those of a fresh fill
// with every row made, in its order, each showing what it shows there (a row
// keeping a refused entry apart). Empty when they are, else why not.
std::string MadeRowsAmong(const std::vector<sRowDump>& live, const std::vector<sRowDump>& fresh,
                          const std::map<const CInspectorDataElement*, std::string>& refused)
{
    // This index into the fresh rows moves forward only, which is what enforces the order. Live
    // rows A, C pass against fresh rows A, B, C, while C, A fail because no A is left after C.
    std::size_t at = 0;
    for (std::size_t index = 0; index < live.size(); ++index) {
        const sRowDump& row = live[index];
        while (at < fresh.size() && fresh[at].place != row.place)
            ++at;
        if (at == fresh.size())
            return "made row " + std::to_string(index + 1)
                   + " is not among the rows of a fresh fill, in their order:\n  live:  " + row.place + " " + row.shows;
        if (row.shows != fresh[at].shows && !refused.count(row.element))
            return "made row " + std::to_string(index + 1) + " differs from a fresh fill:\n  live:  " + row.place + " "
                   + row.shows + "\n  fresh: " + fresh[at].place + " " + fresh[at].shows;
        // Stepping past the matched row keeps two live rows from matching the same fresh one.
        ++at;
    }
    return std::string();
}

// Where two saved graphs first differ, with some text around it.
std::string DescribeDifference(const std::string& actual, const std::string& expected)
{
    // Ends at the first differing character, or at the length of the shorter text when one is the
    // start of the other.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Keeps up to 120 characters of text before the difference: one at 300 prints from 180, one at
    // 50 prints from 0. The start never exceeds either length, so substr does not throw even when
    // one text ends early.
    const std::size_t from = at > 120 ? at - 120 : 0;
    return "\n  inspector: ..." + actual.substr(from, 200) + "\n  expected:  ..." + expected.substr(from, 200);
}

// The first child port, or a default accessor when there is none. ReferenceUidWrite chains two of
// these calls to go down two levels.
PortDescriptorAccessor FirstChild(const PortDescriptorAccessor& port)
{
    PortDescriptorIterator it = port.GetChildPorts();
    return it.IsDone() ? PortDescriptorAccessor() : it.Get();
}

// Maps any step number onto an existing item by remainder: 7 with three items gives item 1. The
// list must not be empty, as the remainder would then divide by zero, so callers test for that
// first. The result refers into the list, which must outlive it.
template <class T>
const T& Pick(const std::vector<T>& items, std::uint32_t which)
{
    return items[which % items.size()];
}

} // namespace

// Loads the same text twice. m_graph is the one the inspector shows and edits, and m_reference
// gets the expected changes directly. Since both start equal, Check can demand equal bytes after
// every step.
CEditModelRun::CEditModelRun(const std::string& json, bool inScrollArea)
{
    m_graph = CGraphFile::FromJson(json, "sample.json", &m_loadError);
    std::string error;
    m_reference = CGraphFile::FromJson(json, "sample.json", &error);
    // Both graphs are needed, so one failure ends the set-up with m_loadError filled. The message
    // of the first load wins, then that of the second, then a fixed text. The view is left
    // unconnected and m_history empty.
    if (!m_graph || !m_reference) {
        if (m_loadError.empty())
            m_loadError = error.empty() ? "the graph did not load" : error;
        return;
    }
    m_controller.SetView(&m_view);
    m_view.SetController(&m_controller);
    if (inScrollArea) {
        m_area = std::make_unique<QScrollArea>();
        m_area->setWidgetResizable(true);
        // setWidget makes the area the owner of m_view, which the destructor has to take back.
        m_area->setWidget(&m_view);
        m_area->resize(480, 360);
        m_area->show();
        m_area->activateWindow();
        // Key steps need an active window to have a focus widget. The result is dropped because
        // PressKey tests for activation again and retries there.
        static_cast<void>(QTest::qWaitForWindowActive(m_area.get()));
    } else {
        m_view.resize(520, 1400);
        m_view.show();
    }
    // m_history[i] holds the saved text of the graph at undo index i. This entry is index 0,
    // before any command, and Check keeps the rule from here on.
    m_history.push_back(CGraphFile::ToJson(*m_graph));

    m_addableTypes.assign(std::begin(kBuiltinPortTypes), std::end(kBuiltinPortTypes));
    for (const ItemLibraryAccessor& library : m_graph->GetLibraries()) {
        // Takes at most one type per library: the first item whose content type is 1. The break
        // leaves only the item loop, so the next library is still searched.
        for (ItemIterator it = library.GetTOC().GetItems(TorvoType::gType); !it.IsDone(); it.Next()) {
            const TypeAccessor type(it.Get().GetContent());
            if (type.GetContentType() == 1) {
                m_addableTypes.push_back(type.GetTypeAsString(false));
                break;
            }
        }
    }
    const std::vector<NodeAccessor> nodes = AllNodes();
    if (!nodes.empty())
        Show(sGraphPath::OfNode(nodes.front()));
    SettleEvents();
}

CEditModelRun::~CEditModelRun()
{
    // The area deletes the widget it owns when it is destroyed, and m_view belongs to this run.
    // Taking it out first keeps it from being deleted twice.
    if (m_area)
        m_area->takeWidget();
}

// Performs one step and checks it. The order matters: the stack position is read first, then the
// step changes both graphs, then the selection is brought up to date, then everything is compared.
// After a failure, further calls return false and do nothing, so the state that failed stays as it
// was.
bool CEditModelRun::Run(const sModelStep& step)
{
    if (!m_failure.empty())
        return false;
    // Check compares these with the position after the step to tell a step that made a command
    // from one that made none.
    const int indexBefore = m_stack.index();
    const int countBefore = m_stack.count();
    m_action = step.Describe();
    // The user's edits go to one item: a selection of several turns to its lead.
    const bool edit = step.kind == sModelStep::eTypeValue || step.kind == sModelStep::eToggle
                      || step.kind == sModelStep::ePickChoice || step.kind == sModelStep::eResizeArray
                      || step.kind == sModelStep::eRemoveOverride;
    // The reference side of an edit writes to a single path, so the inspector must show a single
    // item as well. The view is settled after the change, because the step looks up its rows in
    // the view at once.
    if (edit && m_selection.size() > 1) {
        Count("selection narrowed to its lead for an edit");
        Show(m_target);
        SettleEvents();
    }
    switch (step.kind) {
    case sModelStep::eSelectNode: SelectNode(step); break;
    case sModelStep::eSelectPort: SelectPort(step); break;
    case sModelStep::eSelectValue: SelectValue(step); break;
    case sModelStep::eTypeValue: TypeValue(step); break;
    case sModelStep::eToggle: Toggle(step); break;
    case sModelStep::ePickChoice: PickChoice(step); break;
    case sModelStep::eResizeArray: ResizeArray(step); break;
    case sModelStep::eRemoveOverride: RemoveOverride(step); break;
    case sModelStep::eUndo: UndoOrRedo(true); break;
    case sModelStep::eRedo: UndoOrRedo(false); break;
    case sModelStep::eAddPort: AddPort(step); break;
    case sModelStep::eRemovePort: RemovePort(step); break;
    case sModelStep::eAddNode: AddNode(step); break;
    case sModelStep::eRemoveNode: RemoveNode(step); break;
    case sModelStep::eSetPortState: SetPortState(step); break;
    case sModelStep::eSelectSeveral: SelectSeveral(step); break;
    case sModelStep::eScroll: Scroll(step); break;
    case sModelStep::eWheel: Wheel(step); break;
    case sModelStep::eKey: PressKey(step); break;
    case sModelStep::eWriteElsewhere: WriteElsewhere(step); break;
    case sModelStep::eRefill: Refill(); break;
    case sModelStep::eBuildAll: BuildAll(); break;
    // This value is no step. It changes nothing, but the checks below still run.
    case sModelStep::eKindCount: break;
    }
    // Whatever the step queued is handled before FollowSelection reads the controller. The second
    // round is needed because FollowSelection may fill the view again, and Check compares the rows
    // as they then stand.
    SettleEvents();
    FollowSelection();
    SettleEvents();
    return Check(step, indexBefore, countBefore);
}

// ---- Rows -----------------------------------------------------------------

std::vector<CEditModelRun::sRow> CEditModelRun::ListRows() const
{
    // The list is made anew for each caller and holds borrowed pointers into the view. A write or
    // a refill can destroy the rows behind them, so a list must not be kept across an edit.
    std::vector<std::pair<std::string, CInspectorView::sInspectorHolder*>> holders;
    CollectRows(m_view.GetTopLevel(), holders);
    std::vector<sRow> rows;
    for (const auto& entry : holders)
        rows.push_back({entry.first, entry.second->m_pElement, entry.second->m_pWidget});
    return rows;
}

// Rows come in view order whatever the order of the kinds. KindOf gives one kind per widget, so a
// row appears once as long as the caller names no kind twice.
std::vector<CEditModelRun::sRow> CEditModelRun::RowsOfKinds(std::initializer_list<eRowKind> kinds) const
{
    std::vector<sRow> rows;
    for (const sRow& row : ListRows()) {
        for (eRowKind kind : kinds) {
            if (KindOf(row.widget) == kind)
                rows.push_back(row);
        }
    }
    return rows;
}

// Sorts a widget by the input it takes. CTorvoDynArrayWidget has to be tested before
// CQTSimpleDataWidget: ResizeArray also uses size rows through the latter type, so in the other
// order they would count as plain fields and TypeValue would type values into them.
CEditModelRun::eRowKind CEditModelRun::KindOf(CInspectorDataWidget* widget)
{
    if (dynamic_cast<CTorvoDynArrayWidget*>(widget))
        return eArraySizeRow;
    if (dynamic_cast<CQTSimpleDataWidget*>(widget))
        return eFieldRow;
    if (dynamic_cast<CQTSimpleTextWidget*>(widget))
        return eTextRow;
    if (dynamic_cast<CQTSimpleBoolWidget*>(widget))
        return eCheckRow;
    if (dynamic_cast<CQTEnumDataWidget*>(widget))
        return eChoiceRow;
    return eOtherRow;
}

// Turns a row into a path that can be looked up in either graph, as an accessor of m_graph is of
// no use in m_reference. Callers take the path before they edit, since the edit may destroy the
// row's element.
sGraphPath CEditModelRun::PathOfRow(const sRow& row) const
{
    const UnspecifiedAccessor target = TargetOf(row.element);
    const PortDescriptorAccessor port(target);
    if (port.IsValid())
        return sGraphPath::OfPort(port);
    const DataAccessor data(target);
    // A data value is found by comparing accessors with the members collected by Show. The path is
    // then the root value plus the member's index path. With no match, the path returned has no
    // kind.
    for (const auto& member : m_valueMembers) {
        if (member.first == data)
            return sGraphPath::OfValue(m_valueMembers.front().first, member.second);
    }
    return sGraphPath();
}

// ---- Selecting ------------------------------------------------------------

std::vector<NodeAccessor> CEditModelRun::AllNodes() const
{
    // Nodes come compound by compound in graph order. Steps pick by index, and the scroll area
    // relies on the front node being the big one.
    std::vector<NodeAccessor> nodes;
    for (const CompoundAccessor& compound : m_graph->GetCompounds()) {
        for (NodeIterator it = compound.GetNodes(); !it.IsDone(); it.Next())
            nodes.push_back(it.Get());
    }
    return nodes;
}

// Lists the ports directly on the nodes, a node's regular ports before its alternate ones.
// SelectPort, SelectSeveral and RemovePort draw from this list, while child ports come only
// through AllPorts.
std::vector<PortDescriptorAccessor> CEditModelRun::AllTopLevelPorts() const
{
    std::vector<PortDescriptorAccessor> ports;
    for (const NodeAccessor& node : AllNodes()) {
        for (PortDescriptorIterator it = node.GetPorts(); !it.IsDone(); it.Next())
            ports.push_back(it.Get());
        for (PortDescriptorIterator it = node.GetAlternatePorts(); !it.IsDone(); it.Next())
            ports.push_back(it.Get());
    }
    return ports;
}

std::vector<PortDescriptorAccessor> CEditModelRun::AllPorts() const
{
    // The list grows while it is walked, so ports of any depth are reached level by level: A, B,
    // then the children of A, then those of B, then their own children. An index is used because
    // push_back may move the elements and would break an iterator.
    std::vector<PortDescriptorAccessor> ports = AllTopLevelPorts();
    for (std::size_t index = 0; index < ports.size(); ++index) {
        for (PortDescriptorIterator it = ports[index].GetChildPorts(); !it.IsDone(); it.Next())
            ports.push_back(it.Get());
    }
    return ports;
}

// Makes one item the whole selection and fills the inspector with it. It overwrites m_action, so a
// caller whose own action must appear in a failure message has to set or restore it afterwards.
void CEditModelRun::Show(const sGraphPath& target)
{
    m_target = target;
    m_selection.assign(1, target);
    m_valueMembers.clear();
    const UnspecifiedAccessor item = target.Find(*m_graph);
    // Only a plain data value needs this list, since PathOfRow can derive a port's path from the
    // port itself. It is cleared above so that members of the value shown before are never
    // matched.
    if (target.kind == sGraphPath::eValue) {
        std::vector<int> indices;
        CollectMembers(DataAccessor(item), indices, m_valueMembers);
    }
    m_action = "show " + target.Describe(*m_graph);
    m_controller.SetSelection(&m_manager, {item}, nullptr);
    m_controller.FillInspectorView();
}

// Shows several items at once, with the first as the lead that Run falls back to for edits. The
// list must not be empty. The member list stays empty, as the selections passed here hold nodes or
// ports and no data values.
void CEditModelRun::ShowSeveral(const std::vector<sGraphPath>& targets)
{
    m_target = targets.front();
    m_selection = targets;
    m_valueMembers.clear();
    std::vector<UnspecifiedAccessor> items;
    m_action = "show together";
    for (const sGraphPath& target : targets) {
        items.push_back(target.Find(*m_graph));
        m_action += " " + target.Describe(*m_graph);
    }
    m_controller.SetSelection(&m_manager, items, nullptr);
    m_controller.FillInspectorView();
}

// Brings m_target and m_selection in line with what the step left of the items, so that
// CheckFreshFill fills its own view with the same ones.
void CEditModelRun::FollowSelection()
{
    // Show replaces m_action, and a later failure must still name the user's step, so the text is
    // put back at the end.
    const std::string action = m_action;
    if (m_controller.IsMultiple()) {
        std::vector<sGraphPath> kept;
        for (std::size_t index = 0; index < m_controller.GetItemCount(); ++index) {
            const UnspecifiedAccessor& item = m_controller.GetItem(index);
            const PortDescriptorAccessor port(item);
            // The paths are made again from the items the controller still holds, so items that
            // were removed drop out. Below two items the run goes back to a single item, or to an
            // empty path when none is left.
            kept.push_back(port.IsValid() ? sGraphPath::OfPort(port) : sGraphPath::OfNode(NodeAccessor(item)));
        }
        if (kept.size() >= 2) {
            m_selection = kept;
            m_target = kept.front();
        } else {
            Count("selection left with one item or none");
            Show(kept.empty() ? sGraphPath() : kept.front());
        }
    } else if (m_target.kind != sGraphPath::eNone && !m_controller.GetTarget().IsValidContext()
               && m_target.Find(*m_graph).IsValid()) {
        // The controller's accessor has lost its item although the path finds one again, as when a
        // removal is undone. The old accessor does not recover by itself, so the item is selected
        // anew.
        Count("shown again after an undone removal");
        Show(m_target);
    }
    m_action = action;
}

// No row of the kind a step needs: the user turns to another node that has
// ports instead.
void CEditModelRun::NoRowFor(const sModelStep& step)
{
    // The step makes no edit here and neither graph changes. Check then expects the undo stack and
    // the saved text to be as they were.
    Count("no row, other node shown");
    // In the scroll area the big node (the first) is what the run is about.
    if (m_area && !AllNodes().empty()) {
        Show(sGraphPath::OfNode(AllNodes().front()));
        return;
    }
    std::vector<NodeAccessor> nodes;
    for (const NodeAccessor& node : AllNodes()) {
        // Nodes without ports are passed over, since they would offer the next editing step no
        // port rows either.
        if (!node.GetPorts().IsDone())
            nodes.push_back(node);
    }
    if (!nodes.empty())
        Show(sGraphPath::OfNode(Pick(nodes, step.which)));
}

void CEditModelRun::SelectNode(const sModelStep& step)
{
    const std::vector<NodeAccessor> nodes = AllNodes();
    if (!nodes.empty())
        Show(sGraphPath::OfNode(Pick(nodes, step.which)));
}

void CEditModelRun::SelectPort(const sModelStep& step)
{
    const std::vector<PortDescriptorAccessor> ports = AllTopLevelPorts();
    if (!ports.empty())
        Show(sGraphPath::OfPort(Pick(ports, step.which)));
}

void CEditModelRun::SelectValue(const sModelStep& step)
{
    const std::vector<DataAccessor> values = m_graph->GetValues();
    if (!values.empty())
        Show(sGraphPath::OfValue(Pick(values, step.which), {}));
}

// Two or three nodes, or two or three top-level ports of one type (nodes
// when no other port has the type of the one picked).
void CEditModelRun::SelectSeveral(const sModelStep& step)
{
    // The parts of step.what are independent: the remainder by 2 gives two or three items, and bit
    // 8 chooses ports. So 257 asks for three ports, 256 for two ports and 1 for three nodes.
    const std::size_t wanted = 2 + step.what % 2;
    std::vector<sGraphPath> targets;
    if ((step.what >> 8) & 1u) {
        const std::vector<PortDescriptorAccessor> ports = AllTopLevelPorts();
        if (!ports.empty()) {
            const PortDescriptorAccessor& first = Pick(ports, step.which);
            const std::string type = first.GetType().GetTypeAsString(false);
            targets.push_back(sGraphPath::OfPort(first));
            // Goes once round the list from the picked port. Starting at 1 and stopping before the
            // full length keeps the picked port from being added twice.
            for (std::size_t i = 1; i < ports.size() && targets.size() < wanted; ++i) {
                const PortDescriptorAccessor& other = ports[(step.which + i) % ports.size()];
                // Direction or type may not differ within the group, so the kind and the type text
                // of each further port must equal those of the first.
                if (other.GetKind() == first.GetKind() && other.GetType().GetTypeAsString(false) == type)
                    targets.push_back(sGraphPath::OfPort(other));
            }
        }
    }
    if (targets.size() < 2) {
        targets.clear();
        const std::vector<NodeAccessor> nodes = AllNodes();
        // A stride of 3 spreads the picks: with 7 nodes, a pick of 5 and three wanted, the indices
        // are 5, 1 and 4. In a small graph the stride can come back to the same node.
        for (std::size_t i = 0; i < nodes.size() && targets.size() < wanted; ++i)
            targets.push_back(sGraphPath::OfNode(nodes[(step.which + i * 3) % nodes.size()]));
        // Sorting brings repeated nodes next to each other, which std::unique needs to drop them.
        // It also makes the lowest item id and node the lead, whichever node was picked first.
        std::sort(targets.begin(), targets.end(), [](const sGraphPath& a, const sGraphPath& b) {
            return std::tie(a.itemId, a.node) < std::tie(b.itemId, b.node);
        });
        targets.erase(std::unique(targets.begin(), targets.end(),
                                  [](const sGraphPath& a, const sGraphPath& b) {
                                      return a.itemId == b.itemId && a.node == b.node;
                                  }),
                      targets.end());
    }
    // Reached when the graph has too few nodes or the stride met one node only. The step then
    // becomes a plain selection of one node.
    if (targets.size() < 2) {
        SelectNode(step);
        return;
    }
    Count("several shown");
    ShowSeveral(targets);
}

// ---- Editing rows ---------------------------------------------------------

void CEditModelRun::TypeValue(const sModelStep& step)
{
    const std::vector<sRow> rows = RowsOfKinds({eFieldRow, eTextRow});
    if (rows.empty()) {
        NoRowFor(step);
        return;
    }
    const sRow row = Pick(rows, step.which);
    const std::string text = ModelValueText(CurrentValueType(row.element), step.what);
    // What the row shows before typing. An entry equal to it is expected to make no command, so
    // the reference is left alone in that case.
    const QString shown = QString::fromStdString(WidgetRowText(row.widget));
    const bool readOnly = TakesNoInput(row.element, row.widget);
    const sGraphPath path = PathOfRow(row);
    m_action = "type \"" + text + "\" into " + row.label;
    // The row may be rebuilt by the write: only what was read above is used after it.
    const sTypedEntry entry = KindOf(row.widget) == eTextRow
                                  ? TypeIntoTextField(dynamic_cast<CQTSimpleTextWidget*>(row.widget), QString::fromStdString(text))
                                  : TypeIntoField(dynamic_cast<CQTSimpleDataWidget*>(row.widget), QString::fromStdString(text));
    // Covers both wrong outcomes in one test: opened and read-only are both true when a locked row
    // took text, and both false when an editable row refused it.
    if (entry.opened == readOnly) {
        Fail(readOnly ? "a read-only or disabled row took text" : "an editable row took no text");
        return;
    }
    if (!entry.opened) {
        Count("read-only row");
        return;
    }
    if (entry.entered == shown) {
        Count("unchanged entry");
        return;
    }
    // The reference gets the text the field really held, not the text that was sent to it, so
    // whatever the field did to the input is part of the expected write.
    ReferenceTypedWrite(row, path, entry.entered.toStdString());
}

// Makes the write the inspector should have made for a typed entry. The row may already be
// destroyed when this runs, so the path leads to the data and row.element serves only as a map key
// that is never followed.
void CEditModelRun::ReferenceTypedWrite(const sRow& row, const sGraphPath& path, const std::string& entered)
{
    const int type = path.kind == sGraphPath::ePort ? path.FindPort(*m_reference).GetValue().GetType()
                                                     : path.FindValue(*m_reference).GetValue().GetType();
    // Typed entries follow the rows' entry rule: numbers written freely,
    // expressions and relative edits of the value held.
    const CSimpleValue current = path.kind == sGraphPath::ePort ? path.FindPort(*m_reference).GetValue()
                                                                : path.FindValue(*m_reference).GetValue();
    // The entry is evaluated against the value the reference holds, which is still the one from
    // before the edit. Using the value in m_graph would apply a relative edit a second time.
    const CSimpleValue value = CTorvoValueEntry(entered).Evaluate(type, current, nullptr);
    if (!value.IsValid()) {
        Count("refused entry");
        // Nothing is written for a refused entry, but the row may go on showing it. CheckRows
        // accepts the difference for this element as long as the row shows exactly this text.
        m_refusedEntries[row.element] = entered;
        return;
    }
    Count("typed write");
    if (path.kind == sGraphPath::ePort) {
        ReferenceModifier(path).SetPortValue(path.FindPort(*m_reference), value, &m_referenceManager);
        return;
    }
    // A plain data value is written through its own modifier, which the caller has to delete. A
    // null modifier means that no write is made.
    if (IModifier* modifier = path.FindValue(*m_reference).GetModifier()) {
        modifier->WriteValue(value, &m_referenceManager);
        delete modifier;
    }
}

// Types into a size row and resizes the reference the same way. Here a row that does not open
// simply counts as read-only, without the test in both directions that TypeValue makes.
void CEditModelRun::ResizeArray(const sModelStep& step)
{
    const std::vector<sRow> rows = RowsOfKinds({eArraySizeRow});
    if (rows.empty()) {
        NoRowFor(step);
        return;
    }
    const sRow row = Pick(rows, step.which);
    const std::string text = ModelSizeText(step.what);
    const QString shown = QString::fromStdString(WidgetRowText(row.widget));
    const sGraphPath path = PathOfRow(row);
    m_action = "type size \"" + text + "\" into " + row.label;
    const sTypedEntry entry = TypeIntoField(dynamic_cast<CQTSimpleDataWidget*>(row.widget), QString::fromStdString(text));
    if (!entry.opened) {
        Count("read-only row");
        return;
    }
    if (entry.entered == shown) {
        Count("unchanged entry");
        return;
    }
    // The present size is handed over as an int32 so that a relative entry has a value to start
    // from.
    CSimpleValue held;
    held.SetInt32Value(static_cast<std::int32_t>(path.FindPort(*m_reference).GetArraySize()));
    const CSimpleValue size = CTorvoValueEntry(entry.entered.toStdString()).Evaluate(CSimpleValue::eInt32, held, nullptr);
    if (!size.IsValid()) {
        Count("refused entry");
        m_refusedEntries[row.element] = entry.entered.toStdString();
        return;
    }
    // The entry goes on as an unsigned count; the data model refuses what is past its limit.
    const auto count = static_cast<std::uint64_t>(static_cast<std::int64_t>(size.GetInt32Value()));
    // The size was widened with its sign before it became unsigned, so -1 arrives as
    // 18446744073709551615, far past the limit, and not as a small number. The result tells
    // whether the reference took the size, and a refusal is remembered like a refused entry.
    const bool resized = ReferenceModifier(path).SetNodeDynamicPortSize(path.FindPort(*m_reference), count,
                                                                         &m_referenceManager);
    Count(resized ? "resize" : "refused size");
    // Where a size past the limits is refused is the element's choice; if it
    // refuses before writing, the row keeps the entry like any refused one.
    if (!resized)
        m_refusedEntries[row.element] = entry.entered.toStdString();
}

void CEditModelRun::Toggle(const sModelStep& step)
{
    const std::vector<sRow> rows = RowsOfKinds({eCheckRow});
    if (rows.empty()) {
        NoRowFor(step);
        return;
    }
    const sRow row = Pick(rows, step.which);
    // The state before the click gives the expected value, its opposite. The read-only state, the
    // element's kind and the path are also read first, because the click may rebuild the row.
    const bool checked = WidgetRowText(row.widget) == "true";
    const bool readOnly = TakesNoInput(row.element, row.widget);
    const bool onPort = dynamic_cast<CTorvoBoolElement*>(row.element) != nullptr;
    const sGraphPath path = PathOfRow(row);
    m_action = "click the check box of " + row.label;
    // A locked row is clicked too. Nothing is then written to the reference, so Check fails if the
    // click changed the graph after all.
    ClickCheckBox(dynamic_cast<CQTSimpleBoolWidget*>(row.widget));
    if (readOnly) {
        Count("read-only row");
        return;
    }
    Count("toggle");
    CSimpleValue value;
    value.SetBoolValue(!checked);
    if (onPort) {
        // A check box on a port writes an override value, where a typed entry uses SetPortValue.
        // The reference has to make the same call as the row does, since both the undo stacks and
        // the saved text are compared.
        ReferenceModifier(path).AddNodeOverrideValue(path.FindPort(*m_reference), value, &m_referenceManager);
    } else if (IModifier* modifier = path.FindValue(*m_reference).GetModifier()) {
        modifier->WriteValue(value, &m_referenceManager);
        delete modifier;
    }
}

void CEditModelRun::PickChoice(const sModelStep& step)
{
    std::vector<sRow> rows;
    for (const sRow& row : RowsOfKinds({eChoiceRow})) {
        auto* choices = dynamic_cast<CEnumDataElement*>(row.element);
        // An element without choices is left out, as there would be nothing to pick and the
        // remainder below would divide by zero.
        if (choices && choices->GetEnumCount() > 0)
            rows.push_back(row);
    }
    if (rows.empty()) {
        NoRowFor(step);
        return;
    }
    const sRow row = Pick(rows, step.which);
    auto* choices = dynamic_cast<CEnumDataElement*>(row.element);
    const int index = static_cast<int>(step.what % static_cast<std::uint32_t>(choices->GetEnumCount()));
    // The key decides what is written, the label serves only the message. Both are copied out now,
    // because the pick may destroy the element.
    const std::string key = choices->GetEnumValue(index);
    const std::string current = choices->GetValueString();
    const bool readOnly = TakesNoInput(row.element, row.widget);
    const sGraphPath path = PathOfRow(row);
    m_action = "pick \"" + choices->GetEnumLabel(index) + "\" in " + row.label;
    // The kind decides the write; it is read now, as the element may be gone
    // once the pick is made.
    const eChoiceKind kind = ChoiceKindOf(row.element);
    const bool picked = PickChoiceAt(dynamic_cast<CQTEnumDataWidget*>(row.widget), index);
    // This comes before the test of picked, since a locked row is not expected to offer its popup.
    if (readOnly) {
        Count("read-only row");
        return;
    }
    if (!picked) {
        Fail("the choice popup did not offer the element's choice");
        return;
    }
    // Picking the choice already held should make no command, so the reference gets no write and
    // Check holds the undo stack to its old position.
    if (key == current) {
        Count("same choice");
        return;
    }
    ReferenceChoiceWrite(kind, path, key);
}

// Tells from the element's class which write its pick leads to. An element of none of these
// classes gives eNoChoiceWrite. The pick is then only counted, and Check fails if the inspector
// wrote something anyway.
CEditModelRun::eChoiceKind CEditModelRun::ChoiceKindOf(const CInspectorDataElement* element)
{
    if (dynamic_cast<const CTorvoEnumElement*>(element))
        return eChoicePort;
    if (dynamic_cast<const CGenericEnumElement*>(element))
        return eChoiceValue;
    if (dynamic_cast<const DictionaryElement*>(element))
        return eDictionaryEntry;
    if (dynamic_cast<const UIDElement*>(element))
        return eUidPort;
    if (dynamic_cast<const UIDGenericElement*>(element))
        return eUidValue;
    return eNoChoiceWrite;
}

// Repeats a pick on the reference by the route of its kind: an override for an enum port, the
// value's own modifier for plain data, a string for a dictionary entry, and single bytes for a
// UID.
void CEditModelRun::ReferenceChoiceWrite(eChoiceKind kind, const sGraphPath& path, const std::string& key)
{
    CSimpleValue value;
    if (kind == eChoicePort) {
        // A port's key has to convert to an int32. A key that does not is expected to leave the
        // graph unchanged, so nothing is written or counted.
        if (value.SetFromStringRepresentation(key, CSimpleValue::eInt32)) {
            Count("choice");
            ReferenceModifier(path).AddNodeOverrideValue(path.FindPort(*m_reference), value, &m_referenceManager);
        }
    } else if (kind == eChoiceValue) {
        value.SetFromStringRepresentation(key, CSimpleValue::eInt32);
        if (IModifier* modifier = path.FindValue(*m_reference).GetModifier()) {
            Count("choice");
            modifier->WriteValue(value, &m_referenceManager);
            delete modifier;
        }
    } else if (kind == eDictionaryEntry) {
        Count("dictionary entry");
        value.SetStringValue(key);
        ReferenceModifier(path).SetPortValue(path.FindPort(*m_reference), value, &m_referenceManager);
    } else if (kind == eUidPort) {
        ReferenceUidWrite(path, key);
    } else if (kind == eUidValue) {
        ReferenceValueUidWrite(path, key);
    } else {
        Count("choice without write");
    }
}

void CEditModelRun::ReferenceUidWrite(const sGraphPath& path, const std::string& key)
{
    // A key that is no UID, such as a choice that stands for no object, is expected to write
    // nothing.
    if (!kel4::DbObjectId::IsUID(key))
        return;
    Count("uid");
    const kel4::DbObjectId id(key);
    CompoundModifierAccessor modifier = ReferenceModifier(path);
    // The command object lives until the end of the method, so the byte writes below fall within
    // it as one undo step. Without it each byte would be a command of its own, and the reference
    // stack would run ahead of the inspector's.
    pkf::fwk::ApplicationComplexCommandMaker command(&m_referenceManager, "Set UID");
    int byte = 0;
    // The bytes are the children of the port's first grandchild. The loop stops at whichever ends
    // first, those ports or the bytes of the id.
    const PortDescriptorAccessor bytes = FirstChild(FirstChild(path.FindPort(*m_reference)));
    for (PortDescriptorIterator it = bytes.GetChildPorts(); !it.IsDone() && byte < kel4::DbObjectId::kSize; it.Next()) {
        CSimpleValue value;
        value.SetUInt8Value(id.GetByte(byte++));
        modifier.SetPortValue(it.Get(), value, &m_referenceManager);
    }
}

// An asset reference held by a plain data value takes the pick into its bytes
// through each byte's own modifier, as one "Set UID" command.
void CEditModelRun::ReferenceValueUidWrite(const sGraphPath& path, const std::string& key)
{
    if (!kel4::DbObjectId::IsUID(key))
        return;
    Count("uid");
    const kel4::DbObjectId id(key);
    pkf::fwk::ApplicationComplexCommandMaker command(&m_referenceManager, "Set UID");
    const DataAccessor bytes = path.FindValue(*m_reference).GetMemberAt(0).GetMemberAt(0);
    const int count = std::min(bytes.GetNbMembers(), kel4::DbObjectId::kSize);
    for (int byte = 0; byte < count; ++byte) {
        std::unique_ptr<IModifier> modifier(bytes.GetMemberAt(byte).GetModifier());
        // A byte without a modifier is skipped, yet the loop index still moves on, so the
        // remaining members keep the bytes of their own positions.
        if (!modifier)
            continue;
        CSimpleValue value;
        value.SetUInt8Value(id.GetByte(byte));
        modifier->WriteValue(value, &m_referenceManager);
    }
}

// Presses the override mark of a row that has one. The widget must be of a class that draws the
// mark and the element must hold an override at this moment. A check box row and a field row are
// pressed differently, which is why the kind is passed on.
void CEditModelRun::RemoveOverride(const sModelStep& step)
{
    std::vector<sRow> rows;
    for (const sRow& row : RowsOfKinds({eCheckRow, eFieldRow})) {
        auto* base = dynamic_cast<CTorvoBaseElement*>(row.element);
        const bool marked = dynamic_cast<CTorvoBoolWidget*>(row.widget) || dynamic_cast<CTorvoDataWidget*>(row.widget);
        if (marked && base && base->IsValueOverride())
            rows.push_back(row);
    }
    if (rows.empty()) {
        NoRowFor(step);
        return;
    }
    const sRow row = Pick(rows, step.which);
    const sGraphPath path = PathOfRow(row);
    const bool disabled = !row.widget->GetQWidget()->isEnabled();
    m_action = "press the override mark of " + row.label;
    PressOverrideMark(row.widget->GetQWidget(), KindOf(row.widget) == eCheckRow);
    // The mark of a disabled row is pressed as well but must have no effect, so the reference
    // keeps its override.
    if (disabled) {
        Count("disabled row");
        return;
    }
    Count("override removed");
    ReferenceModifier(path).RemoveNodeOverrideValue(path.FindPort(*m_reference), &m_referenceManager);
}

// Moves both undo stacks by one command. Testing the inspector's stack is enough, since Check has
// already made sure after the step before that both have the same index and count.
void CEditModelRun::UndoOrRedo(bool undo)
{
    m_action = undo ? "undo" : "redo";
    if (undo ? !m_stack.canUndo() : !m_stack.canRedo()) {
        Count(undo ? "nothing to undo" : "nothing to redo");
        return;
    }
    Count(undo ? "undo" : "redo");
    if (undo) {
        m_stack.undo();
        m_referenceStack.undo();
    } else {
        m_stack.redo();
        m_referenceStack.redo();
    }
    // Plain data values belong to no compound, so no notification reaches
    // the inspector for them; a host showing one refills it after an undo or
    // a redo, as the demo host does.
    if (m_target.kind == sGraphPath::eValue)
        m_controller.FillInspectorView();
}

// ---- Moving through the view ----------------------------------------------

void CEditModelRun::Scroll(const sModelStep& step)
{
    if (!m_area) {
        Count("no scroll area");
        return;
    }
    QScrollBar* bar = m_area->verticalScrollBar();
    switch (step.what % 5) {
    case 0:
        m_action = "scroll a page down";
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case 1:
        m_action = "scroll a page up";
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case 2: {
        // Adding 1 makes the maximum itself reachable and keeps the divisor above zero when there
        // is nothing to scroll. With a maximum of 900, a pick of 1000 scrolls to 99.
        const int to = static_cast<int>(step.which % static_cast<std::uint32_t>(bar->maximum() + 1));
        m_action = "scroll to " + std::to_string(to) + " of " + std::to_string(bar->maximum());
        bar->setValue(to);
        break;
    }
    case 3:
        m_action = "scroll to the end";
        // The rows made at the end may change the height: go again until it holds.
        for (int guard = 0; guard < 8 && bar->value() != bar->maximum(); ++guard) {
            bar->setValue(bar->maximum());
            // Settling lets the view make its new rows and the bar take its new range before the
            // condition reads the maximum again. The guard ends the loop after eight rounds if the
            // end keeps moving.
            SettleEvents();
        }
        break;
    default:
        m_action = "scroll to the top";
        bar->setValue(0);
        break;
    }
    Count("scroll");
}

// Over the label column, where the wheel scrolls the view (a focused field
// under the pointer would take it as a step of its value).
void CEditModelRun::Wheel(const sModelStep& step)
{
    if (!m_area) {
        Count("no scroll area");
        return;
    }
    // The remainder by 6 gives one to six notches and bit 8 the direction. 259 leaves 1 and has
    // bit 8 set, so it turns two notches down, a delta of -240 at Qt's 120 per notch.
    const int notches = 1 + static_cast<int>(step.what % 6);
    const bool down = ((step.what >> 8) & 1u) != 0;
    const int delta = (down ? -120 : 120) * notches;
    const int top = m_area->verticalScrollBar()->value();
    // The point is in the view's own coordinates, which start at the top of the content. The
    // scroll position is added to reach the middle of what is visible: scrolled to 300 in a
    // viewport 360 high, y is 480.
    const QPoint at(4, top + m_area->viewport()->height() / 2);
    m_action = "wheel " + std::to_string(notches) + (down ? " down" : " up");
    QWheelEvent wheel(QPointF(at), QPointF(m_view.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_view, &wheel);
    Count("wheel");
}

// Keys that move the focus through the lines. Up and Down on a focused value
// field step its value: there they give way to Tab and Shift+Tab.
void CEditModelRun::PressKey(const sModelStep& step)
{
    // Without an active window QApplication::focusWidget() gives null, and the key would have no
    // receiver.
    if (!m_view.isActiveWindow()) {
        m_view.window()->activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(m_view.window()));
    }
    QWidget* focus = QApplication::focusWidget();
    // When the focus is outside the view, the view takes it as if reached by Tab. The widget is
    // then asked for again, because the view may pass the focus on to one of its rows.
    if (!focus || (focus != &m_view && !m_view.isAncestorOf(focus))) {
        m_view.setFocus(Qt::TabFocusReason);
        SettleEvents();
        focus = QApplication::focusWidget();
        Count("focus into the view");
    }
    if (!focus) {
        Count("no focus");
        return;
    }
    // The two tables run in parallel, and the last two entries must stay Down and Up, four places
    // after Tab and Shift+Tab. The subtraction below depends on that: 4 becomes 0 and 5 becomes 1.
    static const Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Up};
    static const char* const kKeyNames[] = {"Tab", "Shift+Tab", "End", "Home", "Down", "Up"};
    std::size_t key = step.what % 6;
    if (key >= 4) {
        const CInspectorView::sInspectorHolder* row = m_view.FindRowOfWidget(focus);
        const eRowKind kind = row ? KindOf(row->m_pWidget) : eOtherRow;
        if (kind == eFieldRow || kind == eTextRow || kind == eArraySizeRow)
            key -= 4;
    }
    m_action = std::string("press ") + kKeyNames[key];
    // Backtab is sent with Shift held, as a keyboard does.
    QTest::keyClick(focus, kKeys[key], kKeys[key] == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    Count("key");
}

void CEditModelRun::Refill()
{
    m_action = "refill";
    Count("refill");
    m_controller.FillInspectorView();
}

// Makes the rows still deferred. The check after this step can then compare the whole view row by
// row, not just look for the rows made among those of a fresh fill.
void CEditModelRun::BuildAll()
{
    m_action = "make every row";
    // Read before the rows are made, as the answer would otherwise always be the second one.
    Count(m_view.HasDeferredRows() ? "every row made" : "every row made already");
    m_view.BuildAllDeferredRows();
}

// ---- Structural edits made elsewhere in the host ---------------------------

void CEditModelRun::WriteElsewhere(const sModelStep& step)
{
    // Child ports are included, so a write can also hit a row below the one shown. Only ports
    // holding a bool, int32, float or string are kept, the types for which a text is made below.
    std::vector<PortDescriptorAccessor> ports;
    for (const PortDescriptorAccessor& port : AllPorts()) {
        const int type = port.GetValue().GetType();
        if (type == CSimpleValue::eBool || type == CSimpleValue::eInt32 || type == CSimpleValue::eFloat
            || type == CSimpleValue::eString)
            ports.push_back(port);
    }
    if (ports.empty())
        return;
    const PortDescriptorAccessor& port = Pick(ports, step.which);
    const sGraphPath path = sGraphPath::OfPort(port);
    const int type = port.GetValue().GetType();
    CSimpleValue value;
    const std::string text = type == CSimpleValue::eBool ? ((step.what & 1u) ? "true" : "false")
                                                          : ModelValueText(type, step.what);
    m_action = "elsewhere: write \"" + text + "\" to " + path.Describe(*m_graph);
    if (!value.SetFromStringRepresentation(text, type)) {
        Count("no value to write elsewhere");
        return;
    }
    Count("written elsewhere");
    CompoundModifierAccessor modifier(port.GetNode());
    modifier.Initialize();
    // The write goes through m_manager, the manager the inspector uses, so it lands on the same
    // undo stack and the open view has to follow a change it did not make itself.
    modifier.SetPortValue(port, value, &m_manager);
    ReferenceModifier(path).SetPortValue(path.FindPort(*m_reference), value, &m_referenceManager);
}

// Gives a modifier, already initialized, for the reference compound the path names. Only the item
// id of the path is used, so it also works for AddNode, whose path names no node.
CompoundModifierAccessor CEditModelRun::ReferenceModifier(const sGraphPath& path) const
{
    CompoundModifierAccessor modifier(m_reference->FindCompound(path.itemId));
    modifier.Initialize();
    return modifier;
}

// Adds a port to both graphs, as another part of the host would. The type comes from the remainder
// of step.what and the direction from bit 16: with seven types, 65537 adds an input of the type at
// index 3.
void CEditModelRun::AddPort(const sModelStep& step)
{
    const std::vector<NodeAccessor> nodes = AllNodes();
    if (nodes.empty())
        return;
    const NodeAccessor& node = Pick(nodes, step.which);
    const sGraphPath path = sGraphPath::OfNode(node);
    const std::string type = Pick(m_addableTypes, step.what);
    // The counter is shared with AddNode and never goes back, so a name is not used again even
    // after the addition was undone.
    const std::string name = "added" + std::to_string(++m_added);
    const bool input = ((step.what >> 16) & 1u) != 0;
    m_action = "elsewhere: add port " + name + " to " + path.Describe(*m_graph);
    Count("port added");
    CompoundModifierAccessor modifier(node);
    modifier.Initialize();
    modifier.AddPort(node, name, type, input, false, &m_manager);
    ReferenceModifier(path).AddPort(path.FindNode(*m_reference), name, type, input, false, &m_referenceManager);
}

void CEditModelRun::RemovePort(const sModelStep& step)
{
    const std::vector<PortDescriptorAccessor> ports = AllTopLevelPorts();
    if (ports.empty())
        return;
    const PortDescriptorAccessor& port = Pick(ports, step.which);
    // The path is taken while the port still exists in m_graph. The reference has not changed yet
    // when the path is looked up there, so it finds the matching port.
    const sGraphPath path = sGraphPath::OfPort(port);
    m_action = "elsewhere: remove " + path.Describe(*m_graph);
    Count("port removed");
    CompoundModifierAccessor modifier(port.GetNode());
    modifier.Initialize();
    modifier.RemovePort(port, &m_manager);
    ReferenceModifier(path).RemovePort(path.FindPort(*m_reference), &m_referenceManager);
}

void CEditModelRun::AddNode(const sModelStep& step)
{
    const std::vector<CompoundAccessor> compounds = m_graph->GetCompounds();
    if (compounds.empty())
        return;
    const CompoundAccessor& compound = Pick(compounds, step.which);
    // The path is filled in by hand because the node does not exist yet. Its item id is all that
    // ReferenceModifier needs to find the compound.
    sGraphPath path;
    path.kind = sGraphPath::eNode;
    path.itemId = compound.GetItem().GetItemID().GetText();
    const std::string name = "addedNode" + std::to_string(++m_added);
    m_action = "elsewhere: add node " + name + " to " + compound.GetName();
    Count("node added");
    CompoundModifierAccessor modifier(compound);
    modifier.Initialize();
    modifier.AddNode(name, NodeAccessor::eFunction, &m_manager);
    ReferenceModifier(path).AddNode(name, NodeAccessor::eFunction, &m_referenceManager);
}

void CEditModelRun::RemoveNode(const sModelStep& step)
{
    std::vector<NodeAccessor> nodes = AllNodes();
    // In the scroll area the big node (the first) stays: removing it would leave nothing to scroll through.
    if (m_area && !nodes.empty())
        nodes.erase(nodes.begin());
    if (nodes.empty())
        return;
    const NodeAccessor& node = Pick(nodes, step.which);
    // As in RemovePort, the path has to be made before the node goes.
    const sGraphPath path = sGraphPath::OfNode(node);
    m_action = "elsewhere: remove " + path.Describe(*m_graph);
    Count("node removed");
    CompoundModifierAccessor modifier(node);
    modifier.Initialize();
    modifier.RemoveNode(node, &m_manager);
    ReferenceModifier(path).RemoveNode(path.FindNode(*m_reference), &m_referenceManager);
}

// Sets one of three states on a port of any depth. Rows of that port may take no input from then
// on, which the editing steps meet through TakesNoInput.
void CEditModelRun::SetPortState(const sModelStep& step)
{
    const std::vector<PortDescriptorAccessor> ports = AllPorts();
    if (ports.empty())
        return;
    const PortDescriptorAccessor& port = Pick(ports, step.which);
    const sGraphPath path = sGraphPath::OfPort(port);
    const int state = static_cast<int>(step.what % 3);
    static const char* const kStateNames[] = {"free", "lock", "hide"};
    m_action = std::string("elsewhere: ") + kStateNames[state] + " " + path.Describe(*m_graph);
    Count(state == 0 ? "port freed" : state == 1 ? "port locked" : "port hidden");
    CompoundModifierAccessor modifier(port.GetNode());
    modifier.Initialize();
    modifier.SetPortState(port, state, &m_manager);
    ReferenceModifier(path).SetPortState(path.FindPort(*m_reference), state, &m_referenceManager);
}

// ---- Checks ---------------------------------------------------------------

bool CEditModelRun::Fail(const std::string& why)
{
    // Only the first failure is kept, together with the step that led to it, as later ones may
    // merely follow from it. The result is false so that a check can return this call directly.
    if (m_failure.empty())
        m_failure = why + "\n  step: " + m_action;
    return false;
}

// Compares the cheapest and most telling things first: the positions of the undo stacks, then the
// saved text of both graphs, then the history, and last the rows. Rows are looked at only once the
// graph itself is known to be right.
bool CEditModelRun::Check(const sModelStep& step, int indexBefore, int countBefore)
{
    if (!m_failure.empty())
        return false;
    const int index = m_stack.index();
    const int count = m_stack.count();
    if (index != m_referenceStack.index() || count != m_referenceStack.count())
        return Fail("undo stack at " + std::to_string(index) + " of " + std::to_string(count) + ", expected "
                    + std::to_string(m_referenceStack.index()) + " of " + std::to_string(m_referenceStack.count()));
    const std::string json = CGraphFile::ToJson(*m_graph);
    const std::string expected = CGraphFile::ToJson(*m_reference);
    if (json != expected)
        return Fail("the graph is not what the step should have made it:" + DescribeDifference(json, expected));
    const bool replay = step.kind == sModelStep::eUndo || step.kind == sModelStep::eRedo;
    // An undo, a redo or a step without a command must leave the very text recorded for that
    // index. This catches a command that does not reverse fully, and a change made without a
    // command.
    if (replay || (index == indexBefore && count == countBefore)) {
        if (json != m_history[static_cast<std::size_t>(index)])
            return Fail(std::string(replay ? "undo or redo did not give back the bytes of that point"
                                           : "a step that made no command changed the graph")
                        + DescribeDifference(json, m_history[static_cast<std::size_t>(index)]));
    } else if (index == indexBefore + 1 && count == index) {
        // A new command drops what could still be redone, and the history follows. From 2 of 4 the
        // stack goes to 3 of 3: the five entries are cut to three, and the new text becomes entry
        // 3.
        m_history.resize(static_cast<std::size_t>(index));
        m_history.push_back(json);
    } else {
        // A step may make one command at most. Going from 2 of 2 to 4 of 4 ends here, even if the
        // graph itself is right.
        return Fail("one step moved the undo stack from " + std::to_string(indexBefore) + " of "
                    + std::to_string(countBefore) + " to " + std::to_string(index) + " of " + std::to_string(count));
    }
    return CheckRows();
}

// Checks the rows made so far against the graph, and each widget against its element. It also
// sorts out which refused entries still count before CheckFreshFill uses them.
bool CEditModelRun::CheckRows()
{
    const std::vector<sRow> rows = ListRows();
    // Once the selected item is gone, the inspector must be empty.
    if (m_target.kind != sGraphPath::eNone && !m_target.Find(*m_graph).IsValid() && !rows.empty())
        return Fail("the inspector shows rows of an item that was removed");
    std::map<const CInspectorDataElement*, std::string> refused;
    for (const sRow& row : rows) {
        if (!RowTargetIsValid(row.element))
            return Fail("row " + row.label + " stands for an item that was removed");
        // A row of several items shows them all (mixed values): the fresh
        // fill below is its reference.
        const sRowState expected = ExpectedRowState(row.element);
        if (!expected.known || m_controller.IsMultiple())
            continue;
        const sRowState shown = ElementRowState(row.element);
        if (shown.text != expected.text) {
            // A refused entry may stay in its row until the row's next refresh.
            auto entry = m_refusedEntries.find(row.element);
            // The excuse holds only while the row shows the very text that was refused. Any other
            // text that differs from the graph is a failure.
            if (entry == m_refusedEntries.end() || entry->second != shown.text)
                return Fail("row " + row.label + " shows \"" + shown.text + "\", the graph holds \"" + expected.text
                            + "\"");
            refused.insert(*entry);
        }
        // A negative expectation means that the row has no override to judge.
        if (expected.override >= 0 && shown.override != expected.override)
            return Fail("row " + row.label + (expected.override ? " misses its override mark" : " marks an override"));
        const std::string displayed = WidgetRowText(row.widget);
        if (displayed != ElementDisplayText(row.element))
            return Fail("the widget of row " + row.label + " displays \"" + displayed + "\", its element holds \""
                        + ElementDisplayText(row.element) + "\"");
    }
    // Only entries still on show are kept. The keys are plain pointers, so an old entry could
    // otherwise excuse a later element created at the same address.
    m_refusedEntries.swap(refused);
    return CheckFreshFill();
}

// The live rows must be those of an inspector filled now on the same items:
// the same rows in the same places, enabled and read-only alike, showing the
// same values and marks. A row that keeps a refused entry may differ in what
// it shows.
bool CEditModelRun::CheckFreshFill()
{
    CQTInspectorView view;
    view.resize(m_view.size());
    CTorvoSelectionController controller;
    controller.SetView(&view);
    view.SetController(&controller);
    std::vector<UnspecifiedAccessor> items;
    // Items that can no longer be found are left out, so a removed selection is compared with an
    // empty inspector.
    for (const sGraphPath& path : m_selection) {
        const UnspecifiedAccessor item = path.Find(*m_graph);
        if (item.IsValid())
            items.push_back(item);
    }
    controller.SetSelection(&m_manager, items, nullptr);
    controller.FillInspectorView();
    // The fresh view must be complete, because it is the list in which the live rows are looked
    // up, even when the live view still has rows to make.
    view.BuildAllDeferredRows();
    SettleEvents();

    std::vector<sRowDump> live;
    std::vector<sRowDump> fresh;
    DumpView(m_view.GetTopLevel(), &m_controller, "", live);
    DumpView(view.GetTopLevel(), &controller, "", fresh);
    if (m_view.HasDeferredRows()) {
        const std::string differs = MadeRowsAmong(live, fresh, m_refusedEntries);
        if (!differs.empty()) {
            Count("fresh fill differs");
            return Fail(differs);
        }
        Count("rows deferred at a check");
        return true;
    }
    // Runs to the end of the longer list, so a missing or extra row is reported with "(none)" on
    // the other side. The place must match in any case, and only what a row shows may differ for a
    // refused entry.
    for (std::size_t index = 0; index < live.size() || index < fresh.size(); ++index) {
        const std::string liveRow = index < live.size() ? live[index].place + " " + live[index].shows : "(none)";
        const std::string freshRow = index < fresh.size() ? fresh[index].place + " " + fresh[index].shows : "(none)";
        if (index < live.size() && index < fresh.size() && live[index].place == fresh[index].place
            && (live[index].shows == fresh[index].shows || m_refusedEntries.count(live[index].element)))
            continue;
        Count("fresh fill differs");
        return Fail("row " + std::to_string(index + 1) + " differs from a fresh fill:\n  live:  " + liveRow
                    + "\n  fresh: " + freshRow);
    }
    return true;
}
