// One run of the edit model: a real inspector on one copy of a graph, a reference copy edited directly.
#pragma once

#include "cgraph.h"
#include "cqtinspectorview.h"
#include "ctorvoselectioncontroller.h"
#include "cundostackcommandmanager.h"
#include "graphpath.h"
#include "modelstep.h"

#include <QUndoStack>
#include <QScrollArea>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CInspectorDataElement;
class CInspectorDataWidget;

// The graph is loaded twice from the same text. The user's steps go to the
// first copy through a real inspector (mouse and key events on its rows);
// what each step must do is applied to the second copy directly through the
// data model's modifiers, with its own undo stack. After every step both
// copies must save to the same JSON, undo must give back exactly the bytes
// before the step it undoes and redo the bytes after it, one user action
// makes at most one command, every row must show its item's value, and the
// rows must be exactly those a fresh inspector on the same items shows.
//
// With inScrollArea the inspector lies in the scroll area of a small shown
// window, as in a host's dock, so that a big node makes its rows as they are
// needed. The rows made are then checked against a fresh inspector with every
// row made: they must be among its rows, in its order, and show the same;
// once no row is left deferred, they must be all of its rows.
class CEditModelRun {
public:
    explicit CEditModelRun(const std::string& json, bool inScrollArea = false);
    ~CEditModelRun();

    // Empty when both copies loaded.
    const std::string& GetLoadError() const { return m_loadError; }
    // Runs the step and checks the result; false when a check failed.
    bool Run(const sModelStep& step);
    // Why the last check failed.
    const std::string& GetFailure() const { return m_failure; }
    // What the last step did, resolved against the inspector ("type \"12\" into Mixer/gain").
    const std::string& GetLastAction() const { return m_action; }
    // How often each outcome happened ("write", "refused", "undo", ...).
    const std::map<std::string, int>& GetCounts() const { return m_counts; }

    CEditModelRun(const CEditModelRun&) = delete;
    CEditModelRun& operator=(const CEditModelRun&) = delete;

private:
    struct sRow {
        std::string label;
        CInspectorDataElement* element = nullptr;
        CInspectorDataWidget* widget = nullptr;
    };
    enum eRowKind { eFieldRow, eArraySizeRow, eTextRow, eCheckRow, eChoiceRow, eOtherRow };

    std::vector<sRow> ListRows() const;
    std::vector<sRow> RowsOfKinds(std::initializer_list<eRowKind> kinds) const;
    static eRowKind KindOf(CInspectorDataWidget* widget);
    sGraphPath PathOfRow(const sRow& row) const;

    void Show(const sGraphPath& target);
    void ShowSeveral(const std::vector<sGraphPath>& targets);
    // As a host: a selection that lost items is shown as what is left, an
    // item that came back after an undone removal is shown again.
    void FollowSelection();
    void NoRowFor(const sModelStep& step);
    void SelectNode(const sModelStep& step);
    void SelectPort(const sModelStep& step);
    void SelectValue(const sModelStep& step);
    void TypeValue(const sModelStep& step);
    void ResizeArray(const sModelStep& step);
    void Toggle(const sModelStep& step);
    void PickChoice(const sModelStep& step);
    void RemoveOverride(const sModelStep& step);
    void UndoOrRedo(bool undo);
    void AddPort(const sModelStep& step);
    void RemovePort(const sModelStep& step);
    void AddNode(const sModelStep& step);
    void RemoveNode(const sModelStep& step);
    void SetPortState(const sModelStep& step);
    void SelectSeveral(const sModelStep& step);
    void Scroll(const sModelStep& step);
    void Wheel(const sModelStep& step);
    void PressKey(const sModelStep& step);
    void WriteElsewhere(const sModelStep& step);
    void Refill();
    void BuildAll();

    // The reference copy's writes, each what the inspector must have done.
    torvo::datamodel::CompoundModifierAccessor ReferenceModifier(const sGraphPath& path) const;
    void ReferenceTypedWrite(const sRow& row, const sGraphPath& path, const std::string& entered);
    // Which write a pick in a choice row stands for.
    enum eChoiceKind { eChoicePort, eChoiceValue, eDictionaryEntry, eUidPort, eUidValue, eNoChoiceWrite };
    static eChoiceKind ChoiceKindOf(const CInspectorDataElement* element);
    void ReferenceChoiceWrite(eChoiceKind kind, const sGraphPath& path, const std::string& key);
    void ReferenceUidWrite(const sGraphPath& path, const std::string& key);
    void ReferenceValueUidWrite(const sGraphPath& path, const std::string& key);
    void Count(const char* outcome) { ++m_counts[outcome]; }

    bool Check(const sModelStep& step, int indexBefore, int countBefore);
    bool CheckRows();
    bool CheckFreshFill();
    bool Fail(const std::string& why);

    std::vector<torvo::datamodel::NodeAccessor> AllNodes() const;
    std::vector<torvo::datamodel::PortDescriptorAccessor> AllTopLevelPorts() const;
    std::vector<torvo::datamodel::PortDescriptorAccessor> AllPorts() const;

    // Graphs first: they outlive the stacks, the view and the controller.
    std::unique_ptr<torvo::datamodel::CGraph> m_graph;
    std::unique_ptr<torvo::datamodel::CGraph> m_reference;
    QUndoStack m_stack;
    QUndoStack m_referenceStack;
    pkf::fwk::CUndoStackCommandManager m_manager{&m_stack};
    pkf::fwk::CUndoStackCommandManager m_referenceManager{&m_referenceStack};
    CQTInspectorView m_view;
    CTorvoSelectionController m_controller;
    // Around the view when the run scrolls (it takes the view back before it goes).
    std::unique_ptr<QScrollArea> m_area;

    sGraphPath m_target;
    // The items selected, the lead (m_target) first; one item for a single target.
    std::vector<sGraphPath> m_selection;
    // Members of a shown data value with the indices that lead to them.
    std::vector<std::pair<torvo::datamodel::DataAccessor, std::vector<int>>> m_valueMembers;
    // The JSON after each command of the undo stack (entry 0: as loaded).
    std::vector<std::string> m_history;
    // Rows that were handed a refused entry, and that entry: they may keep
    // showing it until their next refresh.
    std::map<const CInspectorDataElement*, std::string> m_refusedEntries;
    std::vector<std::string> m_addableTypes;
    int m_added = 0;
    std::map<std::string, int> m_counts;
    std::string m_loadError;
    std::string m_failure;
    std::string m_action;
};
