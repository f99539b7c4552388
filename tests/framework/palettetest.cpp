// Palettes: the edges of fields, boxes and focus stand out from the rows, measured on rendered pixels.
#include "cinspectorstyle.h"
#include "frameworktestdoubles.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Holder = CInspectorView::sInspectorHolder;
using Node = CInspectorView::sInspectorElement;

// The name labels the failure trace and also becomes part of the saved picture's file name, so it
// has to be usable there as well.
struct PaletteCase {
    const char* name;
    QPalette palette;
};

// A shown window with a field, an unchecked box and a choice field, in palette.
struct PaletteFixture {
    // The controller needs both its view and its build function before the fill, and the rows have
    // to exist before the window is rendered.
    explicit PaletteFixture(const QPalette& palette)
    {
        m_Window.setPalette(palette);
        m_pView = new CQTInspectorView(&m_Window);
        m_Window.resize(360, 200);
        m_pView->resize(360, 200);
        m_Controller.SetView(m_pView);
        m_Controller.m_Build = [](CInspectorView* v, CTestController* c) {
            Node* group = v->AddGroup("Surface", nullptr);
            AddRow(v, c, new CTestTextElement("0.75"), new CQTSimpleDataWidget, "roughness", group);
            AddRow(v, c, new CTestBoolElement, new CQTSimpleBoolWidget, "glossy", group);
            AddRow(v, c, new CTestEnumElement({{"0", "Low"}, {"1", "High"}}, "1"), new CQTEnumDataWidget, "quality",
                   group);
            AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "coating", group);
        };
        m_Controller.FillInspectorView();
        m_Window.show();
        // EXPECT is used because the ASSERT macros return from the function on failure, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_Window));
    }
    QWidget* Row(std::size_t index) const
    {
        // The index follows the order of the AddRow calls inside the one group: 0 roughness, 1
        // glossy, 2 quality, 3 coating. The cast is unchecked, so the index must name a row and
        // not a nested group.
        return static_cast<Holder*>(m_pView->GetTopLevel()[0]->m_Children[index])->m_pWidget->GetQWidget();
    }
    QImage Render() const { return m_pView->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Members are destroyed in reverse order: the controller goes first, while the view still
    // exists, and then the window deletes the view as its child.
    QWidget m_Window;
    CQTInspectorView* m_pView;
    CTestController m_Controller;
};

// The strongest contrast with the row's background (just left of the
// widget) among the first columns of what the widget draws, on its middle line.
double EdgeContrast(const QImage& image, const QRect& widget, int firstColumn, int columns)
{
    const int y = widget.center().y();
    const QColor background = image.pixelColor(widget.left() - 2, y);
    // 1.0 is the lowest possible contrast ratio, the one of two equal colours, so a widget that
    // blends into its row yields 1.0 and fails the 3.0 limit.
    double best = 1.0;
    // The end column is excluded: firstColumn 2 with 4 columns looks at columns 2 to 5. One strong
    // column is enough, so the edge may sit anywhere in that span.
    for (int x = widget.left() + firstColumn; x < widget.left() + firstColumn + columns; ++x)
        best = std::max(best, CInspectorStyle::Contrast(image.pixelColor(x, y), background));
    return best;
}

