#include "reports/resultstemplate.h"

#include <algorithm>

ResultsTemplate::ResultsTemplate(QByteArray page) : m_page(std::move(page))
{
    // A found placeholder is blanked out with bytes no placeholder holds, keeping every
    // position, so that the next search finds what it would find after the replacement.
    QByteArray text = m_page;
    const auto locate = [this, &text](const QByteArray &placeholder, Kind kind, int type,
                                      int column) {
        const qsizetype at = text.indexOf(placeholder);
        if (at < 0)
            return;
        std::fill_n(text.begin() + at, placeholder.size(), '\0');
        m_slots.append({at, placeholder.size(), kind, quint8(type), quint8(column)});
    };
    for (int t = 1; t <= typeCount; ++t)
        locate("vrida" + QByteArray::number(t), Kind::Row, t, 0);
    // Columns ascending: "p11" is searched before "p110", and its own cell stands first in the
    // row, so "p110" stays whole until column 10 takes it.
    for (int n = 1; n <= 10; ++n) {
        for (int t = 1; t <= typeCount; ++t) {
            locate("punkt" + QByteArray::number(t), Kind::Points, t, n);
            locate('p' + QByteArray::number(t) + QByteArray::number(n), Kind::Bar, t, n);
        }
    }
    std::sort(m_slots.begin(), m_slots.end(),
              [](const Slot &a, const Slot &b) { return a.at < b.at; });
}

QByteArray ResultsTemplate::fill(const QString &typecode, const Points &stdpoints,
                                 const BarImages &images) const
{
    const QByteArray filled = barTag(images.filled);
    const QByteArray empty = barTag(images.empty);
    QByteArray page;
    page.reserve(m_page.size() + qsizetype{10} * typeCount * std::max(filled.size(), empty.size()));
    qsizetype done = 0;
    for (const Slot &slot : m_slots) {
        page.append(m_page.constData() + done, slot.at - done);
        done = slot.at + slot.size;
        switch (slot.kind) {
        case Kind::Row:
            if (typecode.contains(QChar(u'0' + slot.type)))
                page.append("bgcolor=FFD157");
            else
                page.append(m_page.constData() + slot.at, slot.size);
            break;
        case Kind::Points:
            page.append(QByteArray::number(stdpoints[slot.type]));
            break;
        case Kind::Bar:
            page.append(slot.column > stdpoints[slot.type] ? empty : filled);
            break;
        }
    }
    page.append(m_page.constData() + done, m_page.size() - done);
    return page;
}

QByteArray ResultsTemplate::barTag(const QByteArray &address)
{
    return "<img height=10 width=20 src=\"" + address + "\">";
}
