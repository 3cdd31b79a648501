#include "ui/docklayout.h"

#include <QWidget>

DockLayout::DockLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

DockLayout::~DockLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void DockLayout::addWidget(QWidget *widget, Dock dock)
{
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), dock, widget->height()});
    invalidate();
}

void DockLayout::setArea(const QRect &area)
{
    m_area = area;
    invalidate();
}

void DockLayout::addItem(QLayoutItem *item)
{
    m_entries.append({item, Dock::Client, 0});
    invalidate();
}

int DockLayout::count() const
{
    return int(m_entries.size());
}

QLayoutItem *DockLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *DockLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

QSize DockLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const Entry &entry : m_entries) {
        if (entry.dock != Dock::Client) {
            width = qMax(width, entry.item->sizeHint().width());
            height += entry.height;
        }
    }
    return {width, height};
}

QSize DockLayout::minimumSize() const
{
    // The forms have fixed sizes; the layout must never push them.
    return {0, 0};
}

void DockLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    dock(m_area.isNull() ? rect : m_area);
}

void DockLayout::invalidate()
{
    QLayout::invalidate();
    // Qt would dock at the next layout request; forms expect the new rectangles right away.
    if (QWidget *parent = parentWidget())
        dock(m_area.isNull() ? parent->contentsRect() : m_area);
}

namespace {

// The exact rectangle, whatever the child's size policy or hint says.
void place(QLayoutItem *item, const QRect &rect)
{
    if (QWidget *widget = item->widget())
        widget->setGeometry(rect);
    else
        item->setGeometry(rect);
}

} // namespace

void DockLayout::dock(const QRect &area)
{
    QRect left = area;
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.item->isEmpty())
            continue;
        if (entry.dock == Dock::Top) {
            place(entry.item, QRect(left.left(), left.top(), left.width(), entry.height));
            left.setTop(left.top() + entry.height);
        } else if (entry.dock == Dock::Bottom) {
            place(entry.item,
                  QRect(left.left(), left.bottom() + 1 - entry.height, left.width(), entry.height));
            left.setBottom(left.bottom() - entry.height);
        }
    }
    for (const Entry &entry : std::as_const(m_entries)) {
        if (entry.dock == Dock::Client && !entry.item->isEmpty())
            place(entry.item, left);
    }
}
