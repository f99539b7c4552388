// TorvoDataBuilder: a plain data value as one row, or as a group of member rows.
#include "torvodatabuilder.h"

#include "cgenericdataelement.h"
#include "choicelisthelpers.h"
#include "ctorvodatawidget.h"
#include "itorvoaccessorleafuibuilder.h"
#include "torvocompoundcontroller.h"
#include "torvonodebuilder.h"
#include "torvouibuilderregistry.h"
#include "valuerowhelpers.h"

#include <set>
#include <string>

using torvo::datamodel::DataAccessor;
using torvo::datamodel::TypeAccessor;
using torvo::valueeditor::AccessorOver;

namespace {

// The direct leaf builder of the value's type key, following aliases to the
// end of the chain or the first hit. A chain that comes back to a type it
// has seen stops there.
ITorvoAccessorLeafUIBuilder* FindDirectLeafBuilder(TorvoUIBuilderRegistry& registry, TypeAccessor type)
{
    // Keys already visited. If A aliases B and B aliases A, the third pass fails to insert A again
    // and the search ends with null instead of looping forever.
    std::set<std::string> seen;
    for (;;) {
        const std::string key = type.GetTypeAsString(false);
        if (ITorvoAccessorLeafUIBuilder* builder = registry.GetAccessorLeafUIBuilder(key))
            return builder;
        // The content type is tested first, so a key is recorded only when there is an alias to
        // follow.
        if (type.GetContentType() != 2 || !seen.insert(key).second)
            return nullptr;
        type = type.GetAliasedType();
    }
}

// One member of another type is enough to refuse the single line. Zero members would pass, but
// BuildUI returns before asking in that case.
bool IsSingleLine(const DataAccessor& data, int memberCount)
{
    if (data.GetType() != 3)
        return false;
    for (int index = 0; index < memberCount; ++index) {
        if (data.GetMemberAt(index).GetType() != 1)
            return false;
    }
    return true;
}

} // namespace

TorvoDataBuilder::~TorvoDataBuilder() = default;

bool TorvoDataBuilder::CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (!target.IsValidContext())
        return false;
    return AccessorOver<DataAccessor>(target).IsValid();
}

void TorvoDataBuilder::BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                               CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                               CInspectorView::sRequestSize* size)
{
    // Only the view and the controller are required; a null parent means top level.
    if (!view || !controller)
        return;
    const auto data = AccessorOver<DataAccessor>(target);
    const int kind = data.GetType();
    if (kind == 0)
        return;

    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    // The type's own key and its aliases are tried first; the registry is asked about the whole
    // target only when that finds nothing.
    ITorvoAccessorLeafUIBuilder* leaf = FindDirectLeafBuilder(registry, data.GetDataType());
    if (!leaf)
        leaf = registry.GetAccessorLeafUIBuilder(target);

    const std::string label = TorvoNodeBuilder::BuildLabelFromName(data.GetDisplayName());
    // A leaf builder wins over the structure: a value of kind 3 that has one becomes a single row
    // and its members are not visited. Without one, kind 1 falls back to the generic element and
    // other kinds go on to their members.
    if (leaf || kind == 1) {
        std::pair<CInspectorDataWidget*, CInspectorDataElement*> row;
        if (leaf)
            row = leaf->BuildLeafUI(target);
        else
            row = {new CTorvoDataWidget, new CGenericDataElement};
        torvo::valueeditor::AddValueRow(row.first, row.second, data, label.c_str(), view, controller, parent, size);
        return;
    }

    const int memberCount = data.GetNbMembers();
    if (memberCount <= 0)
        return;
    // With kind 3, three members of type 1 share one line; if one of them is of type 3, all three
    // go into a group.
    CInspectorView::sInspectorElement* container = IsSingleLine(data, memberCount)
        ? view->AddSingleLineContainer(label.c_str(), size, parent)
        : view->AddGroup(label.c_str(), parent);
    for (int index = 0; index < memberCount; ++index) {
        const DataAccessor member = data.GetMemberAt(index);
        // The registry picks a builder for each member, so a nested compound can come back to this
        // method with the container as its parent. A member without a builder adds no row.
        if (ITorvoAccessorUIBuilder* builder = registry.GetAccessorUIBuilder(member))
            builder->BuildUI(member, view, controller, container, size);
    }
}

ITorvoAccessorUIController* TorvoDataBuilder::CreateUIController(const torvo::datamodel::UnspecifiedAccessor& /*target*/)
{
    // The target is not needed yet: the new controller receives it through InitOnTarget, which the
    // owner calls right after creation.
    return new TorvoCompoundController();
}
