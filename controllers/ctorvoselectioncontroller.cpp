// CTorvoSelectionController: shared rows, mixed states and selection writes over the lead's builders.
#include "ctorvoselectioncontroller.h"

#include "applicationcomplexcommandmaker.h"
#include "cbooldataelement.h"
#include "cenumdataelement.h"
#include "cinspectordatawidget.h"
#include "citemlibrarybaseelement.h"
#include "csimpledataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvodynarrayelement.h"
#include "ctorvorowmodel.h"
#include "ctorvoselectioncompound.h"
#include "saccessorkey.h"
#include "itorvoaccessoruibuilder.h"
#include "itorvocontrollersink.h"
#include "srefillrecord.h"
#include "srefreshselectionrows.h"
#include "torvonodebuilder.h"
#include "torvouibuilderregistry.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using namespace torvo::datamodel;

namespace {

// How many distinct values a row's tooltip lists.
const std::size_t kListedValues = 5;

// The kind decides which comparison SharesKind makes and which noun the selection label uses. An
// item that is no node, port or data value is eOther, and a selection led by such an item gets no
// shared rows.
enum eItemKind { eNode, ePort, eData, eOther };

eItemKind KindOf(const UnspecifiedAccessor& item)
{
    if (NodeAccessor(item).IsValid())
        return eNode;
    if (PortDescriptorAccessor(item).IsValid())
        return ePort;
    if (DataAccessor(item).IsValid())
        return eData;
    return eOther;
}

// Ports share a row when they are alike: the same kind and type, and the
// same direction (an output's value is not an input's).
bool SamePortType(const PortDescriptorAccessor& a, const PortDescriptorAccessor& b)
{
    return a.GetKind() == b.GetKind() && a.IsInput() == b.IsInput()
        && a.GetType().GetTypeAsString(false) == b.GetType().GetTypeAsString(false);
}

bool SameDataType(const DataAccessor& a, const DataAccessor& b)
{
    return a.GetType() == b.GetType()
        && a.GetDataType().GetTypeAsString(false) == b.GetDataType().GetTypeAsString(false);
}

// The names from the item down to port; false when port does not lie in
// the item (a port item) or has no node.
bool PortPath(const PortDescriptorAccessor& port, const UnspecifiedAccessor& item, std::vector<std::string>& path)
{
    // Names are collected from the port upwards and reversed at the end. For a node item, a port
    // "x" below "pos" is gathered as x, pos and returned as pos, x. When the item is itself a
    // port, the walk stops there and leaves its name out, so the item's own port gives an empty
    // path and true.
    const PortDescriptorAccessor itemPort(item);
    path.clear();
    for (PortDescriptorAccessor at = port; at.IsValid(); at = at.GetParentPort()) {
        if (itemPort.IsValid() && at == itemPort) {
            std::reverse(path.begin(), path.end());
            return true;
        }
        path.push_back(at.GetName());
    }
    std::reverse(path.begin(), path.end());
    // A port item that the walk never met ends here with false, because itemPort is valid; only a
    // node item may use the full path up to the top port.
    return !itemPort.IsValid() && NodeAccessor(item).IsValid() && !path.empty();
}

PortDescriptorAccessor ChildNamed(const PortDescriptorAccessor& port, const std::string& name)
{
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
        if (it.Get().GetName() == name)
            return it.Get();
    }
    return PortDescriptorAccessor();
}

PortDescriptorAccessor ResolvePort(const UnspecifiedAccessor& item, const std::vector<std::string>& path)
{
    // This reverses PortPath. A port item is its own starting point, so an empty path returns the
    // item. A node item has to look up the first name with FindPort, and an empty path gives an
    // invalid accessor. The first name that is not found ends the walk, also with an invalid
    // result.
    PortDescriptorAccessor at(item);
    std::size_t next = 0;
    if (!at.IsValid()) {
        const NodeAccessor node(item);
        if (!node.IsValid() || path.empty())
            return PortDescriptorAccessor();
        at = node.FindPort(path.front());
        next = 1;
    }
    for (; next < path.size() && at.IsValid(); ++next)
        at = ChildNamed(at, path[next]);
    return at;
}

