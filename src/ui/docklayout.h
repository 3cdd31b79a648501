#pragma once

#include <QLayout>
#include <QList>

// Docks the children of a fixed-size form: top strips take the full width at the top of what
// is left, in the order they were added, bottom strips likewise at the bottom, and every client
// child fills the rest; client children overlap and their stacking decides which one is seen.
// Hidden children take no room. Children that were not added keep their own geometry.
// The docking follows every show and hide at once, not at the next event.
class DockLayout : public QLayout {
    Q_OBJECT

public:
    enum class Dock { Top, Bottom, Client };

    explicit DockLayout(QWidget *parent = nullptr);
    ~DockLayout() override;

    // A top or bottom child keeps the height it has when it is added.
    void addWidget(QWidget *widget, Dock dock);
    // Docks into this rectangle of the parent instead of the parent's own, as when the form
    // is larger than its window and scrolled; a null rectangle follows the parent again.
    void setArea(const QRect &area);

    // An item added without a dock fills the client rectangle.
    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Entry {
        QLayoutItem *item;
        Dock dock;
        int height;
    };

    void dock(const QRect &area);

    QList<Entry> m_entries;
    QRect m_area;
};
