// Test fixtures of the plug-in: documents, the counting controller and view, the tree dump.
#include "inspectortestsupport.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace torvotest {

// Namespace-scope constants have internal linkage by default; the extern declarations in the
// header give these four external linkage, so the other test files link to the same strings.
// MakeDocument writes the two compound ids and QualityAndListTypes the two type keys, so a port's
// "type" refers to its definition by the constant that defined it.
const char* const kCompoundId = "3B7D9E21-6C4A-4F8B-A0D2-5E1F7C3B9A64";
const char* const kOtherCompoundId = "7A1C3E5F-2B4D-4F60-8A9C-0E2D4F6B8A13";
const char* const kQualityType = "8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15";
const char* const kFloatListType = "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357";

std::string QualityAndListTypes(int listSize)
{
    // Two JSON objects joined by a comma, without the enclosing brackets, so a caller can append
    // more types after a further comma, as DescribedDocument does. The array's closing brace is
    // added after the number: listSize 2 ends in "size":2}.
    return std::string(R"({"key":")") + kQualityType + R"(","name":"Quality","kind":1,"contentType":"enum",
            "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]},
           {"key":")" + kFloatListType + R"(","name":"FloatList","kind":4,"elementType":"float","size":)"
        + std::to_string(listSize) + "}";
}

std::string OverrideMarkPorts()
{
    // Where a port has both a value and an override the two differ (false and true, 0.5 and 0.75),
    // so a row's text shows which of them it reads.
    return R"({"name":"flag","type":"bool","value":false,"override":true},
            {"name":"plainFlag","type":"bool"},
            {"name":"gain","type":"float","value":0.5,"override":0.75},
            {"name":"plainGain","type":"float","value":0.25})";
}

std::string MakeDocument(const std::string& types, const std::string& nodes, const std::string& connections,
                         const std::string& assets, const std::string& values)
{
    // The fragments are pasted in as they come, neither escaped nor checked, and an empty one
    // leaves an empty array. Values belong to the library, while assets sit beside the list of
    // libraries.
    std::ostringstream json;
    json << "{\"format\":\"torvo-graph\",\"version\":1,\"libraries\":[{\"name\":\"Test\",\"types\":[" << types
         << "],\"compounds\":[{\"id\":\"" << kCompoundId << "\",\"name\":\"Main\",\"nodes\":[" << nodes
         << "],\"connections\":[" << connections << "]},{\"id\":\"" << kOtherCompoundId
         << "\",\"name\":\"Other\"}],\"values\":[" << values
         << "],\"dictionary\":[\"Speed\",\"Health\"]}],\"assets\":[" << assets << "]}";
    return json.str();
}

std::unique_ptr<torvo::datamodel::CGraph> LoadGraph(const std::string& json)
{
    // An EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns one. The test therefore runs on with a null graph, which Main() allows for.
    std::string error;
    std::unique_ptr<torvo::datamodel::CGraph> graph = torvo::datamodel::CGraphFile::FromJson(json, "test.json", &error);
    EXPECT_TRUE(graph) << error;
    return graph;
}

void CountingController::FillInspectorView()
{
    // Counted before the base class runs, so the number is already right for code that looks at it
    // during the fill.
    ++m_Fills;
    CTorvoController::FillInspectorView();
}

void CountingView::RecomputeLayout()
{
    ++m_Layouts;
    CQTInspectorView::RecomputeLayout();
}

// The graph is loaded first, as the first member; the body then binds controller and view in both
// directions, which needs both of them constructed. A test goes on with Show to fill the view,
// changes something, and calls Deliver before it reads the rows again. The fixed size gives
// layouts a known width until a test resizes the view.
InspectorFixture::InspectorFixture(const std::string& json)
    : m_graph(LoadGraph(json))
{
    m_controller.SetView(&m_view);
    m_view.SetController(&m_controller);
    m_view.resize(480, 640);
}

InspectorFixture::~InspectorFixture() = default;

torvo::datamodel::CompoundAccessor InspectorFixture::Main() const
{
    // A refused document gives an empty accessor here instead of a call through a null graph.
    return m_graph ? m_graph->FindCompound("Main") : torvo::datamodel::CompoundAccessor();
}

torvo::datamodel::NodeAccessor InspectorFixture::Node(const std::string& name) const
{
    return Main().FindNode(name);
}

torvo::datamodel::PortDescriptorAccessor InspectorFixture::Port(const std::string& node, const std::string& path) const
{
    // For "offset/m_x" slash is 6, so "offset" is looked up on the node and the loop then searches
    // its children for "m_x". Without a slash, substr takes the whole path and the loop is
    // skipped.
    std::string::size_type slash = path.find('/');
    torvo::datamodel::PortDescriptorAccessor port = Node(node).FindPort(path.substr(0, slash));
    while (slash != std::string::npos) {
        const std::string::size_type next = path.find('/', slash + 1);
        // The length stops short of the next slash: in "a/b/c", slash 1 and next 3 give one
        // character, "b".
        const std::string name = path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
        torvo::datamodel::PortDescriptorAccessor found;
        // The scan has no early exit, so the last of several children with one name wins. Without
        // a match, found stays a default accessor and the walk goes on from that.
        for (torvo::datamodel::PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
            if (it.Get().GetName() == name)
                found = it.Get();
        }
        port = found;
        slash = next;
    }
    return port;
}

