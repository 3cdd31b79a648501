#include "ui/accessiblefactory.h"

#include "ui/clickpanel.h"
#include "ui/clickpanelaccessible.h"
#include "ui/offscreenwindowaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFrame>
#include <QTabWidget>
#include <QWindow>

namespace {

QAccessibleInterface *create(const QString &className, QObject *object)
{
    if (className == QLatin1String("ClickPanel"))
        return new ClickPanelAccessible(static_cast<ClickPanel *>(object));

    // A web view draws into a Qt Quick window that is never shown.
    if (className == QLatin1String("QQuickWidgetOffscreenWindow") && object->isWindowType())
        return new OffscreenWindowAccessible(static_cast<QWindow *>(object));

    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    // The pages of a tab control lie in a stack that Qt presents as a layered pane, which a
    // screen reader announces, empty, on the way into a page; as a filler it is passed over.
    if (className == QLatin1String("QStackedWidget") &&
        qobject_cast<QTabWidget *>(widget->parentWidget()))
        return new QAccessibleWidget(widget, QAccessible::Client);
    // Only the exact classes: their subclasses (labels, text boxes, dialogs) keep Qt's roles.
    if (className == QLatin1String("QFrame") && widget->metaObject() == &QFrame::staticMetaObject) {
        const auto *frame = static_cast<QFrame *>(widget);
        if (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)
            return new QAccessibleWidget(widget, QAccessible::Separator);
        return new QAccessibleWidget(
            widget, widget->accessibleName().isEmpty() ? QAccessible::Pane : QAccessible::Grouping);
    }
    if (className == QLatin1String("QWidget") && widget->isWindow() &&
        !qobject_cast<QDialog *>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

// The factory installed last is asked first: installing again puts this one back in front.
void installAccessibleFactory()
{
    QAccessible::removeFactory(create);
    QAccessible::installFactory(create);
}