// The member indices from the data item down to target (an explicit walk:
// no recursion on the value's depth); false when target is not in it.
bool DataPath(const DataAccessor& item, const DataAccessor& target, std::vector<int>& path)
{
    // Each pending entry carries its own full path, so nothing has to be undone on the way back
    // up. If the target is the second member of the item's first member, the path is 0, 1; if it
    // is the item itself, the path is empty.
    std::vector<std::pair<DataAccessor, std::vector<int>>> pending{{item, {}}};
    while (!pending.empty()) {
        std::pair<DataAccessor, std::vector<int>> at = std::move(pending.back());
        pending.pop_back();
        if (at.first == target) {
            path = std::move(at.second);
            return true;
        }
        const int count = at.first.GetNbMembers();
        // Members are pushed from last to first because the stack is popped from the back, so
        // member 0 is visited first.
        for (int index = count - 1; index >= 0; --index) {
            std::vector<int> memberPath = at.second;
            memberPath.push_back(index);
            pending.emplace_back(at.first.GetMemberAt(index), std::move(memberPath));
        }
    }
    return false;
}

DataAccessor ResolveData(const DataAccessor& item, const std::vector<int>& path)
{
    DataAccessor at = item;
    for (int index : path) {
        if (!at.IsValid())
            break;
        at = at.GetMemberAt(index);
    }
    return at;
}

// An entry of the fill index: the plug-in's own type keeps the host's
// accessors out of exported template code.
struct sIndexedPort {
    PortDescriptorAccessor m_Port;
};
struct sIndexedData {
    DataAccessor m_Data;
    std::vector<int> m_Path;
};
using PortsByName = std::unordered_map<std::string, sIndexedPort>;

} // namespace

// What one fill of a selection looks up over and over: each item's sub-ports
// by parent and name (a parent's list is read once, when it is first asked
// for), and the lead data value's members in the order the builders go
// through them. Without it each counterpart costs a walk of its siblings,
// and a fill of arrays or of nodes with many ports the square of their size.
struct CTorvoSelectionController::sFillIndex {
    // Per item: a parent's key (the names down to it, each after a '\0';
    // "" for the item itself) to its sub-ports.
    std::vector<std::unordered_map<std::string, PortsByName>> m_Children;
    std::vector<sIndexedData> m_LeadMembers;
    std::size_t m_Cursor = 0;
    bool m_bMembersListed = false;

    const PortsByName& ChildrenOf(std::size_t item, const UnspecifiedAccessor& itemAccessor,
                                  const PortDescriptorAccessor& parent, const std::string& key)
    {
        if (m_Children.size() <= item)
            m_Children.resize(item + 1);
        auto found = m_Children[item].find(key);
        if (found != m_Children[item].end())
            return found->second;
        PortsByName& children = m_Children[item][key];
        auto add = [&children](PortDescriptorIterator it) {
            // The first of a name wins, as a search by name finds it.
            for (; !it.IsDone(); it.Next())
                children.emplace(it.Get().GetName(), sIndexedPort{it.Get()});
        };
        if (parent.IsValid()) {
            add(parent.GetChildPorts());
        } else if (NodeAccessor(itemAccessor).IsValid()) {
            add(NodeAccessor(itemAccessor).GetPorts());
            add(NodeAccessor(itemAccessor).GetAlternatePorts());
        }
        return children;
    }

    PortDescriptorAccessor Resolve(std::size_t item, const UnspecifiedAccessor& itemAccessor,
                                   const std::vector<std::string>& path)
    {
        PortDescriptorAccessor at(itemAccessor);
        if (!at.IsValid() && (!NodeAccessor(itemAccessor).IsValid() || path.empty()))
            return PortDescriptorAccessor();
        std::string key;
        for (const std::string& name : path) {
            const PortsByName& children = ChildrenOf(item, itemAccessor, at, key);
            const auto found = children.find(name);
            if (found == children.end())
                return PortDescriptorAccessor();
            at = found->second.m_Port;
            key += '\0';
            key += name;
        }
        return at;
    }

    bool MemberPath(const DataAccessor& lead, const DataAccessor& target, std::vector<int>& path)
    {
        if (!m_bMembersListed) {
            m_bMembersListed = true;
            // One walk in the order the data builder goes (members in order, depth first).
            std::vector<sIndexedData> pending{{lead, {}}};
            while (!pending.empty()) {
                sIndexedData at = std::move(pending.back());
                pending.pop_back();
                const int count = at.m_Data.GetNbMembers();
                for (int index = count - 1; index >= 0; --index) {
                    std::vector<int> memberPath = at.m_Path;
                    memberPath.push_back(index);
                    pending.push_back({at.m_Data.GetMemberAt(index), std::move(memberPath)});
                }
                m_LeadMembers.push_back(std::move(at));
            }
        }
        // Rows come in the walk's order: the search goes on from the last find.
        for (std::size_t step = 0; step < m_LeadMembers.size(); ++step) {
            const std::size_t index = (m_Cursor + step) % m_LeadMembers.size();
            if (m_LeadMembers[index].m_Data == target) {
                m_Cursor = index;
                path = m_LeadMembers[index].m_Path;
                return true;
            }
        }
        return false;
    }
};

