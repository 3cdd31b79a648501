#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class DockLayout;
class QScrollBar;
class QWidget;

// Keeps a window of a fixed design size usable where the screen's free area is smaller than
// the design (large text on a small screen): the window shrinks to the free area, and its
// content, still laid out at the design size, scrolls under scroll bars, by the wheel, and by
// focus: a control that gets focus is scrolled into view, so the keyboard reaches every one.
// Where the design fits, the window keeps the design size and nothing is added to it.
class WindowScroller : public QObject {
    Q_OBJECT

public:
    // The window's docked children are in layout; its other children move with the scrolling.
    WindowScroller(QWidget *window, DockLayout *layout, QSize design);

    bool isScrolling() const;
    // How far the content is scrolled: the design's point at the window's top left corner.
    QPoint offset() const { return m_offset; }

    // Sizes the window for its screen as it is now.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startScrolling();
    void stopScrolling();
    void placeBars();
    void raiseBars();
    void scrollTo(QPoint offset);
    void showFocused(QWidget *focused);
    QSize viewport() const;

    QWidget *m_window;
    DockLayout *m_layout;
    QSize m_design;
    QPoint m_offset;
    QPointer<QScrollBar> m_vertical;
    QPointer<QScrollBar> m_horizontal;
    QPointer<QWidget> m_corner;
};
