// A value-editor controller that counts its fills, for the refill benchmarks.
#include "cbenchcontroller.h"

#include "citemlibrarybaseelement.h"
#include "cqtsimpledatawidget.h"

#include <QLineEdit>
#include <QTest>

// Counts fills by overriding the virtual fill method, and finds and edits value rows by sending
// real mouse and key events.
void CBenchController::FillInspectorView()
{
    ++m_fills;
    CTorvoController::FillInspectorView();
}

CQTSimpleDataWidget* CBenchController::FindValueRow(const torvo::datamodel::PortDescriptorAccessor& port) const
{
    // A linear search over the rows; those whose element is of another class are passed over by
    // the cast.
    for (const sInspectorControllerData* row : GetRows()) {
        const auto* element = dynamic_cast<CItemLibraryBaseElement*>(row->m_pElement);
        if (element && element->GetTarget() == port)
            return dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    }
    return nullptr;
}

QLineEdit* CBenchController::TypeValue(CQTSimpleDataWidget* field, const QString& text)
{
    // The click is delivered before mouseClick returns, so the editor can be asked for on the next
    // line.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    if (editor) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    return editor;
}
