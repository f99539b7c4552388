// The visible window the benchmarks show their views in, and the heap probe.
#include "cbenchhost.h"

#include <QCoreApplication>
#include <QEvent>

#include <malloc.h>

// Owns a shown window and a pixmap of the same size; a view is sized, laid out and then rendered
// synchronously, without waiting for the event loop to paint.
CBenchHost::CBenchHost()
    : m_window(new QWidget)
    , m_pixmap(kWidth, kHeight)
{
    m_window->resize(kWidth, kHeight);
    m_window->show();
    Settle();
}

CBenchHost::~CBenchHost()
{
    m_window.reset();
    Settle();
}

void CBenchHost::Present(QWidget* content)
{
    // Never less than the window: a hint of 500 gives 800, a hint of 3000 stays 3000.
    const int height = qMax(kHeight, content->sizeHint().height());
    if (content->width() != kWidth || content->height() != height)
        content->setGeometry(0, 0, kWidth, height);
    if (!content->isVisible())
        content->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    Paint();
}

void CBenchHost::Paint()
{
    m_pixmap.fill(Qt::transparent);
    m_window->render(&m_pixmap);
}

void CBenchHost::Settle()
{
    QCoreApplication::sendPostedEvents();
    // Deferred deletes need their own call, because the general one above leaves them queued when
    // no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::size_t CBenchHost::HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
