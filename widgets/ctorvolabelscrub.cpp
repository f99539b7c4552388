// CTorvoLabelScrub: live writes during a drag, one typed edit at its end.
#include "ctorvolabelscrub.h"

#include "ccommandmergescope.h"
#include "choicelisthelpers.h"
#include "citemlibrarybaseelement.h"
#include "cinspectornumberstep.h"
#include "cqtsimpledatawidget.h"
#include "csimpledataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvorowmodel.h"

#include <QLineEdit>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>

using torvo::datamodel::CSimpleValue;
using torvo::datamodel::DataAccessor;
using torvo::datamodel::PortDescriptorAccessor;
using torvo::valueeditor::AccessorOver;

namespace {

struct sNumberRow {
    CQTSimpleDataWidget* m_pField = nullptr;
    CSimpleDataElement* m_pElement = nullptr;
    CTorvoBaseElement* m_pPortElement = nullptr; // null on a data-value row
    CSimpleValue m_Value;
};

bool IsNumberType(int type)
{
    return type == CSimpleValue::eInt32 || type == CSimpleValue::eUInt32 || type == CSimpleValue::eFloat ||
        type == CSimpleValue::eDouble;
}

bool IsInteger(int type)
{
    return type == CSimpleValue::eInt32 || type == CSimpleValue::eUInt32;
}

// The row's field, element and current value when it is a number row that may write now.
bool FindNumberRow(CInspectorView::sInspectorHolder* row, sNumberRow* out)
{
    if (!row)
        return false;
    // A value row (not a count) that may be written now, shown in a field.
    const CTorvoRowModel model(row->m_pElement);
    if (model.GetKind() != CTorvoRowModel::eValue || !model.CanWrite())
        return false;
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    auto* element = dynamic_cast<CSimpleDataElement*>(row->m_pElement);
    if (!field || !element)
        return false;
    out->m_pField = field;
    out->m_pElement = element;
    out->m_pPortElement = dynamic_cast<CTorvoBaseElement*>(element);
    if (out->m_pPortElement) {
        out->m_Value = out->m_pPortElement->GetPort().GetValue();
    } else if (auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element)) {
        out->m_Value = AccessorOver<DataAccessor>(bound->GetTarget()).GetValue();
    } else {
        return false;
    }
    return IsNumberType(out->m_Value.GetType());
}

double NumberOf(const CSimpleValue& value)
{
    const std::string text = torvo::valueeditor::ValueText(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return std::isfinite(number) ? number : 0.0;
}

// One step, made finer by Shift and coarser by Ctrl.
double StepOf(int type, Qt::KeyboardModifiers modifiers)
{
    double step = IsInteger(type) ? 1.0 : 0.1;
    if (modifiers & Qt::ShiftModifier)
        step /= 10.0;
    else if (modifiers & Qt::ControlModifier)
        step *= 10.0;
    return step;
}

// The text of number as a value of type: integers rounded and held in
// range, floating-point values rounded to the finest step.
std::string TextOf(double number, int type)
{
    CSimpleValue value;
    switch (type) {
    case CSimpleValue::eInt32:
        value.SetInt32Value(static_cast<std::int32_t>(std::llround(std::clamp(number, -2147483648.0, 2147483647.0))));
        break;
    case CSimpleValue::eUInt32:
        value.SetUInt32Value(static_cast<std::uint32_t>(std::llround(std::clamp(number, 0.0, 4294967295.0))));
        break;
    case CSimpleValue::eFloat:
        value.SetFloatValue(static_cast<float>(std::clamp(std::round(number * 1000.0) / 1000.0,
                                                          -static_cast<double>(FLT_MAX),
                                                          static_cast<double>(FLT_MAX))));
        break;
    default:
        value.SetDoubleValue(std::clamp(std::round(number * 1000.0) / 1000.0, -DBL_MAX, DBL_MAX));
        break;
    }
    return torvo::valueeditor::ValueText(value);
}

// Enters text in the field as a user would: the editor opened (or the open
// one), given the text and accepted.
bool EnterText(CQTSimpleDataWidget* field, const std::string& text)
{
    if (!field->IsEditing())
        field->StartEditing();
    QLineEdit* editor = field->GetEditor();
    if (!editor)
        return false;
    editor->setText(QString::fromStdString(text));
    field->FinishValueEdit(true);
    return true;
}

} // namespace

CTorvoLabelScrub::CTorvoLabelScrub() = default;
CTorvoLabelScrub::~CTorvoLabelScrub() = default;

bool CTorvoLabelScrub::CanScrub(CInspectorView::sInspectorHolder* row)
{
    sNumberRow number;
    return FindNumberRow(row, &number);
}

