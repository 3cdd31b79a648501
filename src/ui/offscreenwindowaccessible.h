#pragma once

#include <QAccessibleObject>

class QWindow;

// The never-shown window in which a web view draws its page. Qt lists it among the program's
// top-level windows, where a screen reader would take it for a second application window;
// this presents it as an empty, invisible filler instead. The page itself is reached through
// the view.
class OffscreenWindowAccessible : public QAccessibleObject {
public:
    explicit OffscreenWindowAccessible(QWindow *window);

    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};