namespace {

// What a row shows for the item its element is bound to now.
struct sReading {
    std::string m_Key;
    std::string m_Text;
};

sReading ReadRow(CInspectorDataElement* element)
{
    element->UpdateData();
    const CTorvoRowModel model(element);
    const std::string text = model.GetShownText();
    const std::string key = model.GetShownKey();
    return {model.GetKind() == CTorvoRowModel::eChoice ? key : text, text};
}


QString RowToolTip(const sSelectionRowState& state, const std::string& noun)
{
    QStringList lines;
    if (state.m_bMixed) {
        QStringList values;
        for (const std::string& value : state.m_Values)
            values << (value.empty() ? QStringLiteral("(empty)") : QString::fromStdString(value));
        QString line = QStringLiteral("Mixed: ") + values.join(QStringLiteral(", "));
        if (state.m_Values.size() >= kListedValues)
            line += QStringLiteral(", ...");
        lines << line;
    }
    // The count and the total come from the same pass over the items, giving for example
    // "Overridden on 2 of 3 nodes". A row that is neither mixed nor overridden yields an empty
    // string, which clears an earlier tooltip.
    if (state.m_iOverrides > 0)
        lines << QStringLiteral("Overridden on %1 of %2 %3")
                     .arg(state.m_iOverrides)
                     .arg(state.m_iItems)
                     .arg(QString::fromStdString(noun));
    return lines.join(QLatin1Char('\n'));
}

// The row's label as the builders give it: the array size row's, else the
// port's or the member's name by the label rule.
std::string RowLabel(const CInspectorDataElement* element, const UnspecifiedAccessor& target)
{
    if (dynamic_cast<const CTorvoDynArrayElement*>(element))
        return "ArraySize";
    const PortDescriptorAccessor port(target);
    if (port.IsValid())
        return TorvoNodeBuilder::BuildLabelFromName(port.GetName());
    return TorvoNodeBuilder::BuildLabelFromName(DataAccessor(target).GetDisplayName());
}

// "<verb> <label>", or verb with its "%1" replaced by label.
std::string RowCommandName(const std::string& verb, const std::string& label)
{
    const std::size_t at = verb.find("%1");
    if (at == std::string::npos)
        return verb + " " + label;
    return verb.substr(0, at) + label + verb.substr(at + 2);
}

} // namespace

const char* const CTorvoSelectionController::kMixedFieldText = "\xE2\x80\x94"; // an em dash
const char* const CTorvoSelectionController::kMixedChoiceText = "Mixed";

CTorvoSelectionController::CTorvoSelectionController() = default;

CTorvoSelectionController::~CTorvoSelectionController()
{
    // Rows and compounds go while the base still stands.
    ClearAllData();
    ReleaseSelection();
}

void CTorvoSelectionController::ReleaseSelection()
{
    m_rows.clear();
    m_pendingRows.clear();
    m_bRefreshAll = false;
    m_items.clear();
    m_compounds.clear();
    m_portStates.Clear();
    m_pWriting = nullptr;
    m_bMultiple = false;
}

void CTorvoSelectionController::SetSelection(pkf::fwk::ICommandManager* manager,
                                             const std::vector<UnspecifiedAccessor>& items,
                                             torvo::ITorvoEditorContext* context)
{
    // The rows still point at the old items: they go first.
    ClearAllData();
    ReleaseSelection();
    // Each item once, in the order given.
    std::unordered_set<sAccessorKey, sAccessorKey::sHash> known;
    known.reserve(items.size());
    for (const UnspecifiedAccessor& item : items) {
        if (!item.IsValid() || !known.insert(sAccessorKey{item}).second)
            continue;
        sItem entry;
        entry.m_Item = item;
        const PortDescriptorAccessor port(item);
        entry.m_Node = port.IsValid() ? port.GetNode() : NodeAccessor(item);
        m_items.push_back(entry);
    }
    if (m_items.size() < 2) {
        SetTarget(manager, m_items.empty() ? UnspecifiedAccessor() : m_items.front().m_Item, context);
        return;
    }

    // The base keeps the manager and the context; the selection watches and
    // guards its compounds itself.
    SetTarget(manager, UnspecifiedAccessor(), context);
    m_bMultiple = true;
    for (sItem& entry : m_items) {
        if (entry.m_Node.IsValid())
            entry.m_pCompound = CompoundFor(entry.m_Node);
    }
    RecordPortStates();
}

