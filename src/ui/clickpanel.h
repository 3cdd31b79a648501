#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// A panel that works as a button: a filled rectangle with a raised one-pixel bevel (or flat)
// and a centred one-line caption. It reports clicks and every pointer move over it.
class ClickPanel : public QWidget {
    Q_OBJECT

public:
    enum class Bevel { Raised, Flat };

    explicit ClickPanel(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    // Also the accessible name, so that a screen reader reads what the panel shows.
    void setCaption(const QString &caption);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    Bevel bevel() const { return m_bevel; }
    void setBevel(Bevel bevel);

    // A click from elsewhere than the mouse or keyboard: assistive technology's press.
    void click()
    {
        m_clickTime = -1;
        m_clickByPointer = false;
        emit clicked();
    }

    // Of the click last reported: its input event's time in ms (-1 where no event gave one),
    // and whether the pointer made it, for the rule of one answer per deliberate action.
    qint64 clickTime() const { return m_clickTime; }
    bool clickByPointer() const { return m_clickByPointer; }

signals:
    // A left-button press and release inside the panel, or Space or Enter while it has focus.
    void clicked();
    // Every pointer move over the panel, pressed buttons or not; x, y from its top left corner.
    void mouseMoved(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_caption;
    QColor m_color;
    Bevel m_bevel = Bevel::Raised;
    bool m_pressed = false;
    qint64 m_clickTime = -1;
    bool m_clickByPointer = false;
    // The focus frame shows for all focus but the mouse's, and a press takes it away, so that
    // a clicked panel does not look preselected.
    bool m_showFocus = false;
};
