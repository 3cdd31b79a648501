#include "reports/resultstemplate.h"

#include <algorithm>

ResultsTemplate::ResultsTemplate(std::string page) : m_page(std::move(page))
{
    // A found placeholder is blanked out with bytes no placeholder holds, keeping every
    // position, so that the next search finds what it would find after the replacement.
    std::string text = m_page;
    const auto locate = [this, &text](const std::string &placeholder, Kind kind, int type,
                                      int column) {
        const std::size_t at = text.find(placeholder);
        if (at == std::string::npos)
            return;
        std::fill_n(text.begin() + std::ptrdiff_t(at), placeholder.size(), '\0');
        m_slots.push_back({at, placeholder.size(), kind, std::uint8_t(type), std::uint8_t(column)});
    };
    for (int t = 1; t <= typeCount; ++t)
        locate("vrida" + std::to_string(t), Kind::Row, t, 0);
    // Columns ascending: "p11" is searched before "p110", and its own cell stands first in the
    // row, so "p110" stays whole until column 10 takes it.
    for (int n = 1; n <= 10; ++n) {
        for (int t = 1; t <= typeCount; ++t) {
            locate("punkt" + std::to_string(t), Kind::Points, t, n);
            locate('p' + std::to_string(t) + std::to_string(n), Kind::Bar, t, n);
        }
    }
    std::sort(m_slots.begin(), m_slots.end(),
              [](const Slot &a, const Slot &b) { return a.at < b.at; });
}

std::string ResultsTemplate::fill(std::string_view typecode, const Points &stdpoints,
                                  const BarImages &images) const
{
    const std::string filled = barTag(images.filled);
    const std::string empty = barTag(images.empty);
    std::string page;
    page.reserve(m_page.size() +
                 std::size_t{10} * typeCount * std::max(filled.size(), empty.size()));
    std::size_t done = 0;
    for (const Slot &slot : m_slots) {
        page.append(m_page, done, slot.at - done);
        done = slot.at + slot.size;
        switch (slot.kind) {
        case Kind::Row:
            if (typecode.find(char('0' + slot.type)) != std::string_view::npos)
                page.append("bgcolor=FFD157");
            else
                page.append(m_page, slot.at, slot.size);
            break;
        case Kind::Points:
            page.append(std::to_string(stdpoints[slot.type]));
            break;
        case Kind::Bar:
            page.append(slot.column > stdpoints[slot.type] ? empty : filled);
            break;
        }
    }
    page.append(m_page, done);
    return page;
}

std::string ResultsTemplate::barTag(std::string_view address)
{
    std::string tag = "<img height=10 width=20 src=\"";
    tag += address;
    tag += "\">";
    return tag;
}
