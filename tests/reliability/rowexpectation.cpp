// Reading a row's expected value from the graph, independently of the elements' code.
#include "rowexpectation.h"

#include "cbooldataelement.h"
#include "cenumdataelement.h"
#include "cgenericboolelement.h"
#include "cgenericdataelement.h"
#include "cgenericenumelement.h"
#include "citemlibrarybaseelement.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"
#include "csimpledataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvoboolelement.h"
#include "ctorvodataelement.h"
#include "ctorvodynarrayelement.h"
#include "ctorvoenumelement.h"
#include "dictionaryelement.h"
#include "torvodatamodel.h"
#include "uidelement.h"
#include "uidgenericelement.h"

#include <cstdio>

using namespace torvo::datamodel;

namespace {

// An element not bound to an item gives an empty accessor, which the callers then see as an
// invalid target.
UnspecifiedAccessor TargetOf(CInspectorDataElement* element)
{
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    return bound ? bound->GetTarget() : UnspecifiedAccessor();
}

// Gives empty text for an invalid value and for type 0, so neither is asked for its
// representation.
std::string ValueText(const CSimpleValue& value)
{
    return value.IsValid() && value.GetType() != 0 ? value.GetStringRepresentation(-1) : std::string();
}

// Choice rows are compared by their integer key: an Int32 value of 3 gives "3", while a value of
// another type gives empty text.
std::string IntegerKey(const CSimpleValue& value)
{
    return value.IsValid() && value.GetType() == CSimpleValue::eInt32 ? std::to_string(value.GetInt32Value())
                                                                       : std::string();
}

// Answers 1 or 0. When the port asks for the check and CheckOverride clears goOn, the answer is 0
// without looking for an override value.
int OverrideFlag(const PortDescriptorAccessor& port)
{
    bool goOn = true;
    if (port.NeedsOverrideCheck())
        port.CheckOverride(goOn);
    return goOn && port.HasNodeOverrideValue(true) ? 1 : 0;
}

// written counts the bytes including this one, starting at 1. Dashes after bytes 4, 6, 8 and 10
// split 16 bytes into groups of 8-4-4-4-12 hex digits.
void AppendByte(std::string& text, int written, unsigned value)
{
    // Two digits and the terminator; the mask below keeps the value to two digits, so 0x0A gives
    // "0A" and nothing is cut off.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", value & 0xFFu);
    text += hex;
    if (written == 4 || written == 6 || written == 8 || written == 10)
        text += "-";
}

PortDescriptorAccessor FirstChild(const PortDescriptorAccessor& port)
{
    PortDescriptorIterator it = port.GetChildPorts();
    return it.IsDone() ? PortDescriptorAccessor() : it.Get();
}

std::string PortUidText(const PortDescriptorAccessor& port)
{
    if (!port.IsValid())
        return std::string();
    std::string text;
    int written = 0;
    // The bytes are the ports two levels down, under the first child of the first child. written
    // is raised before the call because AppendByte counts from 1.
    for (PortDescriptorIterator it = FirstChild(FirstChild(port)).GetChildPorts(); !it.IsDone(); it.Next())
        AppendByte(text, ++written, it.Get().GetValue().GetUInt8Value());
    return text;
}

std::string DataUidText(const DataAccessor& value)
{
    if (!value.IsValid())
        return std::string();
    // The same nesting as in PortUidText, reached by member index. Both must build the text alike;
    // a value with no byte members gives empty text.
    const DataAccessor bytes = value.GetMemberAt(0).GetMemberAt(0);
    std::string text;
    for (int i = 0; i < bytes.GetNbMembers(); ++i)
        AppendByte(text, i + 1, bytes.GetMemberAt(i).GetValue().GetUInt8Value());
    return text;
}

} // namespace

