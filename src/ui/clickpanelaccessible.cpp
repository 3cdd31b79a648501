#include "ui/clickpanelaccessible.h"

#include "ui/clickpanel.h"

ClickPanelAccessible::ClickPanelAccessible(ClickPanel *panel)
    : QAccessibleWidget(panel, QAccessible::Button)
{
}

QAccessible::State ClickPanelAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = widget()->isEnabled();
    return state;
}

QStringList ClickPanelAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void ClickPanelAccessible::doAction(const QString &actionName)
{
    // Only a panel the respondent could click: a hidden one must not answer. The click comes
    // after the reply, as a handler may wait for a page, and the caller must not wait with it.
    if (actionName == pressAction()) {
        if (widget()->isVisible() && widget()->isEnabled())
            QMetaObject::invokeMethod(static_cast<ClickPanel *>(widget()), &ClickPanel::click,
                                      Qt::QueuedConnection);
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
