#include "cli/overviewpage.h"

#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "cli/typenames.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int pointWidth = 4;   // pixels of bar per standard point
constexpr int chartWidth = 240; // pixels of the longest bar of the chart

struct PageText {
    const char16_t *et;
    const char16_t *ru;
};

// clang-format off
const PageText pageTitle = {u"Tarveluste küsimustik: kokkuvõte", u"Тест профессиональных интересов: сводка"};
const PageText overviewWord = {u"Kokkuvõte", u"Сводка"};
const PageText counts = {u"Vastajaid: %1, neist vigaseid faile: %2.", u"Респондентов: %1, из них ошибочных файлов: %2."};
const PageText purpose = {
    u"Küsimustik näitab, millised tööd vastajat huvitavad. See on abiks nõustamisel ja "
    u"elukutse valimisel, aga ei mõõda võimeid ega sobi inimeste valimiseks kooli või tööle.",
    u"Опросник показывает, какая работа интересует респондента. Он помогает в консультировании "
    u"и выборе профессии, но не измеряет способности и не годится для отбора людей в школу или "
    u"на работу."};
const PageText standardPoints = {u"Standardpunktid", u"Стандартные баллы"};
const PageText nameWord = {u"Nimi", u"Имя"};
const PageText codeWord = {u"Kood", u"Код"};
const PageText noteWord = {u"Märkus", u"Примечание"};
const PageText professionsLink = {u"ametid", u"профессии"};
const PageText howToRead = {u"Kuidas tulemusi lugeda", u"Как читать результаты"};
const PageText legendHead = {u"<th>Täht</th><th>Tüüp</th><th>Rahvusvaheliselt</th><th>Mida see tähendab</th>",
                             u"<th>Буква</th><th>Тип</th><th>Международная</th><th>Что это значит</th>"};
const PageText internationalLine = {
    u"Rahvusvaheliselt (Hollandi RIASEC) on meie P täht R ja K täht C; I, S, E ja A on samad.",
    u"В международной записи (RIASEC по Холланду) наша буква P — это R, а K — это C; I, S, E и A "
    u"совпадают."};
const PageText pointsLine = {
    u"Standardpunktid on 0 kuni 11. Kood on kolm tüüpi, mille punktid on kõige kõrgemad, "
    u"kõrgeim enne.",
    u"Стандартные баллы — от 0 до 11. Код — три типа с самыми высокими баллами, старший первым."};
const PageText leading = {u"Juhtiv tüüp", u"Ведущий тип"};
// clang-format on

QString bar(int width)
{
    return u"<span class=bar style=\"border-left-width:%1px\"></span>"_s.arg(width);
}

QString link(const QByteArray &folder, const char *page, const QString &text,
             const QString &attributes = QString())
{
    // The folder's bytes percent-encoded, so that any name, UTF-8 or not, links right.
    return u"<a %1href=\"%2/%3\">%4</a>"_s.arg(attributes,
                                               QString::fromLatin1(folder.toPercentEncoding()),
                                               QLatin1StringView(page), text.toHtmlEscaped());
}

} // namespace

OverviewPage::OverviewPage(Language language, QString title, QDate date)
    : m_language(language), m_title(std::move(title)), m_date(date)
{
}

QByteArray OverviewPage::head(const QList<Respondent> &respondents) const
{
    const bool et = m_language == Language::Estonian;
    const auto say = [et](const PageText &text) {
        return QString::fromUtf16(et ? text.et : text.ru);
    };
    const auto errors = std::count_if(respondents.begin(), respondents.end(),
                                      [](const Respondent &r) { return !r.error.isEmpty(); });
    QString html =
        u"<!DOCTYPE html>\n<html lang=%1><head><meta charset=\"utf-8\">\n"
        u"<title>%2</title>\n"
        u"<style>\n"
        u"@page { size: A4; margin: 12mm; }\n"
        u"body { font-family: verdana, helvetica, sans-serif; font-size: 11px; }\n"
        u"h1 { font-size: 16px; } h2 { font-size: 13px; margin-top: 18px; }\n"
        u"table { border-collapse: collapse; }\n"
        u"th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; }\n"
        u"th { font-weight: normal; vertical-align: bottom; }\n"
        u"td.n { text-align: right; border-right: none; }\n"
        u"td.n + td { border-left: none; width: 40px; }\n"
        u"a { color: inherit; } a.pages { font-size: 9px; margin-left: 4px; }\n"
        // A border, not a background: browsers leave backgrounds out of print.
        u".bar { display: inline-block; height: 8px; border-left: 0 solid #005DEF; }\n"
        u".chart td, .legend td, .legend th { border: none; }\n"
        u".error td { color: #a00000; }\n"
        u"thead { display: table-header-group; } tr { break-inside: avoid; }\n"
        u"</style></head><body>\n"_s.arg(et ? u"et"_s : u"ru"_s,
                                         (m_title + u" — "_s + say(pageTitle)).toHtmlEscaped());
    html += u"<h1>%1</h1>\n<p>%2, %3. %4</p>\n<p>%5</p>\n"_s.arg(
        m_title.toHtmlEscaped(), say(overviewWord), m_date.toString(u"dd.MM.yyyy"_s),
        say(counts).arg(respondents.size()).arg(errors), say(purpose));

    html +=
        u"<h2>%1</h2>\n<table>\n<thead><tr><th>%2</th>"_s.arg(say(standardPoints), say(nameWord));
    for (int t = 1; t <= typeCount; ++t)
        html += u"<th colspan=2>%1<br>%2</th>"_s.arg(typeNameIn(t, m_language)).arg(typeLetter(t));
    html += u"<th>%1</th><th>%2</th></tr></thead>\n<tbody>\n"_s.arg(say(codeWord), say(noteWord));
    return html.toUtf8();
}