// Works out what a row should show from the graph alone, for comparison with ElementRowState. The
// first class that matches decides, so a class derived from another one tested here must be tested
// before its base.
sRowState ExpectedRowState(CInspectorDataElement* element)
{
    const UnspecifiedAccessor target = TargetOf(element);
    // Both views are made from the same target; the branch taken knows whether the element is
    // bound to a port or to a data value and reads only that one.
    const PortDescriptorAccessor port(target);
    const DataAccessor data(target);
    const bool targetValid = target.IsValid();
    sRowState state;
    state.known = true;
    if (dynamic_cast<CTorvoBoolElement*>(element)) {
        // A target without a usable bool reads as "false", so a check box row never expects empty
        // text.
        state.text = port.GetValue().GetBoolValueWithDefault(false) ? "true" : "false";
        state.override = OverrideFlag(port);
    } else if (dynamic_cast<CGenericBoolElement*>(element)) {
        state.text = data.GetValue().GetBoolValueWithDefault(false) ? "true" : "false";
    } else if (dynamic_cast<CTorvoDynArrayElement*>(element)) {
        // A port of another kind expects empty text, not "0", which stands for an array that
        // really has no entries.
        state.text = targetValid && port.GetKind() == 4 ? std::to_string(port.GetArraySize()) : std::string();
    } else if (dynamic_cast<CTorvoDataElement*>(element)) {
        state.text = targetValid ? ValueText(port.GetValue()) : std::string();
        state.override = OverrideFlag(port);
    } else if (dynamic_cast<CGenericDataElement*>(element)) {
        state.text = ValueText(data.GetValue());
    } else if (dynamic_cast<CTorvoEnumElement*>(element)) {
        // The text is the key, not the label shown to the user; labels are compared through
        // ElementDisplayText.
        state.text = targetValid ? IntegerKey(port.GetValue()) : std::string();
    } else if (dynamic_cast<CGenericEnumElement*>(element)) {
        state.text = targetValid ? IntegerKey(data.GetValue()) : std::string();
    } else if (dynamic_cast<DictionaryElement*>(element)) {
        state.text = port.IsValid() ? port.GetValue().GetStringValue() : std::string();
    } else if (dynamic_cast<UIDElement*>(element)) {
        state.text = PortUidText(port);
    } else if (dynamic_cast<UIDGenericElement*>(element)) {
        state.text = DataUidText(data);
    } else {
        // Tells the caller that this class is not covered, which empty text alone could not, since
        // empty is a valid expectation above.
        state.known = false;
    }
    return state;
}

// The element's own answer, in the same form as ExpectedRowState: "true" or "false" for check
// boxes, the value string for the rest. known stays unset for other elements.
sRowState ElementRowState(CInspectorDataElement* element)
{
    sRowState state;
    if (auto* check = dynamic_cast<CBoolDataElement*>(element)) {
        state.known = true;
        state.text = check->GetValue() ? "true" : "false";
    } else if (auto* simple = dynamic_cast<CSimpleDataElement*>(element)) {
        state.known = true;
        state.text = simple->GetValueString();
    }
    // Only the two classes for which ExpectedRowState fills in override, so the other rows keep
    // the same default on both sides. The second cast is used unchecked and relies on both
    // deriving from CTorvoBaseElement.
    if (dynamic_cast<CTorvoBoolElement*>(element) || dynamic_cast<CTorvoDataElement*>(element))
        state.override = dynamic_cast<CTorvoBaseElement*>(element)->IsValueOverride() ? 1 : 0;
    return state;
}

// Reads what the widget holds on screen. A choice picker gives its display text, so compare with
// ElementDisplayText rather than with ElementRowState. A null or unknown widget gives empty text.
std::string WidgetRowText(CInspectorDataWidget* widget)
{
    if (auto* box = dynamic_cast<CQTSimpleBoolWidget*>(widget))
        return box->IsChecked() ? "true" : "false";
    if (auto* field = dynamic_cast<CQTSimpleDataWidget*>(widget))
        return field->GetDisplayText().toStdString();
    if (auto* text = dynamic_cast<CQTSimpleTextWidget*>(widget))
        return text->GetText().toStdString();
    if (auto* picker = dynamic_cast<CQTEnumDataWidget*>(widget))
        return picker->GetDisplayText().toStdString();
    return std::string();
}

std::string ElementDisplayText(CInspectorDataElement* element)
{
    // Choice elements show a label while their row state may hold a key; for other elements the
    // shown text and the state's text are the same.
    if (auto* choices = dynamic_cast<CEnumDataElement*>(element))
        return choices->GetDisplayString();
    return ElementRowState(element).text;
}

bool RowTargetIsValid(CInspectorDataElement* element)
{
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    // An element that has no target to lose counts as valid; only a bound one whose item is gone
    // answers false.
    return !bound || bound->GetTarget().IsValid();
}
