// The visible window the benchmarks show their views in, and the heap probe.
#pragma once

#include <QPixmap>
#include <QWidget>

#include <cstddef>
#include <memory>

// A top-level window of a fixed size, shown once, standing for the dock an
// inspector lives in. A view is a child at (0, 0) of the window's width and
// its content's full height; the window clips it to the visible part, and
// Present paints that part into an offscreen pixmap the size of the window.
class CBenchHost {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;

    CBenchHost();
    ~CBenchHost();

    QWidget* GetWindow() const { return m_window.get(); }

    // Gives content the window's width and its size hint's height, shows it
    // if it is hidden, sends the pending layout requests and paints the
    // window with its children into the pixmap. Used the same way for the
    // inspector view and for the bare widgets.
    void Present(QWidget* content);
    // Paints the window with its children into the pixmap, content where it is.
    void Paint();
    // Untimed clean-up between iterations: every posted event (deferred
    // deletes included) is delivered, so no work leaks into the next one.
    static void Settle();

    const QPixmap& GetPixmap() const { return m_pixmap; }

    // Bytes of heap in use (glibc mallinfo2: arena and mmapped blocks).
    static std::size_t HeapInUse();

    CBenchHost(const CBenchHost&) = delete;
    CBenchHost& operator=(const CBenchHost&) = delete;

private:
    std::unique_ptr<QWidget> m_window;
    QPixmap m_pixmap;
};
