#include "ui/offscreenwindowaccessible.h"

#include <QGuiApplication>
#include <QWindow>

OffscreenWindowAccessible::OffscreenWindowAccessible(QWindow *window) : QAccessibleObject(window) {}

QWindow *OffscreenWindowAccessible::window() const
{
    return static_cast<QWindow *>(object());
}

QAccessibleInterface *OffscreenWindowAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface *OffscreenWindowAccessible::child(int) const
{
    return nullptr;
}

int OffscreenWindowAccessible::childCount() const
{
    return 0;
}

int OffscreenWindowAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString OffscreenWindowAccessible::text(QAccessible::Text) const
{
    return {};
}

QAccessible::Role OffscreenWindowAccessible::role() const
{
    return QAccessible::Client;
}

QAccessible::State OffscreenWindowAccessible::state() const
{
    QAccessible::State state;
    state.invisible = true;
    state.offscreen = true;
    return state;
}
