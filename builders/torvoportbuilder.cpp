// TorvoPortBuilder: which ports are shown, and as a leaf row or a container of sub-port rows.
#include "torvoportbuilder.h"

#include "cinspectorcontroller.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvocontroller.h"
#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarrayelement.h"
#include "ctorvodynarraywidget.h"
#include "itorvoaccessorleafuibuilder.h"
#include "torvocompoundcontroller.h"
#include "torvonodebuilder.h"
#include "torvoportrows.h"
#include "torvouibuilderregistry.h"
#include "valuerowhelpers.h"

#include <QWidget>

#include <string>

namespace {

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;
using torvo::datamodel::UnspecifiedAccessor;

// Decides whether a port is shown and in what shape, working down a tree of ports. BuildUI drops
// refused ports first, then tries for a single row, and otherwise opens a container and sends each
// sub-port back through the registry, which normally leads to this builder again. The checks are
// therefore repeated at each level. The kind numbers steer the choice, but a leaf builder found
// for the port overrides them.
const int kKindNone = 0;
const int kKindSimple = 1;
// This kind alone does not give a single line: AllSubPortsSimple must agree too. Kind 2 has no
// constant because nothing tests for it; it ends in an ordinary group.
const int kKindSingleLine = 3;
const int kKindDynamicArray = 4;
const int kKindNeverShown = 5;

// The key a direct leaf builder of the port's data type is registered under.
std::string TypeKeyOf(const PortDescriptorAccessor& port)
{
    // The result must equal, character for character, a key given to
    // RegisterDirectTypeLeafUIBuilder, since the registry looks it up in a std::map.
    const torvo::datamodel::ItemAccessor typeItem = port.GetTypeItem();
    return typeItem.GetItemLibrary().GetItemName(typeItem.GetItemID(), false, nullptr);
}

// The argument type picks the registry overload: a string looks up the exact type key, an accessor
// asks the type leaf builders one by one. The key goes first, so a builder registered for the
// exact type beats one that merely accepts the target.
ITorvoAccessorLeafUIBuilder* FindLeafBuilder(const UnspecifiedAccessor& target, const PortDescriptorAccessor& port)
{
    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    if (ITorvoAccessorLeafUIBuilder* builder = registry.GetAccessorLeafUIBuilder(TypeKeyOf(port)))
        return builder;
    return registry.GetAccessorLeafUIBuilder(target);
}

// A kind-3 port is laid out on one line when every sub-port is simple (also
// when it has none).
bool AllSubPortsSimple(PortDescriptorIterator& subPorts)
{
    // The caller's iterator is moved, and is left at the first sub-port that is not simple or at
    // the end. Whoever uses it next has to call Restart.
    for (subPorts.Restart(); !subPorts.IsDone(); subPorts.Next()) {
        torvo::datamodel::TypeDescriptorAccessor type;
        type.CopyFromOtherBaseAccessor(subPorts.Get());
        if (type.GetKind() != kKindSimple)
            return false;
    }
    return true;
}

void AddArraySizeRow(const PortDescriptorAccessor& port, CInspectorView* view, CInspectorController* controller,
                     CInspectorView::sInspectorElement* group)
{
    // Kept in a variable because it is needed after the row is added. With both pointers non-null
    // AddValueRow does not delete them, so the later call is valid.
    CTorvoDynArrayWidget* widget = new CTorvoDynArrayWidget;
    torvo::valueeditor::AddValueRow(widget, new CTorvoDynArrayElement, port, "ArraySize", view, controller, group,
                                    nullptr);
    // The size stays editable even on a locked array port.
    widget->setEnabled(true);
}

} // namespace

TorvoPortBuilder::~TorvoPortBuilder() = default;

bool TorvoPortBuilder::CanBuildUI(const UnspecifiedAccessor& target)
{
    if (!target.IsValidContext())
        return false;
    PortDescriptorAccessor port(target);
    return port.IsValid();
}

void TorvoPortBuilder::BuildUI(const UnspecifiedAccessor& target, CInspectorView* view,
                               CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                               CInspectorView::sRequestSize* size)
{
    if (!view || !controller)
        return;
    PortDescriptorAccessor port(target);
    if (port.TestPortState(true, true, nullptr))
        return;
    if (CTorvoController* torvoController = dynamic_cast<CTorvoController*>(controller)) {
        if (!torvoController->CanDisplayPortTarget(port))
            return;
    }
    const int kind = port.GetKind();
    if (kind == kKindNone || kind == kKindNeverShown)
        return;

    // A leaf builder wins over the kind: even a composite port becomes one row.
    ITorvoAccessorLeafUIBuilder* leafBuilder = FindLeafBuilder(target, port);
    if (leafBuilder || kind == kKindSimple) {
        std::pair<CInspectorDataWidget*, CInspectorDataElement*> row;
        if (leafBuilder)
            row = leafBuilder->BuildLeafUI(target);
        else
            row = {new CTorvoDataWidget, new CTorvoDataElement};
        const std::string label = TorvoNodeBuilder::BuildLabelFromName(port.GetName());
        if (!torvo::valueeditor::AddValueRow(row.first, row.second, port, label.c_str(), view, controller, parent,
                                             size))
            return;
        // The view has asked for the Qt side already; the widget keeps it.
        if (QWidget* widget = row.first->GetQWidget())
            widget->setEnabled(!port.TestPortState(true, false, nullptr));
        return;
    }

    PortDescriptorIterator subPorts = port.GetChildPorts();
    const bool singleLine = kind == kKindSingleLine && AllSubPortsSimple(subPorts);
    const std::string label = TorvoNodeBuilder::BuildLabelFromName(port.GetName());
    CInspectorView::sInspectorElement* container = singleLine
                                                       ? view->AddSingleLineContainer(label.c_str(), size, parent)
                                                       : view->AddGroup(label.c_str(), parent);

    if (kind == kKindDynamicArray)
        AddArraySizeRow(port, view, controller, container);

    // A group of many sub-ports (a long array) makes their rows as they are
    // needed; a single line's cells are made with it.
    subPorts.Restart();
    if (singleLine) {
        TorvoPortRows::BuildAtOnce(subPorts, view, controller, container, size);
        return;
    }
    TorvoPortRows::sPortList list;
    list.m_Parent = port;
    TorvoPortRows::Build(list, view, controller, container, size);
}

ITorvoAccessorUIController* TorvoPortBuilder::CreateUIController(const UnspecifiedAccessor&)
{
    return new TorvoCompoundController;
}