bool CTorvoLabelScrub::Step(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers)
{
    sNumberRow number;
    if (!FindNumberRow(row, &number) || steps == 0)
        return false;
    // As Up and Down in the open editor: one unit of the last digit shown;
    // Ctrl makes ten.
    if (modifiers & Qt::ControlModifier)
        steps *= 10;
    CQTSimpleDataWidget* field = number.m_pField;
    if (field->IsEditing())
        return field->StepEditor(steps);
    const int type = number.m_Value.GetType();
    const std::string current = torvo::valueeditor::ValueText(number.m_Value);
    // A new gesture after a pause, on another row, or when something else
    // changed the value since the last step.
    const bool continues = m_step.m_pField == field && m_step.m_LastText == current && m_step.m_Since.isValid()
        && m_step.m_Since.elapsed() <= kStepPauseMs;
    if (!continues) {
        const int serial = m_step.m_Serial + 1;
        m_step = sStepGesture();
        m_step.m_pField = field;
        m_step.m_StartShown = field->GetDisplayText();
        m_step.m_StartText = current;
        m_step.m_LastText = current;
        m_step.m_Serial = serial;
    }
    m_step.m_Since.start();
    const int count = m_step.m_Count + steps;
    std::string text = m_step.m_StartText;
    if (count != 0) {
        const QString stepped = CInspectorNumberStep::Stepped(m_step.m_StartShown, count);
        if (stepped == m_step.m_StartShown)
            return true; // past what the text can hold
        text = stepped.toStdString();
        CSimpleValue value;
        // Integers stop at the ends of their range.
        if (!value.SetFromStringRepresentation(text, type) && IsInteger(type)) {
            CSimpleValue start;
            start.SetFromStringRepresentation(m_step.m_StartText, type);
            text = TextOf(NumberOf(start) + count * CInspectorNumberStep::StepSize(m_step.m_StartShown), type);
        }
    }
    if (text == current)
        return true;
    bool entered = false;
    {
        // The steps of one gesture become one undo step.
        pkf::fwk::CCommandMergeScope merge(CTorvoRowModel(number.m_pElement).GetCommandManager(),
                                           "step " + std::to_string(m_step.m_Serial));
        entered = EnterText(field, text);
    }
    // What the row holds now decides whether the next step continues.
    sNumberRow after;
    if (entered && m_step.m_pField && FindNumberRow(row, &after) && after.m_pField == field) {
        m_step.m_LastText = torvo::valueeditor::ValueText(after.m_Value);
        if (m_step.m_LastText != current)
            m_step.m_Count = count;
    } else {
        m_step = sStepGesture();
    }
    return true;
}

bool CTorvoLabelScrub::Begin(CInspectorView::sInspectorHolder* row)
{
    Forget();
    sNumberRow number;
    if (!FindNumberRow(row, &number))
        return false;
    if (number.m_pPortElement) {
        // The guard is asked once, before anything moves: a refusal shows
        // its one answer and the drag does not start.
        auto modifier = CTorvoRowModel(number.m_pElement).MakeModifier();
        if (!modifier.GetContext() || !modifier.AskModification())
            return false;
    }
    // The guard's answer may have rebuilt the rows.
    if (!FindNumberRow(row, &number))
        return false;
    m_pField = number.m_pField;
    m_pElement = number.m_pElement;
    m_start = number.m_Value;
    m_offset = 0.0;
    m_bWritten = false;
    m_lastText = torvo::valueeditor::ValueText(m_start);
    if (number.m_pPortElement) {
        m_port = number.m_pPortElement->GetPort();
        m_data = torvo::datamodel::UnspecifiedAccessor();
    } else {
        m_port = PortDescriptorAccessor();
        // FindNumberRow has found the element bound to a data value.
        m_data = dynamic_cast<CItemLibraryBaseElement*>(number.m_pElement)->GetTarget();
    }
    // An open editor would fight the live values.
    if (m_pField->IsEditing())
        m_pField->FinishValueEdit(false);
    m_bActive = true;
    return true;
}

void CTorvoLabelScrub::Move(int dx, Qt::KeyboardModifiers modifiers)
{
    if (!m_bActive || !m_pField)
        return;
    const int type = m_start.GetType();
    const double perPixel = IsInteger(type) ? StepOf(type, modifiers) : StepOf(type, modifiers) / 10.0;
    m_offset += dx * perPixel;
    // Back where it started: the start value itself, not a rounding of it.
    const bool atStart = std::fabs(m_offset) < perPixel / 2.0;
    if (atStart)
        m_offset = 0.0;
    const std::string text = atStart ? torvo::valueeditor::ValueText(m_start) : TextOf(NumberOf(m_start) + m_offset, type);
    if (text == m_lastText)
        return;
    CSimpleValue value;
    if (!value.SetFromStringRepresentation(text, type))
        return;
    if (!WriteLive(value)) {
        // Refused after all: what was written goes back, and the drag stops.
        End(false);
        return;
    }
    m_bWritten = true;
    m_lastText = text;
}

void CTorvoLabelScrub::End(bool keep)
{
    if (!m_bActive)
        return;
    const std::string start = torvo::valueeditor::ValueText(m_start);
    const std::string last = m_lastText;
    QPointer<CQTSimpleDataWidget> field = m_pField;
    if (m_bWritten)
        Restore();
    Forget();
    if (keep && last != start && field)
        EnterText(field, last);
}

void CTorvoLabelScrub::Forget()
{
    m_bActive = false;
    m_bWritten = false;
    m_pField = nullptr;
    m_pElement = nullptr;
    m_port = PortDescriptorAccessor();
    m_data = torvo::datamodel::UnspecifiedAccessor();
}

bool CTorvoLabelScrub::WriteLive(const CSimpleValue& value)
{
    bool written = false;
    if (m_port.IsValid()) {
        // The row's compound modifier: its write guard is asked first.
        auto modifier = CTorvoRowModel(m_pElement).MakeModifier();
        if (!modifier.GetContext())
            return false;
        // The value shown: an override value stays an override value.
        written = modifier.SetPortValue(m_port, value, nullptr);
    } else {
        std::unique_ptr<torvo::datamodel::IModifier> modifier(AccessorOver<DataAccessor>(m_data).GetModifier());
        written = modifier && modifier->WriteValue(value, nullptr);
    }
    if (written && m_pField)
        m_pElement->UpdateData();
    return written;
}

void CTorvoLabelScrub::Restore()
{
    // A port write replaces what the port shows, the override value where it
    // has one: writing the start value back restores the port exactly.
    if (m_pField)
        WriteLive(m_start);
}
