// Drag to scrub a number row's label, and the wheel step of a focused number field.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorview.h"
#include "torvodatamodel.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <string>

class CQTSimpleDataWidget;
class CSimpleDataElement;

// Rows of int32, uint32, float and double values (port and data-value rows
// alike; "ArraySize" rows are left out). A drag moves integers by 1 per
// pixel and floating-point values by 0.01; Shift makes it ten times finer,
// Ctrl ten times coarser.
//
// A drag asks the row's write guard once, before anything moves; a refusal
// ends it. During the drag the value is written as the pointer moves,
// without a command, so that the graph and everything watching it follow.
// The release restores the start value the same way and then enters the
// final text in the field, as if typed: one undo step, named as a typed
// edit. A drag released where it started, and Escape, only restore.
//
// Wheel steps: the first step of a gesture fixes its start and its step
// size (one unit of the last digit shown); every later step is counted from
// that start, so that n steps up and n down come back exactly. Steps of one
// row with no longer pause than kStepPauseMs between them are one gesture,
// and its steps merge into one undo step (CCommandMergeScope).
class TORVO_VALUEEDITOR_EXPORT CTorvoLabelScrub {
public:
    // The longest pause between two steps of one gesture.
    static const int kStepPauseMs = 1000;

    CTorvoLabelScrub();
    ~CTorvoLabelScrub();

    // The row holds a number it may write now (not read-only, enabled).
    static bool CanScrub(CInspectorView::sInspectorHolder* row);
    // Wheel notches (steps > 0 up) over a focused field: as Up and Down
    // (Ctrl: ten steps each); without an open editor a typed edit, with one,
    // the editor's text moves.
    bool Step(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers);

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
    // The steps of one gesture on one field.
    struct sStepGesture {
        QPointer<CQTSimpleDataWidget> m_pField;
        QString m_StartShown;        // the field's text at the first step
        std::string m_StartText;     // the value at the first step
        std::string m_LastText;      // the value the last step left
        int m_Count = 0;
        int m_Serial = 0;
        QElapsedTimer m_Since;
    };

    bool WriteLive(const torvo::datamodel::CSimpleValue& value);
    void Restore();

    bool m_bActive = false;
    QPointer<CQTSimpleDataWidget> m_pField;
    CSimpleDataElement* m_pElement = nullptr;
    // A port row: the port; a data-value row: the value.
    torvo::datamodel::PortDescriptorAccessor m_port;
    torvo::datamodel::UnspecifiedAccessor m_data;
    torvo::datamodel::CSimpleValue m_start;
    double m_offset = 0.0;
    std::string m_lastText;
    bool m_bWritten = false;
    sStepGesture m_step;
};
