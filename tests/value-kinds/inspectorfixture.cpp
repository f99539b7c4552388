// Test fixture: a graph loaded from a JSON file, a real undo stack and an inspector view with its controller.
#include "inspectorfixture.h"

#include "cbooldataelement.h"
#include "cenumdataelement.h"
#include "cgraphfile.h"
#include "cqtenumdatawidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <fstream>
#include <sstream>

using namespace torvo::datamodel;

// Reads in binary mode, so the bytes arrive with no newline translation. A file that cannot be
// opened gives an empty string, not an error, and it is then up to the JSON loader to refuse it.
std::string ReadFixtureFile(const std::string& name)
{
    std::ifstream file(std::string(TORVO_SOURCE_DIR) + "/tests/value-kinds/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

namespace {

// Appends to out without clearing it, a parent before its children: "Shapes" comes ahead of
// "Shapes/quality".
void ListChildren(const std::vector<CInspectorView::sInspectorElement*>& children, std::vector<ViewItem>& out)
{
    for (CInspectorView::sInspectorElement* child : children) {
        ViewItem entry;
        entry.path = CQTInspectorView::GetLabelPath(child);
        entry.item = child;
        // Only holders carry an element and a widget. For other items both stay null, which is how
        // FindRow tells rows from groups.
        if (auto* holder = dynamic_cast<CInspectorView::sInspectorHolder*>(child)) {
            entry.element = holder->m_pElement;
            entry.widget = holder->m_pWidget;
        }
        out.push_back(entry);
        ListChildren(child->m_Children, out);
    }
}

// Accepts null, so callers can pass the result of a failed cast and get false. True also
// guarantees a popup list, which the pick helpers then use without checking.
bool OpenPopup(CQTEnumDataWidget* widget)
{
    if (!widget)
        return false;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, widget->height() / 2));
    return widget->IsPopupOpen() && widget->GetPopupList();
}

// Siblings are joined by commas and nesting is written in braces, for example
// "group:Shapes{flag,quality}". No children give an empty string.
std::string DescribeChildren(const std::vector<CInspectorView::sInspectorElement*>& children)
{
    std::string text;
    for (const CInspectorView::sInspectorElement* child : children) {
        if (!text.empty())
            text += ",";
        if (child->m_Kind == CInspectorView::eRow) {
            text += child->m_Label;
            continue;
        }
        // Anything that is neither a row nor a group is written as "line:".
        text += child->m_Kind == CInspectorView::eGroup ? "group:" : "line:";
        text += child->m_Label + "{" + DescribeChildren(child->m_Children) + "}";
    }
    return text;
}

} // namespace

std::vector<ViewItem> ListView(const CInspectorView& view)
{
    std::vector<ViewItem> items;
    ListChildren(view.GetTopLevel(), items);
    return items;
}

// A group with the same path is passed over because it has no element. If several rows share a
// path, the first in depth-first order is returned.
ViewItem FindRow(const CInspectorView& view, const std::string& path)
{
    for (const ViewItem& entry : ListView(view)) {
        if (entry.path == path && entry.element)
            return entry;
    }
    return ViewItem();
}

std::string DescribeView(const CInspectorView& view)
{
    return DescribeChildren(view.GetTopLevel());
}

// The check box is tried first, so an element that matches both casts reads as "true" or "false".
// Null or any other element gives an empty string.
std::string ShownValue(CInspectorDataElement* element)
{
    if (auto* check = dynamic_cast<CBoolDataElement*>(element))
        return check->GetValue() ? "true" : "false";
    if (auto* simple = dynamic_cast<CSimpleDataElement*>(element))
        return simple->GetValueString();
    return std::string();
}

// An element that is null or no enumeration gives an empty list, the same as an enumeration
// without choices.
std::vector<std::string> ShownChoices(CInspectorDataElement* element)
{
    std::vector<std::string> choices;
    if (auto* list = dynamic_cast<CEnumDataElement*>(element)) {
        for (int index = 0; index < list->GetEnumCount(); ++index)
            choices.push_back(list->GetEnumValue(index) + "=" + list->GetEnumLabel(index));
    }
    return choices;
}

