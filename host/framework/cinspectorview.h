// Abstract inspector view: a tree of groups, single-line containers and rows.
#pragma once

#include "torvo_inspector_export.h"

#include <functional>
#include <string>
#include <vector>

class CInspectorController;
class CInspectorDataElement;
class CInspectorDataWidget;

class TORVO_INSPECTOR_EXPORT CInspectorView {
public:
    // A size a builder may request for rows; -1 = the view's choice.
    struct TORVO_INSPECTOR_EXPORT sRequestSize {
        int m_Width = -1;
        int m_Height = -1;
    };

    // eDeferred: rows not made yet (AddDeferredRows), standing in their place.
    enum eElementKind { eGroup, eSingleLineContainer, eRow, eDeferred };

    // A node of the view's tree. Owned by the view.
    struct TORVO_INSPECTOR_EXPORT sInspectorElement {
        virtual ~sInspectorElement();
        eElementKind m_Kind = eGroup;
        std::string m_Label;
        sInspectorElement* m_pParent = nullptr;
        std::vector<sInspectorElement*> m_Children; // owned
        bool m_bExpanded = true;                    // groups
        // Groups: why their rows cannot be edited (a lock on the header and
        // its tooltip); empty when they can.
        std::string m_LockReason;
        sRequestSize m_Size;
        // Layout result, in view coordinates.
        int m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0;
    };

    // A row: an element and its widget (neither owned by the view).
    struct TORVO_INSPECTOR_EXPORT sInspectorHolder : sInspectorElement {
        // Out of line, so that the type's run-time information lives in this library alone.
        ~sInspectorHolder() override;
        CInspectorDataElement* m_pElement = nullptr;
        CInspectorDataWidget* m_pWidget = nullptr;
        // The widget is kept hidden for lying far from the part of the view
        // that can be seen; it is shown when it comes near or takes the focus.
        bool m_bFar = false;
        // The view watches the widget's events (from its first show on).
        bool m_bWatched = false;
    };

    // Rows a builder has not made yet: the view runs m_Build when they are
    // needed (near what can be seen, reached by the keyboard, or asked for by
    // BuildAllDeferredRows), and the rows it adds take this node's place.
    struct TORVO_INSPECTOR_EXPORT sInspectorDeferred : sInspectorElement {
        sInspectorDeferred(int lines, std::function<void()> build);
        ~sInspectorDeferred() override;
        std::function<void()> m_Build;
        // How many lines the rows are expected to take, for the layout until they are made.
        int m_Lines = 1;
        // The longest label expected among the rows: the label column is as
        // wide before they are made as after.
        std::string m_LabelHint;
    };

    CInspectorView();
    virtual ~CInspectorView();

    // Drops the whole tree. Widgets are hidden, not deleted (the controller owns them).
    virtual void RemoveAll();
    // parent null: the top level.
    virtual sInspectorElement* AddGroup(const char* label, sInspectorElement* parent);
    virtual sInspectorHolder* AddElement(CInspectorDataElement* element, CInspectorDataWidget* widget,
                                         const char* label, sRequestSize* size, sInspectorElement* parent);
    virtual sInspectorElement* AddSingleLineContainer(const char* label, sRequestSize* size,
                                                      sInspectorElement* parent);
    // Stands in for rows that build will add, with parent as their parent,
    // when they are needed; lines is their expected number of lines. A
    // deferred node counts as holding rows until it is built.
    virtual sInspectorDeferred* AddDeferredRows(int lines, std::function<void()> build, sInspectorElement* parent);
    // Makes the rows of deferred (a node of kind eDeferred in this view) in
    // its place: the rows are added where it stood, registered with the
    // controller in the same place of its order and connected
    // (CInspectorController::ConnectInsertedRows); deferred is deleted.
    // Answers whether it was built.
    virtual bool BuildDeferredRows(sInspectorElement* deferred);
    // Builds every deferred node, those that building adds included.
    virtual void BuildAllDeferredRows();
    // The way back: nodes (children of parent, parent null for the top level)
    // and their rows go, the controller deletes the rows, and one deferred
    // node with build and lines takes the place of the first of them. Null
    // when a node is not parent's child (nothing changes then).
    virtual sInspectorElement* DeferRowsAgain(sInspectorElement* parent, const std::vector<sInspectorElement*>& nodes,
                                              std::function<void()> build, int lines);
    bool HasDeferredRows() const { return m_DeferredCount > 0; }
    // While BuildDeferredRows runs its build (the tree must not be cleared then).
    bool IsBuildingDeferredRows() const { return m_bInserting; }
    // Removes groups and single-line containers (recursively) that hold no row.
    virtual void RemoveEmptyGroups();
    // Marks the layout stale; the next UpdateView, or the event loop, recomputes it.
    virtual void DirtyView();
    virtual void ResizeInspector(int width, int height);
    // Lays out if needed and repaints.
    virtual void UpdateView();
    virtual void RecomputeLayout();
    virtual int GetCurrentContentHeight();
    // Removes the row of element from the tree (the controller's RemoveItem).
    virtual void RemoveElement(CInspectorDataElement* element);

    // Marks group as locked for reason (empty: not locked) and repaints.
    void SetGroupLock(sInspectorElement* group, const char* reason);

    void SetController(CInspectorController* controller) { m_pController = controller; }
    CInspectorController* GetController() const { return m_pController; }
    const std::vector<sInspectorElement*>& GetTopLevel() const { return m_TopLevel; }

    CInspectorView(const CInspectorView&) = delete;
    CInspectorView& operator=(const CInspectorView&) = delete;

protected:
    CInspectorController* m_pController = nullptr;
    std::vector<sInspectorElement*> m_TopLevel; // owned

private:
    void Attach(sInspectorElement* node, sInspectorElement* parent);
    // While deferred rows are built: nodes added under m_pInsertParent go
    // to m_InsertIndex of its children (not to their end).
    bool m_bInserting = false;
    sInspectorElement* m_pInsertParent = nullptr;
    std::size_t m_InsertIndex = 0;
    // Deferred nodes in the tree (only RemoveAll and a build delete them).
    int m_DeferredCount = 0;
};
