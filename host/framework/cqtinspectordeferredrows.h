// CQTInspectorDeferredRows: when an inspector view makes the rows a builder deferred, and how tall they are meanwhile.
#pragma once

// A builder may leave rows to be made when they are needed
// (CInspectorView::AddDeferredRows). The view makes them when they come near
// what can be seen (the band of CQTInspectorNearRows), when the keyboard
// goes towards them, and all of them while a screen reader listens. Until
// then the layout gives them the height of their expected lines, at the
// height per line the rows built so far took; the part of the view the user
// looks at stays in place when rows above it are made. Rows made this way
// that a scroll leaves far behind are put back to be made again (unless the
// user is at work in one of them), so that a view keeps a few windows of
// rows whatever was scrolled through.

#include "cinspectorview.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class CQTInspectorViewPrivate;

class CQTInspectorDeferredRows {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;
    using sInspectorDeferred = CInspectorView::sInspectorDeferred;

    explicit CQTInspectorDeferredRows(CQTInspectorViewPrivate* d);

    // The height the layout gives a deferred node.
    int HeightOf(const sInspectorDeferred* node) const;
    // Makes the deferred rows the layout placed near what can be seen (every
    // one while a screen reader listens), laying the view out again after
    // each, until none is near. Does nothing while it runs already.
    void BuildNear();
    // Makes the deferred rows met going from node (null: from the first or
    // the last line) forwards (next) or backwards, until a row comes.
    void BuildBeside(const sInspectorElement* node, bool next);
    // Makes every deferred row and lays the view out.
    void BuildAll();
    // Makes the first (at most most) deferred rows laid out above y (not
    // those they defer in turn) and lays the view out; false when there
    // were none.
    bool BuildAbove(int y, std::size_t most);
    // Makes the deferred rows nearest y, a block at a time, until found
    // answers true (a few blocks at most: y is where the rows were before
    // the rows not made yet were estimated anew).
    void BuildToward(int y, const std::function<bool()>& found);
    bool IsBuilding() const { return m_bBuilding; }
    // The tree went: forget the rows made.
    void Forget() { m_Built.clear(); }
    // node is about to be deleted: the rows made that hold it stay as they
    // are from now on (their record would point at it).
    void ForgetRowsHolding(const sInspectorElement* node);

private:
    // Rows made from a deferred node: the nodes the build added, and how to make them again.
    struct sBuilt {
        CInspectorView::sInspectorElement* m_pParent = nullptr;
        std::vector<CInspectorView::sInspectorElement*> m_Nodes;
        std::function<void()> m_Build;
        int m_Lines = 1;
        std::string m_LabelHint;
    };
    // Puts the rows made that lie far beyond the band back to be made later.
    void RecycleFar();
    // Whether the user is at work below nodes: the focus or a popup of a row,
    // the header or line the keyboard holds, a scrub, an entry not written yet.
    bool IsBusy(const std::vector<CInspectorView::sInspectorElement*>& nodes) const;
    // Keeps the row at the top of what can be seen in its place on screen around a change.
    struct sAnchor {
        QPointer<QWidget> m_pRow;
        int m_Offset = 0;
    };
    sAnchor TakeAnchor() const;
    void KeepAnchor(const sAnchor& anchor) const;

    // Builds one node and lays out again; the row at the top of what can
    // be seen keeps its place on screen.
    bool BuildOne(sInspectorElement* node);
    // Builds one node and records the rows made, without a layout.
    bool MakeRows(sInspectorElement* node);
    // The deferred node nearest the band, or null when none lies in it.
    sInspectorElement* NextNear() const;

    CQTInspectorViewPrivate* const d;
    bool m_bBuilding = false;
    // BuildBeside is walking towards the next row: the rows it made stay
    // until the keyboard is there, far from what is seen as they may be.
    bool m_bWalking = false;
    // What the rows built so far took, to size the rows not built yet.
    long long m_BuiltHeight = 0;
    long long m_BuiltLines = 0;
    std::vector<sBuilt> m_Built;
};