void CTorvoSelectionController::RecordPortStates()
{
    m_portStates.Clear();
    // Ports of one node come one after another: each node is walked once
    // for them. A node recorded twice only repeats its entries.
    const NodeAccessor* last = nullptr;
    for (const sItem& item : m_items) {
        if (!item.m_Node.IsValid() || (last && *last == item.m_Node))
            continue;
        m_portStates.Record(item.m_Node);
        last = &item.m_Node;
    }
}

bool CTorvoSelectionController::PortStateChanged(const PortDescriptorAccessor& port)
{
    return m_portStates.Changed(port);
}

CTorvoSelectionCompound* CTorvoSelectionController::CompoundFor(const NodeAccessor& node)
{
    // Nodes of the same compound share one object, so WriteRow asks its guard once and each
    // notification is handled once. A node without a valid parent compound is held by no object
    // and therefore gets one of its own.
    for (const std::unique_ptr<CTorvoSelectionCompound>& compound : m_compounds) {
        if (compound->Holds(node))
            return compound.get();
    }
    m_compounds.emplace_back(new CTorvoSelectionCompound(*this, node));
    return m_compounds.back().get();
}

void CTorvoSelectionController::Clear()
{
    SetSelection(nullptr, {}, nullptr);
    FillInspectorView();
}

std::string CTorvoSelectionController::GetSelectionLabel() const
{
    return CountLabel(m_items.size());
}

std::string CTorvoSelectionController::CountLabel(std::size_t count) const
{
    eItemKind kind = m_items.empty() ? eOther : KindOf(m_items.front().m_Item);
    for (const sItem& item : m_items) {
        if (KindOf(item.m_Item) != kind)
            kind = eOther;
    }
    const char* noun = "items";
    if (kind == eNode)
        noun = count == 1 ? "node" : "nodes";
    else if (kind == ePort)
        noun = count == 1 ? "port" : "ports";
    else if (kind == eData)
        noun = count == 1 ? "data value" : "data values";
    else if (count == 1)
        noun = "item";
    return std::to_string(count) + " " + noun;
}

bool CTorvoSelectionController::SharesKind() const
{
    if (m_items.empty())
        return false;
    const UnspecifiedAccessor& lead = m_items.front().m_Item;
    // Every item is compared with the lead. Nodes need only be nodes, whatever they are, because
    // the differences between them are sorted out row by row in FindCounterparts. A false result
    // leaves the view without rows but keeps the selection.
    const eItemKind kind = KindOf(lead);
    for (const sItem& entry : m_items) {
        const UnspecifiedAccessor& item = entry.m_Item;
        if (KindOf(item) != kind)
            return false;
        if (kind == ePort && !SamePortType(PortDescriptorAccessor(lead), PortDescriptorAccessor(item)))
            return false;
        if (kind == eData && !SameDataType(DataAccessor(lead), DataAccessor(item)))
            return false;
    }
    return kind != eOther;
}

void CTorvoSelectionController::FillInspectorView()
{
    if (!m_bMultiple) {
        // The compound controller's Clear() dropped the one target.
        if (!GetTarget().IsValidContext())
            m_items.clear();
        CTorvoController::FillInspectorView();
        return;
    }
    ClearAllData();
    m_rows.clear();
    // The fill reads every row: nothing queued before is left to read.
    m_pendingRows.clear();
    m_bRefreshAll = false;
    CInspectorView* view = GetView();
    sFillIndex index;
    m_pFillIndex = &index;
    if (view && !m_items.empty() && SharesKind()) {
        const UnspecifiedAccessor& lead = m_items.front().m_Item;
        CInspectorView::sInspectorElement* group = nullptr;
        if (KindOf(lead) == eNode && CTorvoController::WantGroupAroundRoot())
            group = view->AddGroup(GetSelectionLabel().c_str(), nullptr);
        if (ITorvoAccessorUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorUIBuilder(lead))
            builder->BuildUI(lead, view, this, group, nullptr);
        KeepSharedRows();
    }
    m_pFillIndex = nullptr;
    if (view)
        view->RemoveEmptyGroups();

    const int heightBefore = view ? view->GetCurrentContentHeight() : 0;
    ConnectDataElements();
    RefreshSharedRows();
    if (view)
        view->RecomputeLayout();
    const int heightAfter = view ? view->GetCurrentContentHeight() : 0;
    if (GetSink() && heightBefore != heightAfter)
        GetSink()->NeededHeightChanged();
}