QByteArray OverviewPage::row(const Respondent &respondent) const
{
    const bool et = m_language == Language::Estonian;
    if (!respondent.error.isEmpty())
        return u"<tr class=error><td>%1</td><td colspan=14>%2</td></tr>\n"_s
            .arg(respondent.name.toHtmlEscaped(), respondent.error.toHtmlEscaped())
            .toUtf8();
    QString html = u"<tr><td>%1</td>"_s.arg(
        respondent.folder.isEmpty()
            ? respondent.name.toHtmlEscaped()
            : link(respondent.folder, "tulemused.html", respondent.name) + u' ' +
                  link(respondent.folder, "ametid.html",
                       QString::fromUtf16(et ? professionsLink.et : professionsLink.ru),
                       u"class=pages "_s));
    for (int t = 1; t <= typeCount; ++t)
        html += u"<td class=n>%1</td><td>%2</td>"_s.arg(respondent.stdpoints[t])
                    .arg(bar(std::clamp(respondent.stdpoints[t], 0, 11) * pointWidth));
    QStringList notes;
    if (respondent.tiedThird)
        notes << commandText(Text::TieNote, m_language);
    if (!respondent.ownProfessions)
        notes << commandText(Text::NoOwnProfessions, m_language);
    html += u"<td><b>%1</b>%2</td><td>%3</td></tr>\n"_s.arg(
        respondent.letters.toHtmlEscaped(), respondent.tiedThird ? u"*"_s : QString(),
        notes.join(u"; "_s).toHtmlEscaped());
    return html.toUtf8();
}

QByteArray OverviewPage::tail(const QList<Respondent> &respondents,
                              const QList<SetAside> &setAside) const
{
    const bool et = m_language == Language::Estonian;
    const auto say = [et](const PageText &text) {
        return QString::fromUtf16(et ? text.et : text.ru);
    };
    QString html = u"</tbody></table>\n"_s;

    html +=
        u"<h2>%1</h2>\n<table class=legend>\n<tr>%2</tr>\n"_s.arg(say(howToRead), say(legendHead));
    for (int t = 1; t <= typeCount; ++t)
        html +=
            u"<tr><td><b>%1</b></td><td>%2</td><td>%3</td><td>%4</td></tr>\n"_s.arg(typeLetter(t))
                .arg(typeNameIn(t, m_language))
                .arg(QChar(typeLegend(t).international))
                .arg(typeLineIn(t, m_language));
    html += u"</table>\n<p>%1</p>\n<p>%2</p>\n<p>* %3: %4.</p>\n<p>%5.</p>\n"_s.arg(
        say(internationalLine), say(pointsLine), commandText(Text::TieNote, m_language),
        commandText(Text::TieMark, m_language),
        commandText(Text::NoOwnProfessionsNote, m_language)
            .arg(commandText(Text::NoOwnProfessions, m_language)));

    std::array<int, typeCount + 1> leads{};
    for (const Respondent &respondent : respondents) {
        const int lead = respondent.letters.isEmpty() ? 0 : typeNumber(respondent.letters[0]);
        if (respondent.error.isEmpty() && lead >= 1)
            ++leads[lead];
    }
    html += u"<h2>%1</h2>\n<table class=chart>\n"_s.arg(say(leading));
    const int most = std::max(1, *std::max_element(leads.begin() + 1, leads.end()));
    for (int t = 1; t <= typeCount; ++t)
        html += u"<tr><td>%1 %2</td><td class=n>%3</td><td>%4</td></tr>\n"_s.arg(typeLetter(t))
                    .arg(typeNameIn(t, m_language))
                    .arg(leads[t])
                    .arg(bar(leads[t] * chartWidth / most));
    html += u"</table>\n"_s;

    const auto ignored = std::count_if(setAside.begin(), setAside.end(),
                                       [](const SetAside &item) { return !item.folder; });
    if (!setAside.isEmpty()) {
        html += u"<h2>%1</h2>\n<ul class=aside>\n"_s.arg(
            commandText(Text::Ignored, m_language).arg(ignored) + u", "_s +
            commandText(Text::Skipped, m_language).arg(setAside.size() - ignored));
        for (const SetAside &item : setAside)
            html += u"<li>%1: %2</li>\n"_s.arg(displayPath(item.path).toHtmlEscaped(),
                                               item.reason.toHtmlEscaped());
        html += u"</ul>\n"_s;
    }
    return (html + u"</body></html>\n"_s).toUtf8();
}
