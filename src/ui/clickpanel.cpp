#include "ui/clickpanel.h"

#include "ui/contrast.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickPanel::ClickPanel(QWidget *parent)
    : QWidget(parent), m_color(palette().color(QPalette::Button))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void ClickPanel::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void ClickPanel::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void ClickPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, m_color);

    if (m_bevel == Bevel::Raised && width() > 1 && height() > 1) {
        // Light over the top and left edges, shadow over the right and bottom ones, which
        // also take both far corners.
        const int right = width() - 1;
        const int bottom = height() - 1;
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, 0, right - 1, 0);
        painter.drawLine(0, 0, 0, bottom - 1);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(right, 0, right, bottom);
        painter.drawLine(0, bottom, right, bottom);
    }

    // The fill is the panel's own, so the caption takes its colour from the fill rather than
    // from the theme: a dark theme's light text on amber would be unreadable.
    const QColor text = contrastingText(m_color);
    painter.setPen(text);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    // A high-contrast theme's bevel can be the fill's own colour: its edge drawn in the text's.
    if (isHighContrast(palette())) {
        painter.setPen(text);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }

    // Two pixels of the caption's colour: dark on amber, well over 3:1.
    if (m_showFocus && hasFocus()) {
        painter.setPen(QPen(text, 2));
        painter.drawRect(QRectF(area).adjusted(4, 4, -4, -4));
    }
}

void ClickPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    if (m_showFocus) {
        m_showFocus = false;
        update();
    }
}

// Qt hands the second press of a double click here; it is part of the first click, not a click
// of its own, so the release that follows it answers nothing.
void ClickPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        QWidget::mouseDoubleClickEvent(event);
}

void ClickPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (rect().contains(event->position().toPoint())) {
        m_clickTime = qint64(event->timestamp());
        m_clickByPointer = true;
        emit clicked();
    }
}

void ClickPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
}

void ClickPanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat()) {
            m_clickTime = qint64(event->timestamp());
            m_clickByPointer = false;
            emit clicked();
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ClickPanel::focusInEvent(QFocusEvent *event)
{
    // Focus by keyboard, back from a dialog or from assistive technology all show.
    m_showFocus = event->reason() != Qt::MouseFocusReason;
    update();
    QWidget::focusInEvent(event);
}

void ClickPanel::focusOutEvent(QFocusEvent *event)
{
    m_showFocus = false;
    update();
    QWidget::focusOutEvent(event);
}
