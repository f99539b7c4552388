// The line above the inspector: the filter field and the options beside it, wrapping when narrow.
#pragma once

#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;

// Holds a filter field and a row of option widgets (check boxes). They share
// one line while the bar is wide enough to show the field's placeholder in
// full beside the options; in a narrower bar the field takes a line of its
// own and the options go on the line below. The field never gets narrower
// than its placeholder, so the bar's minimum width is the wider of the field
// and the options.
class CFilterBar : public QWidget {
    Q_OBJECT
public:
    // field and options become children of the bar (the bar deletes them).
    CFilterBar(QLineEdit* field, const QList<QWidget*>& options, QWidget* parent = nullptr);
    ~CFilterBar() override;

    // The options are on a line below the field.
    bool IsWrapped() const;

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The field's minimum width: its placeholder with the field's frame,
    // margins and clear button.
    int FieldWidth() const;
    // The width both need on one line.
    int OneLineWidth() const;
    void UpdateFieldWidth();
    void Arrange(int width);

    QLineEdit* m_pField;
    QBoxLayout* m_pLayout;
    QHBoxLayout* m_pOptions;
};