bool CTorvoSelectionController::CanDeferRows() const
{
    return !m_bMultiple && CTorvoController::CanDeferRows();
}

bool CTorvoSelectionController::WantGroupAroundRoot()
{
    // The node builder's own group would carry the lead's name.
    if (m_bMultiple)
        return false;
    return CTorvoController::WantGroupAroundRoot();
}

UnspecifiedAccessor& CTorvoSelectionController::GetModifier()
{
    if (m_bMultiple) {
        // During a selection write the modifier follows the item being written, so items in
        // different compounds each go through their own guard. Outside a write the lead's compound
        // is used. Without a compound, as for data values, the base accessor remains.
        CTorvoSelectionCompound* compound = m_pWriting;
        if (!compound && !m_items.empty())
            compound = m_items.front().m_pCompound;
        if (compound)
            return compound->GetModifier();
    }
    return CTorvoController::GetModifier();
}

bool CTorvoSelectionController::CanDisplayPortTarget(const PortDescriptorAccessor& port)
{
    if (!m_bMultiple)
        return CTorvoController::CanDisplayPortTarget(port);
    // A port that some item lacks, or has with another type, is refused before the host's filters
    // are asked.
    std::vector<sCounterpart> counterparts;
    if (!FindCounterparts(port, counterparts))
        return false;
    // The host's filters let a shared port through when they let it through
    // on any item ("overridden" on one node is enough to show the row).
    for (const sCounterpart& counterpart : counterparts) {
        if (CTorvoController::CanDisplayPortTarget(PortDescriptorAccessor(counterpart.m_Target)))
            return true;
    }
    return false;
}

bool CTorvoSelectionController::FindCounterparts(const UnspecifiedAccessor& target,
                                                 std::vector<sCounterpart>& counterparts) const
{
    counterparts.clear();
    if (m_items.empty())
        return false;
    const UnspecifiedAccessor& lead = m_items.front().m_Item;
    const PortDescriptorAccessor port(target);
    if (port.IsValid()) {
        std::vector<std::string> path;
        if (!PortPath(port, lead, path))
            return false;
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            const UnspecifiedAccessor& item = m_items[index].m_Item;
            const PortDescriptorAccessor counterpart
                = m_pFillIndex ? m_pFillIndex->Resolve(index, item, path) : ResolvePort(item, path);
            if (!counterpart.IsValid() || !SamePortType(port, counterpart))
                return false;
            counterparts.push_back({counterpart});
        }
        return true;
    }
    const DataAccessor data(target);
    const DataAccessor leadData(lead);
    std::vector<int> path;
    const bool found = m_pFillIndex ? m_pFillIndex->MemberPath(leadData, data, path) : DataPath(leadData, data, path);
    if (!data.IsValid() || !leadData.IsValid() || !found)
        return false;
    for (const sItem& item : m_items) {
        const DataAccessor counterpart = ResolveData(DataAccessor(item.m_Item), path);
        if (!counterpart.IsValid() || !SameDataType(data, counterpart))
            return false;
        counterparts.push_back({counterpart});
    }
    return true;
}

void CTorvoSelectionController::KeepSharedRows()
{
    // Rows to remove are gathered first, because RemoveItem changes the list that the loop is
    // walking.
    std::vector<CInspectorDataElement*> unshared;
    for (CInspectorController::sInspectorControllerData* record : GetControllerData()) {
        CInspectorDataElement* element = record->m_pElement;
        auto* binding = dynamic_cast<CItemLibraryBaseElement*>(element);
        sSharedRow row;
        // A row whose element has no graph target cannot be matched across items, so it goes as
        // well.
        if (!binding || !FindCounterparts(binding->GetTarget(), row.m_Targets)) {
            unshared.push_back(element);
            continue;
        }
        row.m_Label = RowLabel(element, binding->GetTarget());
        DisableIfAnyLocked(record, row);
        m_rows.emplace(element, std::move(row));
    }
    for (CInspectorDataElement* element : unshared)
        RemoveItem(element);
}