torvo::datamodel::CompoundModifierAccessor InspectorFixture::Modifier() const
{
    torvo::datamodel::CompoundModifierAccessor modifier(Main());
    modifier.Initialize();
    return modifier;
}

void InspectorFixture::Show(const torvo::datamodel::UnspecifiedAccessor& target)
{
    // The target has to be set before the fill that reads it. This fill goes through
    // CountingController, so a Show adds at least one to m_Fills.
    m_controller.SetTarget(&m_manager, target, nullptr);
    m_controller.FillInspectorView();
}

bool InspectorFixture::ShowOnScreen(const torvo::datamodel::UnspecifiedAccessor& target, int width, int height)
{
    Show(target);
    m_view.resize(width, height);
    m_view.show();
    // Runs the event loop until the window is exposed or the wait times out. Tests that hover or
    // click depend on it.
    return QTest::qWaitForWindowExposed(&m_view);
}

void InspectorFixture::Deliver()
{
    CInspectorController::DeliverDirtyRecords();
}

namespace {

void DumpElement(const CInspectorView::sInspectorElement* element, int depth, std::ostringstream& out)
{
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ');
    switch (element->m_Kind) {
    case CInspectorView::eGroup:
        out << "group \"" << element->m_Label << "\"\n";
        break;
    case CInspectorView::eSingleLineContainer:
        out << "line \"" << element->m_Label << "\"\n";
        break;
    case CInspectorView::eRow: {
        const auto* holder = static_cast<const CInspectorView::sInspectorHolder*>(element);
        // A question mark stands in for a missing element or widget, so an incomplete row still
        // prints.
        out << "row \"" << element->m_Label << "\" "
            << (holder->m_pElement ? holder->m_pElement->GetType() : "?") << '/'
            << (holder->m_pWidget ? holder->m_pWidget->GetType() : "?");
        // A cross-cast from the data widget to its QWidget side, null if there is none. With a
        // null ancestor, isEnabledTo looks up as far as the window, so a row inside a disabled
        // parent also prints as disabled.
        const QWidget* widget = dynamic_cast<const QWidget*>(holder->m_pWidget);
        if (widget && !widget->isEnabledTo(nullptr))
            out << " disabled";
        if (holder->m_pElement && holder->m_pElement->IsReadOnly())
            out << " read-only";
        out << '\n';
        break;
    }
    case CInspectorView::eDeferred:
        out << "deferred " << static_cast<const CInspectorView::sInspectorDeferred*>(element)->m_Lines << '\n';
        break;
    }
    for (const CInspectorView::sInspectorElement* child : element->m_Children)
        DumpElement(child, depth + 1, out);
}

CInspectorView::sInspectorHolder* FindIn(const std::vector<CInspectorView::sInspectorElement*>& elements,
                                         const std::string& path)
{
    const std::string::size_type slash = path.find('/');
    const std::string head = path.substr(0, slash);
    // Siblings may share a label: if one has no match below it, the loop tries the next. The last
    // path segment matches rows alone, so a group of that name is passed over. For
    // "Mixer/offset/x" the calls look for "Mixer", "offset" and then the row "x".
    for (CInspectorView::sInspectorElement* element : elements) {
        if (element->m_Label != head)
            continue;
        if (slash == std::string::npos) {
            if (element->m_Kind == CInspectorView::eRow)
                return static_cast<CInspectorView::sInspectorHolder*>(element);
            continue;
        }
        if (CInspectorView::sInspectorHolder* found = FindIn(element->m_Children, path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace

std::string DumpTree(const CInspectorView& view)
{
    std::ostringstream out;
    for (const CInspectorView::sInspectorElement* element : view.GetTopLevel())
        DumpElement(element, 0, out);
    return out.str();
}

CInspectorView::sInspectorHolder* FindRow(const CInspectorView& view, const std::string& path)
{
    return FindIn(view.GetTopLevel(), path);
}

bool TypeInto(CQTSimpleDataWidget* field, const std::string& text)
{
    EXPECT_NE(field, nullptr);
    if (!field)
        return false;
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    EXPECT_NE(editor, nullptr) << "a press on the field opens its editor";
    if (!editor)
        return false;
    // Without selecting all first, the keys would be added to the old text.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
    // True says that an editor opened and got the keys, not that the value was accepted; the
    // caller checks that.
    return true;
}

} // namespace torvotest