TEST(PaletteTest, FieldsBoxesAndFocusStandOutFromTheRowsInLightAndDark)
{
    const PaletteCase cases[] = {{"light", QApplication::style()->standardPalette()},
                                 {"dark", CInspectorStyle::DarkPalette()}};
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        PaletteFixture f(c.palette);
        const QImage image = f.Render();
        image.save(QStringLiteral("/tmp/torvo-palette-%1.png").arg(QLatin1String(c.name)));
        // The row numbers must match the build order in the fixture. The unchecked box is searched
        // from column 2 instead of column 0, and over a wider span than the fields.
        const struct {
            const char* what;
            std::size_t row;
            int firstColumn;
            int columns;
        } edges[] = {{"value field", 0, 0, 2}, {"unchecked box", 1, 2, 4}, {"choice field", 2, 0, 2}, {"shaded row's field", 3, 0, 2}};
        for (const auto& edge : edges) {
            SCOPED_TRACE(edge.what);
            const QRect geometry = f.Row(edge.row)->geometry();
            EXPECT_GE(EdgeContrast(image, geometry, edge.firstColumn, edge.columns), 3.0);
        }

        // The focused field's edge stands out from the focused row's tint.
        f.Row(0)->setFocus(Qt::OtherFocusReason);
        const QImage focused = f.Render();
        EXPECT_GE(EdgeContrast(focused, f.Row(0)->geometry(), 0, 2), 3.0) << "focused value field";
        // Columns 0 and 1 are measured here, not columns 2 to 5 as for the unfocused box, so this
        // checks what focus draws at the widget's outer edge.
        f.Row(1)->setFocus(Qt::OtherFocusReason);
        EXPECT_GE(EdgeContrast(f.Render(), f.Row(1)->geometry(), 0, 2), 3.0) << "focused box";
    }
}

TEST(PaletteTest, TheLineUnderTheMouseLightsUp)
{
    PaletteFixture f(QApplication::style()->standardPalette());
    const Node* first = f.m_pView->GetTopLevel()[0]->m_Children[0];
    const Node* second = f.m_pView->GetTopLevel()[0]->m_Children[1];
    // Each call renders the view again, so the colour reflects the state at that moment. The
    // sample sits two pixels in from the view's left side and two below the top of the line.
    auto shade = [&](const Node* node) { return f.Render().pixelColor(2, node->m_Y + 2); };
    const QColor firstBefore = shade(first);
    const QColor secondBefore = shade(second);

    QTest::mouseMove(f.m_pView, QPoint(first->m_X + 5, first->m_Y + first->m_Height / 2));
    // Queued events run before the next sample, so a highlight that arrives through the event loop
    // is already visible.
    QCoreApplication::processEvents();
    EXPECT_NE(shade(first), firstBefore) << "over the label";
    EXPECT_EQ(shade(second), secondBefore);

    // Over the row's widget, which has the mouse to itself.
    QWidget* box = f.Row(1);
    QTest::mouseMove(box, QPoint(8, box->height() / 2));
    QCoreApplication::processEvents();
    // The first line has to return to its exact earlier colour, which shows that the light moves
    // along with the mouse and does not pile up.
    EXPECT_EQ(shade(first), firstBefore);
    EXPECT_NE(shade(second), secondBefore) << "over the widget";

    QTest::mouseMove(&f.m_Window, QPoint(-50, -50));
    // The leave event is sent by hand, so the result does not depend on whether the window system
    // reports the mouse leaving.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.m_pView, &leave);
    EXPECT_EQ(shade(second), secondBefore) << "the mouse left";
}

TEST(PaletteTest, EdgeColoursReachThreeToOneWhateverThePalette)
{
    QPalette washedOut = QApplication::style()->standardPalette();
    washedOut.setColor(QPalette::Highlight, QColor(230, 236, 245));
    // With Mid equal to Base, an edge painted in plain Mid would have a contrast of 1.0, and the
    // pale Highlight is nearly as weak on a light base. The edge functions have to correct such
    // colours, not pass them on.
    washedOut.setColor(QPalette::Mid, washedOut.color(QPalette::Base));
    const QPalette palettes[] = {QApplication::style()->standardPalette(), CInspectorStyle::DarkPalette(), washedOut};
    for (const QPalette& palette : palettes) {
        const QColor base = palette.color(QPalette::Base);
        EXPECT_GE(CInspectorStyle::Contrast(CInspectorStyle::EdgeColor(palette), base), 3.0);
        EXPECT_GE(CInspectorStyle::Contrast(CInspectorStyle::FocusEdgeColor(palette), base), 3.0);
    }
    // The two ends of the scale check the measure itself: black on white gives (1 + 0.05) / (0 +
    // 0.05) = 21, and a colour on itself gives 1.
    EXPECT_NEAR(CInspectorStyle::Contrast(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(CInspectorStyle::Contrast(Qt::gray, Qt::gray), 1.0, 0.01);
}

} // namespace