void CTorvoSelectionController::DisableIfAnyLocked(CInspectorController::sInspectorControllerData* record,
                                                   const sSharedRow& row) const
{
    // An item's own row would be disabled on a locked port: the selection
    // does not write past it. The array size stays editable, as on one item.
    QWidget* widget = record->m_pWidget ? record->m_pWidget->GetQWidget() : nullptr;
    // This only ever disables. A widget that is already disabled is left alone, so the builder's
    // own decision for the lead stands.
    if (!widget || !widget->isEnabled() || dynamic_cast<CTorvoDynArrayElement*>(record->m_pElement))
        return;
    for (const sCounterpart& counterpart : row.m_Targets) {
        const PortDescriptorAccessor port(counterpart.m_Target);
        if (port.IsValid() && port.TestPortState(true, false, nullptr)) {
            widget->setEnabled(false);
            return;
        }
    }
}

const sSelectionRowState* CTorvoSelectionController::GetRowState(const CInspectorDataElement* element) const
{
    const auto found = m_rows.find(element);
    return found == m_rows.end() ? nullptr : &found->second.m_State;
}

bool CTorvoSelectionController::Binds(const CInspectorDataElement* element) const
{
    return GetRowState(element) != nullptr;
}

bool CTorvoSelectionController::IsMixed(const CInspectorDataElement* element) const
{
    const sSelectionRowState* state = GetRowState(element);
    return state && state->m_bMixed;
}

std::vector<std::string> CTorvoSelectionController::GetMixedValues(const CInspectorDataElement* element) const
{
    const sSelectionRowState* state = GetRowState(element);
    return state && state->m_bMixed ? state->m_Values : std::vector<std::string>();
}

int CTorvoSelectionController::GetItemCount(const CInspectorDataElement* element) const
{
    const sSelectionRowState* state = GetRowState(element);
    return state ? state->m_iItems : 1;
}

int CTorvoSelectionController::GetOverrideCount(CInspectorDataElement* element) const
{
    const sSelectionRowState* state = GetRowState(element);
    return state ? state->m_iOverrides : 0;
}

std::string CTorvoSelectionController::GetItemsLabel() const
{
    return GetSelectionLabel();
}

void CTorvoSelectionController::RefreshRow(CInspectorDataElement* element)
{
    const auto found = m_rows.find(element);
    if (found != m_rows.end())
        RefreshRow(element, found->second);
    else if (element)
        element->UpdateData();
}

void CTorvoSelectionController::RefreshSharedRows()
{
    if (!m_bMultiple)
        return;
    for (CInspectorController::sInspectorControllerData* record : GetControllerData()) {
        // An element without an entry in m_rows, such as one added beside the shared rows, is
        // passed over.
        const auto found = m_rows.find(record->m_pElement);
        if (found != m_rows.end())
            RefreshRow(record->m_pElement, found->second);
    }
}

void CTorvoSelectionController::RefreshRow(CInspectorDataElement* element, sSharedRow& row)
{
    auto* binding = dynamic_cast<CItemLibraryBaseElement*>(element);
    if (!binding || row.m_Targets.empty())
        return;
    sSelectionRowState state;
    state.m_iItems = static_cast<int>(row.m_Targets.size());

    // Each item is read by the row's own element, its widget detached so
    // that nothing but the lead's value reaches the screen.
    CInspectorDataWidget* widget = element->GetDataControl();
    element->SetDataControl(nullptr);
    std::string leadKey;
    std::vector<std::string> keys;
    for (std::size_t index = 0; index < row.m_Targets.size(); ++index) {
        binding->SetTarget(row.m_Targets[index].m_Target);
        const sReading reading = ReadRow(element);
        if (index == 0)
            leadKey = reading.m_Key;
        else if (reading.m_Key != leadKey)
            state.m_bMixed = true;
        if (state.m_Values.size() < kListedValues && std::find(keys.begin(), keys.end(), reading.m_Key) == keys.end()) {
            keys.push_back(reading.m_Key);
            state.m_Values.push_back(reading.m_Text);
        }
        // The element is bound to this item now: its override is the item's.
        if (CTorvoRowModel::IsPortOverridden(CTorvoRowModel::PortOf(element)))
            ++state.m_iOverrides;
    }
    binding->SetTarget(row.m_Targets.front().m_Target);
    element->SetDataControl(widget);
    element->UpdateData();
    if (!state.m_bMixed)
        state.m_Values.resize(std::min<std::size_t>(state.m_Values.size(), 1));

    // The shown state: the mixed text, and the override mark of any item.
    if (auto* portElement = dynamic_cast<CTorvoBaseElement*>(element))
        portElement->SetValueOverride(state.m_iOverrides > 0);
    if (state.m_bMixed) {
        if (auto* choice = dynamic_cast<CEnumDataElement*>(element))
            choice->SetValueString(kMixedChoiceText);
        else if (auto* simple = dynamic_cast<CSimpleDataElement*>(element))
            simple->SetValueString(kMixedFieldText);
    }
    element->SetMixed(state.m_bMixed);
    element->CInspectorDataElement::UpdateData();
    if (QWidget* qwidget = widget ? widget->GetQWidget() : nullptr) {
        const std::string label = GetSelectionLabel();
        const std::string noun = label.substr(label.find(' ') + 1);
        // A screen reader hears what the tooltip shows.
        const QString tip = RowToolTip(state, noun);
        qwidget->setToolTip(tip);
        qwidget->setAccessibleDescription(tip);
        qwidget->update();
    }
    row.m_State = std::move(state);
}

