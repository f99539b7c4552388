// The value-editor controller of a selection: the rows several items share, mixed values, one write to all.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cportstaterecord.h"
#include "ctorvocontroller.h"
#include "ctorvoportrowindex.h"
#include "itorvorowbinding.h"
#include "sselectionrowstate.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CItemLibraryBaseElement;
class CTorvoSelectionCompound;

class TORVO_VALUEEDITOR_EXPORT CTorvoSelectionController : public CTorvoController, public ITorvoRowBinding {
public:
    CTorvoSelectionController();
    ~CTorvoSelectionController() override;

    // Shows items. One item: exactly SetTarget(manager, item, context). Two
    // or more: the rows they share, built on the first (the lead). Does not
    // refill. Invalid items are left out.
    void SetSelection(pkf::fwk::ICommandManager* manager, const std::vector<torvo::datamodel::UnspecifiedAccessor>& items,
                      torvo::ITorvoEditorContext* context);
    // An empty selection, then FillInspectorView().
    void Clear();

    // The items shown; the lead first.
    std::size_t GetItemCount() const { return m_items.size(); }
    const torvo::datamodel::UnspecifiedAccessor& GetItem(std::size_t index) const { return m_items[index].m_Item; }
    // True when SetSelection was given two or more items (stays true while
    // removed items leave the selection).
    bool IsMultiple() const { return m_bMultiple; }
    // "3 nodes", "2 ports", "4 data values", "3 items" for a mix.
    std::string GetSelectionLabel() const;
    // True when the items can share rows: all nodes, all ports of one type
    // and direction, or all data values of one type.
    bool SharesKind() const;

    void FillInspectorView() override;
    // In a selection of nodes the group around the rows is the selection's.
    bool WantGroupAroundRoot() override;
    // A selection of several items matches its rows after building them all.
    bool CanDeferRows() const override;
    // While a selection write runs, the modifier of the item being written.
    torvo::datamodel::UnspecifiedAccessor& GetModifier() override;
    // Requires the port to have a counterpart of the same type and direction in every item,
    // and the filters to accept the port on at least one of them.
    bool CanDisplayPortTarget(const torvo::datamodel::PortDescriptorAccessor& port) override;

    // The state of element's row in a selection; null for one target or a
    // row that is not the selection's.
    const sSelectionRowState* GetRowState(const CInspectorDataElement* element) const;
    // Runs write once per item with binding moved onto the item's counterpart
    // of the row, inside one command "<verb> <label> on <n> <items>" (a verb
    // holding "%1" has the label there instead: "Multiply %1 by 2"), n the
    // items written, and for "Set" " to <value>" after it. Every
    // compound concerned is asked once first; a refusal writes nothing.
    // Answers whether any write was made.
    bool WriteRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                  const std::function<bool()>& write, const char* verb) override;
    // Runs check once per item with binding moved onto the item's counterpart
    // of the row, writing nothing, until one answers false; binding goes back
    // to the lead.
    bool CheckRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                  const std::function<bool()>& check) override;

    // The binding of the rows it shares (ITorvoRowBinding): a row the
    // selection knows while it shows several items.
    bool Binds(const CInspectorDataElement* element) const override;
    bool IsMixed(const CInspectorDataElement* element) const override;
    std::vector<std::string> GetMixedValues(const CInspectorDataElement* element) const override;
    int GetItemCount(const CInspectorDataElement* element) const override;
    int GetOverrideCount(CInspectorDataElement* element) const override;
    std::string GetItemsLabel() const override;
    // Reads the row again for every item.
    void RefreshRow(CInspectorDataElement* element) override;
    // Reads every row again for every item (UpdateData and mixed states).
    void RefreshSharedRows();
    // Queues one sRefreshSelectionRows that reads every row again.
    void PostRowRefresh();
    // Queues the refresh of the rows that show port of a selected node, its
    // parent ports or its sub-ports (every row when the items are not all
    // nodes); the refreshes queued before a delivery merge into one.
    void PostPortRefresh(const torvo::datamodel::PortDescriptorAccessor& port);

    // For the selection's compounds.
    bool IsSelectedNode(const torvo::datamodel::NodeAccessor& node) const;
    void DropNode(const torvo::datamodel::NodeAccessor& node);
    // Drops the selected ports that are port or lie below it.
    void DropPort(const torvo::datamodel::PortDescriptorAccessor& port);
    void DropItemsOf(const CTorvoSelectionCompound& compound);
    // A refill now, or queued while a selection write runs.
    void RefillNow();
    // The selected nodes' port states, recorded anew (after a change of their ports).
    void RecordPortStates();
    // True when the port's state is not the one the rows were built for.
    bool PortStateChanged(const torvo::datamodel::PortDescriptorAccessor& port);

    // The text shown in place of a mixed value: a dash in value fields,
    // "Mixed" in choice pickers.
    static const char* const kMixedFieldText;
    static const char* const kMixedChoiceText;

protected:
    void HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                         CInspectorController::IDirtyControllerDataInfo* record) override;
    void HandleDirtyController(const std::vector<CInspectorController::IDirtyControllerDataInfo*>& records) override;

private:
    struct sItem {
        torvo::datamodel::UnspecifiedAccessor m_Item;
        torvo::datamodel::NodeAccessor m_Node;         // the node, or the port's node; empty for data
        CTorvoSelectionCompound* m_pCompound = nullptr; // not owned here
    };
    // The plug-in's own element type keeps the host's accessor out of the
    // plug-in's exported template instances.
    struct sCounterpart {
        torvo::datamodel::UnspecifiedAccessor m_Target;
    };
    // The counterparts' index during one fill (defined with the controller's code).
    struct sFillIndex;
    struct sSharedRow {
        std::vector<sCounterpart> m_Targets; // one per item, the lead's first
        std::string m_Label;
        sSelectionRowState m_State;
    };

    void ReleaseSelection();
    // "2 nodes": count items of the selection's kind.
    std::string CountLabel(std::size_t count) const;
    CTorvoSelectionCompound* CompoundFor(const torvo::datamodel::NodeAccessor& node);
    // Keeps the rows every item shares and records their counterparts.
    void KeepSharedRows();
    bool FindCounterparts(const torvo::datamodel::UnspecifiedAccessor& target,
                          std::vector<sCounterpart>& counterparts) const;
    void RefreshRow(CInspectorDataElement* element, sSharedRow& row);
    // Queues the refresh of element's row.
    void PostElementRefresh(CInspectorDataElement* element);
    // The queued refresh: the rows asked for, or every row.
    void RefreshPendingRows();
    void DisableIfAnyLocked(CInspectorController::sInspectorControllerData* record, const sSharedRow& row) const;
    void DropItems(const std::function<bool(const sItem&)>& gone);

    std::vector<sItem> m_items;
    std::vector<std::unique_ptr<CTorvoSelectionCompound>> m_compounds;
    std::unordered_map<const CInspectorDataElement*, sSharedRow> m_rows;
    CPortStateRecord m_portStates;
    sFillIndex* m_pFillIndex = nullptr; // set only while a fill runs
    CTorvoSelectionCompound* m_pWriting = nullptr;
    bool m_bMultiple = false;
    bool m_bInWrite = false;
    // The rows by port, and the rows a queued refresh reads (all of them
    // when m_bRefreshAll).
    CTorvoPortRowIndex m_portIndex;
    std::vector<CInspectorDataElement*> m_pendingRows;
    bool m_bRefreshAll = false;
};
