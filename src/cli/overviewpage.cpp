#include "cli/overviewpage.h"

#include "qtedge/corestrings.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int pointWidth = 4;   // pixels of bar per standard point
constexpr int chartWidth = 240; // pixels of the longest bar of the chart

QString bar(int width)
{
    return u"<span class=bar style=\"border-left-width:%1px\"></span>"_s.arg(width);
}

} // namespace

QByteArray OverviewPage::row(const QString &name, const QByteArray &folder, const Points &stdpoints,
                             const QString &letters)
{
    ++m_respondents;
    const int lead = letters.isEmpty() ? 0 : typeOfLetter(char(letters.front().unicode()));
    if (lead >= 1)
        ++m_leading[lead];
    // The folder's bytes percent-encoded, so that any name, UTF-8 or not, links right.
    QString html = u"<tr><td><a href=\"%1/tulemused.html\">%2</a></td>"_s.arg(
        QString::fromLatin1(folder.toPercentEncoding()), name.toHtmlEscaped());
    for (int t = 1; t <= typeCount; ++t)
        html += u"<td class=n>%1</td><td>%2</td>"_s.arg(stdpoints[t])
                    .arg(bar(std::clamp(stdpoints[t], 0, 10) * pointWidth));
    html += u"<td><b>%1</b></td></tr>\n"_s.arg(letters.toHtmlEscaped());
    return html.toUtf8();
}

QByteArray OverviewPage::errorRow(const QString &name, const QString &error)
{
    ++m_respondents;
    ++m_errors;
    return u"<tr class=error><td>%1</td><td colspan=13>%2</td></tr>\n"_s
        .arg(name.toHtmlEscaped(), error.toHtmlEscaped())
        .toUtf8();
}

QByteArray OverviewPage::head() const
{
    const bool et = m_language == Language::Estonian;
    QString html = u"<!DOCTYPE html>\n<html lang=%1><head><meta charset=\"utf-8\">\n"
                   u"<title>%2</title>\n"
                   u"<style>\n"
                   u"@page { size: A4; margin: 12mm; }\n"
                   u"body { font-family: verdana, helvetica, sans-serif; font-size: 11px; }\n"
                   u"h1 { font-size: 16px; } h2 { font-size: 13px; margin-top: 18px; }\n"
                   u"table { border-collapse: collapse; }\n"
                   u"th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; }\n"
                   u"td.n { text-align: right; border-right: none; }\n"
                   u"td.n + td { border-left: none; width: 40px; }\n"
                   u"a { color: inherit; }\n"
                   // A border, not a background: browsers leave backgrounds out of print.
                   u".bar { display: inline-block; height: 8px; border-left: 0 solid #005DEF; }\n"
                   u".chart td { border: none; }\n"
                   u".error td { color: #a00000; }\n"
                   u"thead { display: table-header-group; } tr { break-inside: avoid; }\n"
                   u"</style></head><body>\n"_s.arg(
                       et ? u"et"_s : u"ru"_s, et ? u"Tarveluste küsimustik: kokkuvõte"_s
                                                  : u"Тест профессиональных интересов: сводка"_s);
    html +=
        u"<h1>%1</h1>\n<p>%2</p>\n"_s.arg(et ? u"Kokkuvõte"_s : u"Сводка"_s,
                                          (et ? u"Vastajaid: %1, neist vigaseid faile: %2."_s
                                              : u"Респондентов: %1, из них ошибочных файлов: %2."_s)
                                              .arg(m_respondents)
                                              .arg(m_errors));

    html += u"<h2>%1</h2>\n<table class=chart>\n"_s.arg(et ? u"Juhtiv tüüp"_s : u"Ведущий тип"_s);
    const int most = std::max(1, *std::max_element(m_leading.begin() + 1, m_leading.end()));
    for (int t = 1; t <= typeCount; ++t)
        html += u"<tr><td>%1 %2</td><td class=n>%3</td><td>%4</td></tr>\n"_s
                    .arg(QChar::fromLatin1(interestTypes[t].letter))
                    .arg(qt(typeName(t, m_language)))
                    .arg(m_leading[t])
                    .arg(bar(m_leading[t] * chartWidth / most));
    html += u"</table>\n"_s;

    html += u"<h2>%1</h2>\n<table>\n<thead><tr><th>%2</th>"_s.arg(
        et ? u"Standardpunktid"_s : u"Стандартные баллы"_s, et ? u"Fail"_s : u"Файл"_s);
    for (int t = 1; t <= typeCount; ++t)
        html += u"<th colspan=2 title=\"%1\">%2</th>"_s.arg(qt(typeName(t, m_language)))
                    .arg(QChar::fromLatin1(interestTypes[t].letter));
    html += u"<th>%1</th></tr></thead>\n<tbody>\n"_s.arg(et ? u"Kood"_s : u"Код"_s);
    return html.toUtf8();
}

QByteArray OverviewPage::tail() const
{
    return "</tbody></table>\n</body></html>\n";
}