bool PickChoice(CQTEnumDataWidget* widget, const QString& label)
{
    if (!OpenPopup(widget))
        return false;
    QListWidget* list = widget->GetPopupList();
    const QList<QListWidgetItem*> found = list->findItems(label, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // The item's rectangle is in viewport coordinates, so a row scrolled out of sight must be
    // brought in before its centre can be clicked.
    list->scrollToItem(found.first());
    const QPoint centre = list->visualItemRect(found.first()).center();
    // Item views take their mouse events through the viewport, not the outer widget.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    // Runs pending events before returning, so callers can check the graph and the stack at once.
    QApplication::processEvents();
    return true;
}

bool PickChoiceByKeys(CQTEnumDataWidget* widget, const QString& text)
{
    if (!OpenPopup(widget))
        return false;
    // The casts give both branches one type, which the conditional operator needs for two
    // different widget classes.
    QWidget* typedInto = widget->GetPopupFilter() ? static_cast<QWidget*>(widget->GetPopupFilter())
                                                  : static_cast<QWidget*>(widget->GetPopupList());
    QTest::keyClicks(typedInto, text);
    QTest::keyClick(typedInto, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

// With steps at 0, Return is pressed on the row that is current when the popup opens.
bool PickChoiceByArrows(CQTEnumDataWidget* widget, int steps)
{
    if (!OpenPopup(widget))
        return false;
    QWidget* keys = widget->GetPopupFilter() ? static_cast<QWidget*>(widget->GetPopupFilter())
                                             : static_cast<QWidget*>(widget->GetPopupList());
    for (int step = 0; step < steps; ++step)
        QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

// A refused file leaves graph null and the reason in loadError, so tests assert graph before
// anything else. View and controller are linked both ways here, ahead of any Show.
InspectorFixture::InspectorFixture(const std::string& file)
{
    graph = CGraphFile::FromJson(ReadFixtureFile(file), file, &loadError);
    controller.SetView(&view);
    view.SetController(&controller);
    view.resize(480, 900);
}

// Members go in reverse order of declaration: the controller before the view, the command manager
// before the stack it points to, and the graph after all of them.
InspectorFixture::~InspectorFixture() = default;

CompoundAccessor InspectorFixture::Compound(const std::string& name) const
{
    return graph ? graph->FindCompound(name) : CompoundAccessor();
}

// Looks only in the compound "Main", the default of Compound().
NodeAccessor InspectorFixture::Node(const std::string& name) const
{
    return Compound().FindNode(name);
}

PortDescriptorAccessor InspectorFixture::Port(const std::string& node, const std::string& port) const
{
    return Node(node).FindPort(port);
}

// Goes down one level for each name, taking the first child that matches. "m_objectId/m_bytes"
// enters m_objectId, then m_bytes; an empty path returns port itself.
PortDescriptorAccessor InspectorFixture::SubPort(const PortDescriptorAccessor& port, const std::string& path) const
{
    PortDescriptorAccessor current = port;
    std::istringstream names(path);
    std::string name;
    while (std::getline(names, name, '/')) {
        // Starts empty at each level, so a name that is not found gives an empty accessor and not
        // the parent.
        PortDescriptorAccessor next;
        for (PortDescriptorIterator it = current.GetChildPorts(); !it.IsDone(); it.Next()) {
            if (it.Get().GetName() == name) {
                next = it.Get();
                break;
            }
        }
        current = next;
    }
    return current;
}

DataAccessor InspectorFixture::Value(const std::string& name) const
{
    return graph ? graph->FindValue(name) : DataAccessor();
}

CompoundModifierAccessor InspectorFixture::Modifier(const std::string& compound) const
{
    CompoundModifierAccessor modifier(Compound(compound));
    modifier.Initialize();
    return modifier;
}

// The controller needs its target before it can fill the view. Passing the fixture's manager is
// what makes edits land on stack, where tests count them.
void InspectorFixture::Show(const UnspecifiedAccessor& target)
{
    controller.SetTarget(&manager, target, nullptr);
    controller.FillInspectorView();
}