bool CTorvoSelectionController::WriteRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                                         const std::function<bool()>& write, const char* verb)
{
    const auto found = m_rows.find(element);
    if (!m_bMultiple || m_bInWrite || found == m_rows.end())
        return write();
    // A refill during the writes may drop the row: work on copies.
    const std::vector<sCounterpart> targets = found->second.m_Targets;
    const std::string label = RowCommandName(verb, found->second.m_Label) + " on ";
    if (targets.size() != m_items.size())
        return false;

    // All or nothing: every compound concerned is asked before anything is written.
    std::vector<CTorvoSelectionCompound*> compounds;
    for (const sItem& item : m_items) {
        if (item.m_pCompound && std::find(compounds.begin(), compounds.end(), item.m_pCompound) == compounds.end())
            compounds.push_back(item.m_pCompound);
    }
    bool approved = true;
    for (CTorvoSelectionCompound* compound : compounds) {
        if (!compound->Approve()) {
            approved = false;
            break;
        }
    }

    std::size_t written = 0;
    if (approved) {
        // One value goes to every item: the row reads back as not mixed
        // (the queued refresh tells again if a write was refused).
        element->SetMixed(false);
        m_bInWrite = true;
        const std::string name = label + GetSelectionLabel();
        pkf::fwk::ApplicationComplexCommandMaker command(GetCommandManager(), name.c_str());
        for (std::size_t index = 0; index < targets.size(); ++index) {
            m_pWriting = m_items[index].m_pCompound;
            binding.SetTarget(targets[index].m_Target);
            if (write())
                ++written;
        }
        binding.SetTarget(targets.front().m_Target);
        m_pWriting = nullptr;
        // The name says on how many items the change was made, and the value
        // a setting wrote: "Set gain on 3 nodes to 0.9".
        std::string done = label + CountLabel(written);
        if (written > 0 && std::string(verb) == "Set")
            done += " to " + ReadRow(element).m_Text;
        command.SetName(done);
        m_bInWrite = false;
    }
    const bool wrote = written > 0;
    for (CTorvoSelectionCompound* compound : compounds)
        compound->EndApproval();
    // The row reads its items again, written or refused.
    PostElementRefresh(element);
    return wrote;
}

bool CTorvoSelectionController::CheckRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                                         const std::function<bool()>& check)
{
    const auto found = m_rows.find(element);
    if (!m_bMultiple || m_bInWrite || found == m_rows.end())
        return check();
    const std::vector<sCounterpart> targets = found->second.m_Targets;
    if (targets.empty())
        return check();
    bool passed = true;
    for (const sCounterpart& target : targets) {
        binding.SetTarget(target.m_Target);
        if (!check()) {
            passed = false;
            break;
        }
    }
    binding.SetTarget(targets.front().m_Target);
    return passed;
}

void CTorvoSelectionController::PostRowRefresh()
{
    m_bRefreshAll = true;
    DirtifyController(new sRefreshSelectionRows);
}

void CTorvoSelectionController::PostElementRefresh(CInspectorDataElement* element)
{
    m_pendingRows.push_back(element);
    DirtifyController(new sRefreshSelectionRows);
}

