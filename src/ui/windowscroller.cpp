#include "ui/windowscroller.h"

#include "ui/docklayout.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Room left beside a control brought into view, as Qt's own scroll areas leave it.
constexpr int focusMargin = 50;
// One notch of the wheel scrolls three steps.
constexpr int scrollStep = 20;

// Where along one axis the view must start so that a control from start, of length, is seen
// whole; it does not move while the control is seen already. A control longer than the view
// shows from its start.
int bringIntoView(int value, int extent, int start, int length)
{
    if (start >= value && start + length <= value + extent)
        return value;
    if (length >= extent)
        return start;
    const int margin = std::min(focusMargin, (extent - length) / 2);
    if (start < value)
        return start - margin;
    return start + length + margin - extent;
}

} // namespace

WindowScroller::WindowScroller(QWidget *window, DockLayout *layout, QSize design)
    : QObject(window), m_window(window), m_layout(layout), m_design(design)
{
    m_window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { showFocused(now); });
    fit();
}

bool WindowScroller::isScrolling() const
{
    return m_vertical != nullptr;
}

void WindowScroller::fit()
{
    const QScreen *screen = m_window->screen();
    if (!screen)
        return;
    // The frame is known once the window manager has framed the window.
    const QSize frame = m_window->frameGeometry().size() - m_window->size();
    const QSize free = screen->availableGeometry().size() - frame;
    const int bar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
    bool across = m_design.width() > free.width();
    bool down = m_design.height() > free.height();
    // Each bar takes room from the other direction.
    across = across || (down && m_design.width() + bar > free.width());
    down = down || (across && m_design.height() + bar > free.height());
    if (!across && !down) {
        stopScrolling();
        m_window->setFixedSize(m_design);
        return;
    }
    startScrolling();
    m_vertical->setHidden(!down);
    m_horizontal->setHidden(!across);
    m_corner->setHidden(!across || !down);
    m_window->setFixedSize(across ? free.width() : m_design.width() + bar,
                           down ? free.height() : m_design.height() + bar);
    placeBars();
}

void WindowScroller::startScrolling()
{
    if (isScrolling())
        return;
    m_offset = QPoint(0, 0);
    m_layout->setArea(QRect(m_offset, m_design));
    m_vertical = new QScrollBar(Qt::Vertical, m_window);
    m_vertical->setObjectName(QStringLiteral("VerticalScrollBar"));
    m_horizontal = new QScrollBar(Qt::Horizontal, m_window);
    m_horizontal->setObjectName(QStringLiteral("HorizontalScrollBar"));
    m_corner = new QWidget(m_window);
    m_corner->setAutoFillBackground(true);
    for (QScrollBar *bar : {m_vertical.data(), m_horizontal.data()}) {
        // Tab goes to the controls, which scroll themselves into view.
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(scrollStep);
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { scrollTo(QPoint(m_horizontal->value(), m_vertical->value())); });
    }
    // The bars stay in front of the controls that the window brings to the front.
    for (QObject *child : m_window->children()) {
        if (child != this && child != m_vertical && child != m_horizontal && child != m_corner)
            child->installEventFilter(this);
    }
}

void WindowScroller::stopScrolling()
{
    if (!isScrolling())
        return;
    scrollTo(QPoint(0, 0));
    m_layout->setArea({});
    for (QObject *child : m_window->children())
        child->removeEventFilter(this);
    delete m_vertical;
    delete m_horizontal;
    delete m_corner;
}

QSize WindowScroller::viewport() const
{
    const int bar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_window);
    return {m_window->width() - (m_vertical->isHidden() ? 0 : bar),
            m_window->height() - (m_horizontal->isHidden() ? 0 : bar)};
}

void WindowScroller::placeBars()
{
    const QSize view = viewport();
    m_vertical->setGeometry(view.width(), 0, m_window->width() - view.width(), view.height());
    m_horizontal->setGeometry(0, view.height(), view.width(), m_window->height() - view.height());
    m_corner->setGeometry(view.width(), view.height(), m_window->width() - view.width(),
                          m_window->height() - view.height());
    m_vertical->setRange(0, std::max(0, m_design.height() - view.height()));
    m_vertical->setPageStep(view.height());
    m_horizontal->setRange(0, std::max(0, m_design.width() - view.width()));
    m_horizontal->setPageStep(view.width());
    raiseBars();
    scrollTo(m_offset);
}

void WindowScroller::raiseBars()
{
    m_vertical->raise();
    m_horizontal->raise();
    m_corner->raise();
}

void WindowScroller::scrollTo(QPoint offset)
{
    offset.setX(std::clamp(offset.x(), 0, m_horizontal->maximum()));
    offset.setY(std::clamp(offset.y(), 0, m_vertical->maximum()));
    {
        const QSignalBlocker vertical(m_vertical);
        const QSignalBlocker horizontal(m_horizontal);
        m_vertical->setValue(offset.y());
        m_horizontal->setValue(offset.x());
    }
    if (offset == m_offset)
        return;
    const QPoint by = m_offset - offset;
    m_offset = offset;
    // The children the layout does not dock first, so that whatever follows a docked child's
    // move finds them in place.
    for (QObject *child : m_window->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && m_layout->indexOf(widget) < 0 &&
            widget != m_vertical && widget != m_horizontal && widget != m_corner)
            widget->move(widget->pos() + by);
    }
    m_layout->setArea(QRect(-offset, m_design));
}

void WindowScroller::showFocused(QWidget *focused)
{
    if (!isScrolling() || !focused || !m_window->isAncestorOf(focused))
        return;
    const QRect at(focused->mapTo(m_window, QPoint(0, 0)) + m_offset, focused->size());
    const QSize view = viewport();
    scrollTo({bringIntoView(m_offset.x(), view.width(), at.x(), at.width()),
              bringIntoView(m_offset.y(), view.height(), at.y(), at.height())});
}

bool WindowScroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
            // Framed by now, or perhaps on another screen.
            fit();
            break;
        case QEvent::Wheel:
            // What no control under the pointer took scrolls the window.
            if (isScrolling()) {
                QScrollBar *bar = m_vertical->isHidden() ? m_horizontal : m_vertical;
                QCoreApplication::sendEvent(bar, event);
                return true;
            }
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::ZOrderChange && isScrolling()) {
        raiseBars();
    }
    return false;
}
