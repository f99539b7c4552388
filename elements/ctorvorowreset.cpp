// CTorvoRowReset: defaults by row kind, the test against them, and the reset as one command.
#include "ctorvorowreset.h"

#include "applicationcomplexcommandmaker.h"
#include "cenumdataelement.h"
#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "cinspectorelementcall.h"
#include "citemlibrarybaseelement.h"
#include "ctorvorowmodel.h"
#include "itorvorowbinding.h"

using torvo::datamodel::CSimpleValue;
using torvo::datamodel::DataAccessor;
using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::TypeAccessor;

namespace {

// The row's item type: the port's, or the data value's.
TypeAccessor TypeOf(const CTorvoRowModel& model)
{
    const PortDescriptorAccessor port(model.GetTarget());
    if (port.IsValid())
        return port.GetType();
    const DataAccessor data(model.GetTarget());
    return data.IsValid() ? data.GetDataType() : TypeAccessor();
}

// The current item of the row differs from the default (entry in the row's terms).
bool ItemDiffers(const CTorvoRowModel& model, const std::string& entry)
{
    const PortDescriptorAccessor port(model.GetTarget());
    if (model.GetKind() == CTorvoRowModel::eCount)
        return std::to_string(port.GetArraySize()) != entry;
    if (port.IsValid() && port.HasNodeOverrideValue(true))
        return true;
    const TypeAccessor type = TypeOf(model);
    CSimpleValue value = port.IsValid() ? port.GetValue() : DataAccessor(model.GetTarget()).GetValue();
    if (value.IsValid())
        return value != type.GetDefaultValue();
    // A composite row (an asset reference) shows its value by key.
    return model.GetShownKey() != entry;
}

// A name as its row's label shows it: without a leading "m_".
std::string LabelOf(const std::string& name)
{
    return name.compare(0, 2, "m_") == 0 && name.size() > 2 ? name.substr(2) : name;
}

// "Mixer.gain", "Mixer.material.roughness", "Render quality", "roughness":
// the item as the history names its edits (a member of a data value by its
// own label).
std::string ItemName(const CTorvoRowModel& model)
{
    const PortDescriptorAccessor port(model.GetTarget());
    if (!port.IsValid())
        return LabelOf(DataAccessor(model.GetTarget()).GetDisplayName());
    const std::string path = port.GetPath();
    const std::size_t dot = path.find('.');
    std::string name = path.substr(0, dot);
    std::size_t from = dot == std::string::npos ? path.size() : dot + 1;
    while (from < path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        name += "." + LabelOf(path.substr(from, end - from));
        from = end + 1;
    }
    return name;
}

// Writes the type's default as the own value of the row's port, on every
// item whose own value differs from it.
void WriteOwnDefault(CTorvoRowModel& model)
{
    CInspectorDataElement* element = model.GetElement();
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    if (!bound)
        return;
    model.GetBinding().WriteRow(element, *bound, [&model, element]() {
        const PortDescriptorAccessor port = CTorvoRowModel::PortOf(element);
        const CSimpleValue value = port.GetType().GetDefaultValue();
        if (!value.IsValid() || port.GetOwnValue() == value)
            return false;
        torvo::datamodel::CompoundModifierAccessor modifier = model.MakeModifier();
        return modifier.SetPortValue(port, value, model.GetCommandManager());
    }, "Reset");
}

} // namespace

bool CTorvoRowReset::DefaultEntry(const CTorvoRowModel& model, std::string* entry)
{
    const TypeAccessor type = TypeOf(model);
    if (!type.IsValid())
        return false;
    switch (model.GetKind()) {
    case CTorvoRowModel::eCount:
        *entry = std::to_string(type.GetDefaultSize());
        return true;
    case CTorvoRowModel::eCheck:
        *entry = type.GetDefaultValue().GetBoolValue() ? "true" : "false";
        return type.GetDefaultValue().IsValid();
    case CTorvoRowModel::eValue:
    case CTorvoRowModel::eText:
        *entry = torvo::valueeditor::ValueText(type.GetDefaultValue());
        return type.GetDefaultValue().IsValid();
    case CTorvoRowModel::eChoice: {
        // An enumeration's default by its key; a reference's default is the
        // null identifier. Either must be one of the row's choices.
        const CSimpleValue value = type.GetDefaultValue();
        std::string key = value.GetType() == CSimpleValue::eInt32 ? torvo::valueeditor::EnumKeyTextOf(value)
                                                                   : torvo::valueeditor::ValueText(value);
        if (!value.IsValid())
            key = "00000000-0000-0000-0000-000000000000";
        auto* choices = dynamic_cast<CEnumDataElement*>(model.GetElement());
        if (!choices || choices->FindEnum(key) < 0)
            return false;
        *entry = key;
        return true;
    }
    default:
        return false;
    }
}

bool CTorvoRowReset::Differs(const CTorvoRowModel& model)
{
    std::string entry;
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(model.GetElement());
    if (!bound || !DefaultEntry(model, &entry))
        return false;
    // Every item of a selection is looked at: one that differs is enough.
    const bool allAtDefault = model.GetBinding().CheckRow(model.GetElement(), *bound,
                                                          [&]() { return !ItemDiffers(model, entry); });
    return !allAtDefault;
}

bool CTorvoRowReset::Reset(CTorvoRowModel& model)
{
    std::string entry;
    if (!model.CanWrite() || !DefaultEntry(model, &entry) || !Differs(model))
        return false;
    const std::string items = model.GetBinding().GetItemsLabel();
    const PortDescriptorAccessor port(model.GetTarget());
    const std::string name = items.empty()
        ? "Reset " + ItemName(model) + " to default"
        : "Reset " + (port.IsValid() ? LabelOf(port.GetName()) : ItemName(model)) + " to default on " + items;
    // The element stays while this runs, even if a write refills the view.
    CInspectorElementCall call(model.GetElement());
    pkf::fwk::ApplicationComplexCommandMaker command(model.GetCommandManager(), name.c_str());
    // A refused removal (a read-only asset) ends the reset: the guard has
    // said no once, and is not asked again.
    if (model.CanRemoveOverride() && !model.RemoveOverride())
        return false;
    // The row reads its items again before the default goes in: the entry is
    // compared with what the row shows now.
    model.Reset();
    const PortDescriptorAccessor leaf = CTorvoRowModel::PortOf(model.GetElement());
    bool changed = true;
    if (leaf.IsValid() && leaf.GetChildPorts().IsDone()) {
        // A port goes back to its own value: check boxes and choices write
        // overrides, which would leave the port overridden with the default.
        WriteOwnDefault(model);
        model.Reset();
    } else {
        std::string why;
        changed = model.Write(entry, &why) == CTorvoRowModel::eWritten || !model.IsOverridden();
    }
    // The writes inside name the group after themselves; the reset names it last.
    command.SetName(name);
    return changed;
}
