// Renders an inspector with rows of every kind to PNG files, to look at the framework's widgets.
#include "cinspectorstyle.h"
#include "frameworktestdoubles.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

// Fills an inspector with sample rows in editable, read-only and disabled states, then saves
// pictures of it at several widths and with a popup open. main hands BuildGallery to the
// controller as its build function, so the rows are made inside FillInspectorView, which then
// drops empty groups, connects the elements and lays out the view. AddRow gives each element and
// widget to the controller first and the view second. The pictures share one window, so each
// starts from the state the one before left, and events are processed ahead of the grabs to let
// pending layout and painting finish.
static void BuildGallery(CInspectorView* view, CTestController* c)
{
    using Choices = std::vector<std::pair<std::string, std::string>>;
    // The first string of a pair is the value an element holds, the second its text: a row holding
    // "2" stands at High.
    const Choices quality = {{"0", "Low"}, {"1", "Medium"}, {"2", "High"}, {"3", "Ultra"}};
    CInspectorView::sInspectorElement* node = view->AddGroup("Character_01", nullptr);
    AddRow(view, c, new CTestTextElement("Hero"), new CQTSimpleDataWidget, "Name", node);
    AddRow(view, c, new CTestBoolElement(true), new CQTSimpleBoolWidget, "Visible", node);
    AddRow(view, c, new CTestBoolElement(false), new CQTSimpleBoolWidget, "Cast shadows", node);
    AddRow(view, c, new CTestEnumElement(quality, "2"), new CQTEnumDataWidget, "Quality", node);
    // Rows whose parent is this container share one line instead of stacking.
    CInspectorView::sInspectorElement* position = view->AddSingleLineContainer("Position", nullptr, node);
    AddRow(view, c, new CTestTextElement("1.5"), new CQTSimpleDataWidget, "x", position);
    AddRow(view, c, new CTestTextElement("0"), new CQTSimpleDataWidget, "y", position);
    AddRow(view, c, new CTestTextElement("-12.25"), new CQTSimpleDataWidget, "z", position);
    // The line break makes this row more than one line high.
    AddRow(view, c, new CTestTextElement("A longer description of the character,\nover two lines."),
           new CQTSimpleTextWidget, "Description", node);
    CInspectorView::sInspectorElement* material = view->AddGroup("Material", node);
    AddRow(view, c, new CTestTextElement("0.35"), new CQTSimpleDataWidget, "Roughness", material);
    auto* locked = new CTestTextElement("0.8");
    // Set before the row is added, so the flag is in place when the fill connects the elements.
    locked->SetReadOnly(true);
    AddRow(view, c, locked, new CQTSimpleDataWidget, "Metallic (read-only)", material);
    auto* lockedBox = new CTestBoolElement(true);
    lockedBox->SetReadOnly(true);
    AddRow(view, c, lockedBox, new CQTSimpleBoolWidget, "Two sided (read-only)", material);
    auto* lockedEnum = new CTestEnumElement(quality, "1");
    lockedEnum->SetReadOnly(true);
    AddRow(view, c, lockedEnum, new CQTEnumDataWidget, "Preset (read-only)", material);
    auto* disabled = new CQTSimpleDataWidget;
    // Here the widget is disabled and the element left alone, unlike the read-only rows above.
    disabled->setEnabled(false);
    AddRow(view, c, new CTestTextElement("driven"), disabled, "Emission (disabled)", material);
    AddRow(view, c, new CTestTextElement("a_very_long_value_that_does_not_fit_into_the_field_at_all.png"),
           new CQTSimpleDataWidget, "A label far too long to fit in its column", material);
    // main looks this group up by its label among the direct children of the first top-level
    // group, so a rename or move must be made there too.
    CInspectorView::sInspectorElement* collapsed = view->AddGroup("Physics", node);
    AddRow(view, c, new CTestTextElement("80"), new CQTSimpleDataWidget, "Mass", collapsed);
    // The keys run from "0" to "3", so "7" matches none and shows how the widget draws an unknown
    // value.
    AddRow(view, c, new CTestEnumElement(quality, "7"), new CQTEnumDataWidget, "Not among the choices", node);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    // A dark palette: every colour of the view comes from the palette.
    if (argc > 2 && QByteArray(argv[2]) == "dark")
        QApplication::setPalette(CInspectorStyle::DarkPalette());
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea;
    // Lets the area size the view to its viewport, so resizing the window changes the width the
    // rows are laid out at.
    area->setWidgetResizable(true);
    auto* view = new CQTInspectorView;
    area->setWidget(view);
    layout->addWidget(area);
    CTestController controller;
    // The view and the build function must both be set before the fill, which skips building when
    // either is missing.
    controller.SetView(view);
    controller.m_Build = BuildGallery;
    window.resize(420, 560);
    window.show();
    controller.FillInspectorView();
    // Collapse "Physics" to show a closed group.
    for (CInspectorView::sInspectorElement* child : view->GetTopLevel().front()->m_Children) {
        if (child->m_Label == "Physics")
            view->SetGroupExpanded(child, false);
    }
    QApplication::processEvents();
    window.grab().save(out + "/gallery.png");

    // The same with keyboard focus on the quality row and its popup open.
    CQTEnumDataWidget* quality = nullptr;
    for (CInspectorController::sInspectorControllerData* row : controller.GetRows()) {
        // Stops at the first choice widget found; the other choice rows are a read-only one and
        // one with an unknown value.
        if (auto* widget = dynamic_cast<CQTEnumDataWidget*>(row->m_pWidget)) {
            quality = widget;
            break;
        }
    }
    // A widget receives keyboard focus only in an active window, so this comes before setFocus.
    window.activateWindow();
    quality->setFocus();
    quality->StartEditing();
    QApplication::processEvents();
    window.grab().save(out + "/gallery-focus.png");
    if (QWidget* popup = quality->GetPopup())
        popup->grab().save(out + "/gallery-popup.png");
    // Ends this edit before the popup mode changes and a second edit starts.
    quality->FinishValueEdit(false);

    // The searchable popup, as the dictionary and asset pickers use it.
    quality->SetPopupMode(CQTEnumDataWidget::ePopupSearchable);
    quality->StartEditing();
    // Of the four texts, Medium and High contain this letter, while Low and Ultra do not.
    if (QLineEdit* filter = quality->GetPopupFilter())
        filter->setText(QStringLiteral("i"));
    QApplication::processEvents();
    if (QWidget* popup = quality->GetPopup())
        popup->grab().save(out + "/gallery-popup-search.png");
    quality->FinishValueEdit(false);

    // Docks of 200 and 2,400 pixels: cells wrap, the label column stays near its labels.
    window.resize(300, 560);
    QApplication::processEvents();
    window.grab().save(out + "/gallery-narrow.png");
    window.resize(200, 560);
    QApplication::processEvents();
    window.grab().save(out + "/gallery-200.png");
    window.resize(2400, 400);
    QApplication::processEvents();
    window.grab().save(out + "/gallery-2400.png");
    std::printf("written to %s\n", qPrintable(out));
    return 0;
}
