// The plug-in's row hook: overrides, their removal, screen-reader texts and scrubbing, from the row model.
#pragma once

#include "torvo_valueeditor_export.h"

#include "ctorvolabelscrub.h"
#include "iinspectorrowextension.h"
#include "torvodatamodel.h"

// Every row bound to a port whose value is overridden on its node gets a mark
// at the end of its label, whatever its kind; the mark's tooltip tells the
// node's value and the one underneath. A press on it, Delete on the focused
// row and the screen reader's action remove the override through the row's
// model (CTorvoRowModel::RemoveOverride), for every row kind; nothing happens
// on a read-only or disabled row. Number rows scrub on a drag of their label
// and step on the wheel while focused (CTorvoLabelScrub). The context menu is
// the host's: a host derives from this class to offer one.
class TORVO_VALUEEDITOR_EXPORT CTorvoRowExtension : public IInspectorRowExtension {
public:
    CTorvoRowExtension();
    ~CTorvoRowExtension() override;

    // The instance a controller installs on its view when the host installed none.
    static CTorvoRowExtension& GetDefault();

    bool HasLabelMark(CInspectorView::sInspectorHolder* row, QString* toolTip) override;
    void PressLabelMark(CInspectorView::sInspectorHolder* row) override;
    bool CanRemoveOverride(CInspectorView::sInspectorHolder* row) override;
    bool RemoveOverride(CInspectorView::sInspectorHolder* row) override;
    // The row's type ("float", or its kind: "on or off", "choice", ...) and,
    // for a port row, ", overridden" or ", not overridden".
    QString Describe(CInspectorView::sInspectorHolder* row) override;
    bool IsCount(CInspectorView::sInspectorHolder* row) override;
    bool NumberBounds(CInspectorView::sInspectorHolder* row, double* minimum, double* maximum) override;
    bool IsWholeNumber(CInspectorView::sInspectorHolder* row) override;
    bool CanScrub(CInspectorView::sInspectorHolder* row) override;
    bool BeginScrub(CInspectorView::sInspectorHolder* row) override;
    void Scrub(CInspectorView::sInspectorHolder* row, int dx, Qt::KeyboardModifiers modifiers) override;
    void EndScrub(CInspectorView::sInspectorHolder* row, bool keep) override;
    bool WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers) override;
    // What the row's port or data value is for, its type, default and range
    // (the row model's); for a group or a single line made for a port, the
    // same of that port (CTorvoGroupPort).
    QString LabelToolTip(CInspectorView::sInspectorElement* node) override;
    // A link for an input a connection drives, an arrow for an output.
    eLabelBadge GetLabelBadge(CInspectorView::sInspectorHolder* row) override;
    // The row model's Reset to Default.
    bool CanResetToDefault(CInspectorView::sInspectorHolder* row) override;
    bool ResetToDefault(CInspectorView::sInspectorHolder* row) override;

    // The row's port is driven by a connection whose source can be shown.
    bool CanGoToSource(CInspectorView::sInspectorHolder* row);
    // Asks the host to show the port that drives the row (SelectItem);
    // false when the row has no source or the host showed nothing.
    bool GoToSource(CInspectorView::sInspectorHolder* row);
    // The host's part: select item (a port) where the host shows its items,
    // and answer whether it did. The base selects nothing.
    virtual bool SelectItem(const torvo::datamodel::UnspecifiedAccessor& item);

    CTorvoRowExtension(const CTorvoRowExtension&) = delete;
    CTorvoRowExtension& operator=(const CTorvoRowExtension&) = delete;

private:
    CTorvoLabelScrub m_scrub;
};
