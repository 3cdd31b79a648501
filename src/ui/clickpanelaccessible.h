#pragma once

#include <QAccessibleWidget>

class ClickPanel;

// A clickable panel as assistive technology should see it: a button named by its caption whose
// press action is a click.
class ClickPanelAccessible : public QAccessibleWidget {
public:
    explicit ClickPanelAccessible(ClickPanel *panel);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};
