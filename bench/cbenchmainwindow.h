// A main window shaped like the demo host's, for the benchmarks of the window users see.
#pragma once

#include <QObject>

#include <memory>

class CQTInspectorView;
class QLabel;
class QMainWindow;
class QScrollArea;
class QStackedWidget;
class QUndoStack;

// The graph tree on the left; on the right a filter row above a stack of the
// inspector's scroll area and an empty hint; the history of stack docked
// below; a status bar. The window is shown at the demo host's default size
// with the hint page current, as the host starts before anything is selected.
// The view lives in the scroll area: deleting the window deletes it (and the
// rows of its controller, which must outlive the window). With a page of its
// own (a peer's view), the window shows that page in place of the inspector's
// scroll area and has no inspector view.
class CBenchMainWindow : public QObject {
public:
    static constexpr int kWidth = 1100;
    static constexpr int kHeight = 720;

    explicit CBenchMainWindow(QUndoStack* stack, QWidget* page = nullptr);
    ~CBenchMainWindow() override;

    QMainWindow* GetWindow() const { return m_window.get(); }
    CQTInspectorView* GetView() const { return m_pView; }
    QScrollArea* GetScrollArea() const { return m_pScroll; }
    // The inspector's page or the hint, as the host switches them after a fill.
    void ShowInspectorPage(bool inspector);
    // Delivers posted events until the window has synced its backing store
    // (painted what is dirty) once more; answers whether it did.
    bool WaitForPaint();

    CBenchMainWindow(const CBenchMainWindow&) = delete;
    CBenchMainWindow& operator=(const CBenchMainWindow&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QMainWindow> m_window;
    CQTInspectorView* m_pView = nullptr;
    QScrollArea* m_pScroll = nullptr;
    // The scroll area, or the page given instead.
    QWidget* m_pPage = nullptr;
    QStackedWidget* m_pStack = nullptr;
    QLabel* m_pHint = nullptr;
    int m_Syncs = 0;
};
