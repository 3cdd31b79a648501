#pragma once

#include <QPointer>
#include <QWidget>

// Draws a focus indicator around whichever control of its window has focus, for the controls
// whose own style draws none that can be seen (radio buttons without text, labels, text boxes,
// the web views, the tab bar). Like a browser's :focus-visible it shows for focus that came by
// keyboard, from a dialog or from assistive technology, and not for focus the pointer gave:
// a click, or the program moving focus in answer to a click. Clickable panels draw their own.
// A child of the window that lies over the others and lets the pointer through.
class FocusRing : public QWidget {
    Q_OBJECT

public:
    explicit FocusRing(QWidget *window);
    ~FocusRing() override;

    // The control it frames, or null while none shows.
    QWidget *target() const { return isVisible() ? m_target.data() : nullptr; }
    // Shows around the focused control even after a click: where the program moves focus to
    // show the respondent what is missing.
    void reveal();

    static constexpr int width = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(QWidget *focused, bool visible);
    void place();

    QPointer<QWidget> m_target;
    bool m_pointerLast = false;
};
