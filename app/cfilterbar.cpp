// CFilterBar: the filter field and its options on one line, or on two when the bar is narrow.
#include "cfilterbar.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>

namespace {

// QLineEdit's size hint is the width of 17 "x" plus its frame, margins and
// side buttons; the same chrome around the placeholder is what it needs.
const int kHintCharacters = 17;

} // namespace

CFilterBar::CFilterBar(QLineEdit* field, const QList<QWidget*>& options, QWidget* parent)
    : QWidget(parent)
    , m_pField(field)
    , m_pLayout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_pOptions(new QHBoxLayout)
{
    m_pLayout->setContentsMargins(0, 0, 0, 0);
    m_pOptions->setContentsMargins(0, 0, 0, 0);
    for (QWidget* option : options)
        m_pOptions->addWidget(option);
    m_pLayout->addWidget(m_pField, 1);
    m_pLayout->addLayout(m_pOptions);
    // Wrapped, the options keep their own width at the left.
    m_pLayout->setAlignment(m_pOptions, Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    UpdateFieldWidth();
}

CFilterBar::~CFilterBar() = default;

bool CFilterBar::IsWrapped() const
{
    return m_pLayout->direction() == QBoxLayout::TopToBottom;
}

QSize CFilterBar::minimumSizeHint() const
{
    // The wrapped arrangement is the narrowest one.
    const int width = qMax(m_pField->minimumWidth(), m_pOptions->minimumSize().width());
    return QSize(width, QWidget::minimumSizeHint().height());
}

void CFilterBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        UpdateFieldWidth();
        Arrange(width());
    }
}

void CFilterBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange(width());
}

int CFilterBar::FieldWidth() const
{
    const QFontMetrics metrics = m_pField->fontMetrics();
    const int chrome = m_pField->sizeHint().width() - kHintCharacters * metrics.horizontalAdvance(QLatin1Char('x'));
    return chrome + metrics.horizontalAdvance(m_pField->placeholderText()) + 2;
}

int CFilterBar::OneLineWidth() const
{
    return m_pField->minimumWidth() + m_pLayout->spacing() + m_pOptions->sizeHint().width();
}

void CFilterBar::UpdateFieldWidth()
{
    m_pField->setMinimumWidth(FieldWidth());
    updateGeometry();
}

void CFilterBar::Arrange(int width)
{
    const QBoxLayout::Direction direction = width < OneLineWidth() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (direction == m_pLayout->direction())
        return;
    m_pLayout->setDirection(direction);
    // The bar's height changes with its lines.
    updateGeometry();
}
