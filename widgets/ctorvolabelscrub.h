// Drag to scrub a number row's label, and the wheel step of a focused number field.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorview.h"
#include "torvodatamodel.h"

#include <QPointer>

class CQTSimpleDataWidget;
class CSimpleDataElement;

// Rows of int32, uint32, float and double values (port and data-value rows
// alike; "ArraySize" rows are left out). A drag moves integers by 1 per
// pixel and floating-point values by 0.01; Shift makes it ten times finer,
// Ctrl ten times coarser.
//
// During a drag the value is written as the pointer moves, without a
// command, so that the graph and everything watching it follow. The release
// restores the start value the same way and then enters the final text in
// the field, as if typed: one undo step, named as a typed edit. Escape only
// restores.
class TORVO_VALUEEDITOR_EXPORT CTorvoLabelScrub {
public:
    CTorvoLabelScrub();
    ~CTorvoLabelScrub();

    // The row holds a number it may write now (not read-only, enabled).
    static bool CanScrub(CInspectorView::sInspectorHolder* row);
    // Wheel notches (steps > 0 up) over a focused field: as Up and Down, one
    // unit of the last digit shown each (Ctrl: ten); without an open editor
    // a typed edit, one undo step; with one, the editor's text moves.
    static bool Step(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers);

    bool Begin(CInspectorView::sInspectorHolder* row);
    void Move(int dx, Qt::KeyboardModifiers modifiers);
    // keep: the release; otherwise Escape.
    void End(bool keep);
    // The row went: nothing more is written.
    void Forget();
    bool IsActive() const { return m_bActive; }

    CTorvoLabelScrub(const CTorvoLabelScrub&) = delete;
    CTorvoLabelScrub& operator=(const CTorvoLabelScrub&) = delete;

private:
    bool WriteLive(const torvo::datamodel::CSimpleValue& value);
    void Restore();

    bool m_bActive = false;
    QPointer<CQTSimpleDataWidget> m_pField;
    CSimpleDataElement* m_pElement = nullptr;
    // A port row: the port, its value and own value at the start, and
    // whether it was overridden; a data-value row: the value.
    torvo::datamodel::PortDescriptorAccessor m_port;
    torvo::datamodel::UnspecifiedAccessor m_data;
    torvo::datamodel::CSimpleValue m_start;
    torvo::datamodel::CSimpleValue m_startOwn;
    bool m_bStartOverridden = false;
    double m_offset = 0.0;
    std::string m_lastText;
};
