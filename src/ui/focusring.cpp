#include "ui/focusring.h"

#include "ui/clickpanel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QWebEngineView>

namespace {

// A web view's focus sits in a child that draws the page; the ring frames the whole view.
QWidget *framedControl(QWidget *focused)
{
    for (QWidget *w = focused; w && !w->isWindow(); w = w->parentWidget()) {
        if (qobject_cast<QWebEngineView *>(w))
            return w;
    }
    return focused;
}

} // namespace

FocusRing::FocusRing(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    qApp->installEventFilter(this);
}

FocusRing::~FocusRing()
{
    qApp->removeEventFilter(this);
}

void FocusRing::reveal()
{
    follow(QApplication::focusWidget(), true);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pointerLast = true;
        if (isVisible() && watched->isWidgetType() &&
            window()->isAncestorOf(static_cast<QWidget *>(watched)))
            hide();
        break;
    case QEvent::KeyPress:
        m_pointerLast = false;
        break;
    case QEvent::FocusIn: {
        auto *focused = qobject_cast<QWidget *>(watched);
        if (!focused || focused->window() != window())
            break;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool byPointer =
            reason == Qt::MouseFocusReason || (reason == Qt::OtherFocusReason && m_pointerLast);
        follow(focused, !byPointer);
        break;
    }
    case QEvent::FocusOut:
        if (watched == m_target ||
            (m_target && m_target->isAncestorOf(qobject_cast<QWidget *>(watched))))
            hide();
        break;
    case QEvent::Resize:
        if (watched == m_target && isVisible())
            place();
        break;
    case QEvent::Move:
        // Also when what holds the control moves, as when the window's content scrolls.
        if (isVisible() && m_target && watched->isWidgetType() &&
            (watched == m_target || static_cast<QWidget *>(watched)->isAncestorOf(m_target)))
            place();
        break;
    case QEvent::Hide:
        if (watched == m_target)
            hide();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow(QWidget *focused, bool visible)
{
    QWidget *control = focused ? framedControl(focused) : nullptr;
    if (!visible || !control || control == window() || qobject_cast<ClickPanel *>(control) ||
        !control->isVisible()) {
        hide();
        return;
    }
    m_target = control;
    place();
    raise();
    show();
}

// Just outside the control where there is room, inside it where the window's edge cuts it off.
void FocusRing::place()
{
    const QRect area(m_target->mapTo(window(), QPoint(0, 0)), m_target->size());
    setGeometry(area.adjusted(-width, -width, width, width) & window()->rect());
    update();
}

// Black over white: one of the two stands out at least 3:1 from any colour beside it.
void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r.x(), r.y(), r.width(), width, Qt::black);
    painter.fillRect(r.x(), r.bottom() - width + 1, r.width(), width, Qt::black);
    painter.fillRect(r.x(), r.y(), width, r.height(), Qt::black);
    painter.fillRect(r.right() - width + 1, r.y(), width, r.height(), Qt::black);
    const QRect inner = r.adjusted(width, width, -width, -width);
    painter.setPen(Qt::white);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
}