void CTorvoSelectionController::PostPortRefresh(const PortDescriptorAccessor& port)
{
    // The rows stand for the same port path in every node: the lead's rows
    // by port answer for any selected node. Ports of other items may differ
    // in name.
    const bool allNodes = std::all_of(m_items.begin(), m_items.end(),
                                      [](const sItem& item) { return KindOf(item.m_Item) == eNode; });
    if (!allNodes) {
        PostRowRefresh();
        return;
    }
    for (CInspectorController::sInspectorControllerData* row : m_portIndex.RowsOf(*this, port))
        m_pendingRows.push_back(row->m_pElement);
    DirtifyController(new sRefreshSelectionRows);
}

void CTorvoSelectionController::RefreshPendingRows()
{
    std::vector<CInspectorDataElement*> pending;
    pending.swap(m_pendingRows);
    const bool all = m_bRefreshAll;
    m_bRefreshAll = false;
    if (all) {
        RefreshSharedRows();
        return;
    }
    // Each row once; a row gone with a refill since is no longer known.
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    for (CInspectorDataElement* element : pending) {
        const auto found = m_rows.find(element);
        if (found != m_rows.end())
            RefreshRow(element, found->second);
    }
}

bool CTorvoSelectionController::IsSelectedNode(const NodeAccessor& node) const
{
    // Accessors without a context are kept out of the comparison, so an empty one never matches an
    // item that has no node.
    if (!node.GetContext())
        return false;
    for (const sItem& item : m_items) {
        if (item.m_Node.GetContext() && item.m_Node == node)
            return true;
    }
    return false;
}

void CTorvoSelectionController::DropItems(const std::function<bool(const sItem&)>& gone)
{
    std::vector<sItem> kept;
    for (const sItem& item : m_items) {
        if (!gone(item))
            kept.push_back(item);
    }
    // When nothing matched, the view is left alone, so a notification about an unselected node
    // costs no refill.
    if (kept.size() == m_items.size())
        return;
    // m_bMultiple and m_compounds stay as they are. A selection that shrinks to one item is still
    // shown through the shared rows, and the compound that may be calling at this moment is not
    // destroyed.
    m_items = std::move(kept);
    RefillNow();
}

void CTorvoSelectionController::DropNode(const NodeAccessor& node)
{
    DropItems([&node](const sItem& item) { return item.m_Node.GetContext() && item.m_Node == node; });
}

void CTorvoSelectionController::DropPort(const PortDescriptorAccessor& port)
{
    DropItems([&port](const sItem& item) {
        for (PortDescriptorAccessor at(item.m_Item); at.IsValid(); at = at.GetParentPort()) {
            if (at == port)
                return true;
        }
        return false;
    });
}

void CTorvoSelectionController::DropItemsOf(const CTorvoSelectionCompound& compound)
{
    DropItems([&compound](const sItem& item) { return item.m_pCompound == &compound; });
}

void CTorvoSelectionController::RefillNow()
{
    // During a selection write the row's element is still in use by WriteRow, and an immediate
    // refill would delete it. The refill is then queued instead.
    if (m_bInWrite)
        PostRefillInspector();
    else
        FillInspectorView();
}

void CTorvoSelectionController::HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                                                CInspectorController::IDirtyControllerDataInfo* record)
{
    if (m_bMultiple && !m_items.empty() && m_items.front().m_pCompound) {
        // The base has an empty target in a multiple selection, so the lead's compound controller
        // handles the row. It knows only the lead and may enable the widget again, which is why
        // the locks of all items are applied once more afterwards.
        m_items.front().m_pCompound->GetCompoundController().HandleDirtyItem(row, record);
        const auto found = row ? m_rows.find(row->m_pElement) : m_rows.end();
        if (found != m_rows.end())
            DisableIfAnyLocked(row, found->second);
        return;
    }
    CTorvoController::HandleDirtyItem(row, record);
}

void CTorvoSelectionController::HandleDirtyController(
    const std::vector<CInspectorController::IDirtyControllerDataInfo*>& records)
{
    if (!m_bMultiple) {
        CTorvoController::HandleDirtyController(records);
        return;
    }
    bool refresh = false;
    bool refill = false;
    for (CInspectorController::IDirtyControllerDataInfo* record : records) {
        const char* tag = record ? record->GetType() : nullptr;
        refresh = refresh || tag == sRefreshSelectionRows::s_Tag;
        refill = refill || tag == sRefillInspector::s_Tag;
    }
    // A refill reads every row anyway; refills and relayouts merge as for one target.
    if (refresh && !refill) {
        RefreshPendingRows();
    } else if (refill) {
        m_pendingRows.clear();
        m_bRefreshAll = false;
    }
    CTorvoController::HandleDirtyController(records);
}
