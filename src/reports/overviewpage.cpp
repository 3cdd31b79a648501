#include "reports/overviewpage.h"

#include "questionnaire/interesttypes.h"
#include "reports/classtexts.h"
#include "reports/typelegend.h"

#include <algorithm>
#include <array>

namespace {

constexpr int pointWidth = 4;   // pixels of bar per standard point
constexpr int chartWidth = 240; // pixels of the longest bar of the chart

struct PageText {
    std::string_view et;
    std::string_view ru;
};

// clang-format off
const PageText pageTitle = {"Tarveluste küsimustik: kokkuvõte", "Тест профессиональных интересов: сводка"};
const PageText overviewWord = {"Kokkuvõte", "Сводка"};
const PageText purpose = {
    "Küsimustik näitab, millised tööd vastajat huvitavad. See on abiks nõustamisel ja "
    "elukutse valimisel, aga ei mõõda võimeid ega sobi inimeste valimiseks kooli või tööle.",
    "Опросник показывает, какая работа интересует респондента. Он помогает в консультировании "
    "и выборе профессии, но не измеряет способности и не годится для отбора людей в школу или "
    "на работу."};
const PageText standardPoints = {"Standardpunktid", "Стандартные баллы"};
const PageText nameWord = {"Nimi", "Имя"};
const PageText codeWord = {"Kood", "Код"};
const PageText noteWord = {"Märkus", "Примечание"};
const PageText professionsLink = {"ametid", "профессии"};
const PageText howToRead = {"Kuidas tulemusi lugeda", "Как читать результаты"};
const PageText legendHead = {"<th>Täht</th><th>Tüüp</th><th>Rahvusvaheliselt</th><th>Mida see tähendab</th>",
                             "<th>Буква</th><th>Тип</th><th>Международная</th><th>Что это значит</th>"};
const PageText internationalLine = {
    "Rahvusvaheliselt (Hollandi RIASEC) on meie P täht R ja K täht C; I, S, E ja A on samad.",
    "В международной записи (RIASEC по Холланду) наша буква P — это R, а K — это C; I, S, E и A "
    "совпадают."};
const PageText pointsLine = {
    "Standardpunktid on 0 kuni 11. Kood on kolm tüüpi, mille punktid on kõige kõrgemad, "
    "kõrgeim enne.",
    "Стандартные баллы — от 0 до 11. Код — три типа с самыми высокими баллами, старший первым."};
const PageText leading = {"Juhtiv tüüp", "Ведущий тип"};
const PageText consistencyShort = {"Järje&shy;kindlus", "Согласо&shy;ванность"};
const PageText apartLine = {
    "Sama nimega vastajate järel on sulgudes kaust, kust fail tuli, ja kui see on sama, siis faili salvestamise aeg.",
    "После имени респондентов с одинаковыми именами в скобках указана папка файла, а если и она совпадает, — время сохранения файла."};
const PageText skippedLine = {
    "Vahele jäetud kaustad ja failid võivad sisaldada vastuseid, mida aruanne ei lugenud: vaadake need üle.",
    "Пропущенные папки и файлы могут содержать ответы, которые не вошли в отчёт: проверьте их."};
// clang-format on

std::string bar(int width)
{
    return "<span class=bar style=\"border-left-width:" + std::to_string(width) + "px\"></span>";
}

// "32 vastajat, 1 vigane fail", "32 респондента, 1 ошибочный файл"
std::string countsLine(const ClassCounts &counts, Language language)
{
    const auto russian = [](std::size_t n, std::string_view one, std::string_view few,
                            std::string_view many) {
        const std::size_t tens = n % 100;
        const std::size_t units = n % 10;
        return std::to_string(n) + ' ' +
               std::string(tens >= 11 && tens <= 14   ? many
                           : units == 1               ? one
                           : units >= 2 && units <= 4 ? few
                                                      : many);
    };
    std::string line;
    if (language == Language::Estonian) {
        line = std::to_string(counts.respondents) +
               (counts.respondents == 1 ? " vastaja" : " vastajat");
        if (counts.broken > 0)
            line += ", " + std::to_string(counts.broken) +
                    (counts.broken == 1 ? " vigane fail" : " vigast faili");
    } else {
        line = russian(counts.respondents, "респондент", "респондента", "респондентов");
        if (counts.broken > 0)
            line += ", " +
                    russian(counts.broken, "ошибочный файл", "ошибочных файла", "ошибочных файлов");
    }
    return line + '.';
}

std::string consistencyWord(Consistency consistency, Language language)
{
    return std::string(classText(consistency == Consistency::High     ? ClassText::High
                                 : consistency == Consistency::Middle ? ClassText::Middle
                                                                      : ClassText::Low,
                                 language));
}

std::string joined(const std::vector<std::string> &parts, std::string_view between)
{
    std::string text;
    for (const std::string &part : parts)
        text += (text.empty() ? "" : std::string(between)) + part;
    return text;
}

} // namespace

std::string htmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string OverviewPage::folderLink(const std::string &pageFolder)
{
    // Any name, UTF-8 or not, links right with its bytes percent-encoded.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : pageFolder) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += hex[byte >> 4];
            encoded += hex[byte & 15];
        }
    }
    return encoded;
}

OverviewPage::OverviewPage(const ClassReport &report, std::string title, std::string date)
    : m_report(report), m_title(std::move(title)), m_date(std::move(date))
{
}

std::string OverviewPage::page() const
{
    std::string html = head();
    for (const ClassRespondent &respondent : m_report.respondents())
        html += row(respondent);
    return html + tail();
}

std::string OverviewPage::head() const
{
    const Language language = m_report.language();
    const bool et = language == Language::Estonian;
    const auto say = [et](const PageText &text) { return std::string(et ? text.et : text.ru); };
    // "YYYY-MM-DD" as "DD.MM.YYYY"
    const std::string date = m_date.size() == 10 ? m_date.substr(8, 2) + '.' + m_date.substr(5, 2) +
                                                       '.' + m_date.substr(0, 4)
                                                 : m_date;
    std::string html =
        "<!DOCTYPE html>\n<html lang=" + std::string(et ? "et" : "ru") +
        "><head><meta charset=\"utf-8\">\n<title>" + htmlEscaped(m_title + " — " + say(pageTitle)) +
        "</title>\n"
        "<style>\n"
        "@page { size: A4; margin: 12mm; }\n"
        "body { font-family: verdana, helvetica, sans-serif; font-size: 11px; }\n"
        "h1 { font-size: 16px; } h2 { font-size: 13px; margin-top: 18px; }\n"
        "table { border-collapse: collapse; }\n"
        "th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; }\n"
        "th { font-weight: normal; vertical-align: bottom; }\n"
        "td.n { text-align: right; border-right: none; }\n"
        "td.n + td { border-left: none; width: 40px; }\n"
        "td.d { text-align: right; }\n"
        "a { color: inherit; } a.pages { font-size: 9px; margin-left: 4px; }\n"
        // A border, not a background: browsers leave backgrounds out of print.
        ".bar { display: inline-block; height: 8px; border-left: 0 solid #005DEF; }\n"
        ".chart td, .legend td, .legend th { border: none; }\n"
        ".error td { color: #a00000; }\n"
        "thead { display: table-header-group; } tr { break-inside: avoid; }\n"
        "</style></head><body>\n";
    html += "<h1>" + htmlEscaped(m_title) + "</h1>\n<p>" + say(overviewWord) + ", " + date + ". " +
            countsLine(m_report.counts(), language) + "</p>\n<p>" + say(purpose) + "</p>\n";
    html +=
        "<h2>" + say(standardPoints) + "</h2>\n<table>\n<thead><tr><th>" + say(nameWord) + "</th>";
    for (int t = 1; t <= typeCount; ++t)
        html += "<th colspan=2>" + std::string(typeName(t, language)) + "<br>" +
                interestTypes[std::size_t(t)].letter + "</th>";
    html += "<th>" + say(codeWord) + "</th><th>" +
            std::string(classText(ClassText::DifferentiationMark, language)) + "</th><th>" +
            say(consistencyShort) + "</th><th>" + say(noteWord) + "</th></tr></thead>\n<tbody>\n";
    return html;
}

std::string OverviewPage::row(const ClassRespondent &respondent) const
{
    const Language language = m_report.language();
    const bool et = language == Language::Estonian;
    const std::string name = htmlEscaped(validUtf8(respondent.shownName()));
    if (!respondent.ok())
        return "<tr class=error><td>" + name + "</td><td colspan=16>" +
               htmlEscaped(respondent.error) + "</td></tr>\n";
    std::string html = "<tr><td>";
    if (respondent.pageFolder.empty()) {
        html += name;
    } else {
        const std::string folder = folderLink(respondent.pageFolder);
        html += "<a href=\"" + folder + "/tulemused.html\">" + name +
                "</a> <a class=pages href=\"" + folder + "/ametid.html\">" +
                std::string(et ? professionsLink.et : professionsLink.ru) + "</a>";
    }
    html += "</td>";
    for (int t = 1; t <= typeCount; ++t)
        html += "<td class=n>" + std::to_string(respondent.stdpoints[std::size_t(t)]) +
                "</td><td>" +
                bar(std::clamp(respondent.stdpoints[std::size_t(t)], 0, 11) * pointWidth) + "</td>";
    const Interpretation &found = respondent.interpretation;
    html += "<td><b>" + htmlEscaped(respondent.letters) + "</b>" +
            (found.firstTiedLetter != 0 ? "*" : "") + "</td><td class=d>" +
            std::to_string(found.differentiation) + "</td><td>" +
            consistencyWord(found.consistency, language) + "</td><td>" +
            htmlEscaped(joined(m_report.notes(respondent), "; ")) + "</td></tr>\n";
    return html;
}

std::string OverviewPage::tail() const
{
    const Language language = m_report.language();
    const bool et = language == Language::Estonian;
    const auto say = [et](const PageText &text) { return std::string(et ? text.et : text.ru); };
    const auto text = [language](ClassText text) { return std::string(classText(text, language)); };
    std::string html = "</tbody></table>\n";

    html +=
        "<h2>" + say(howToRead) + "</h2>\n<table class=legend>\n<tr>" + say(legendHead) + "</tr>\n";
    for (int t = 1; t <= typeCount; ++t)
        html += "<tr><td><b>" + std::string(1, interestTypes[std::size_t(t)].letter) +
                "</b></td><td>" + std::string(typeName(t, language)) + "</td><td>" +
                typeLegend(t).international + "</td><td>" +
                std::string(et ? typeLegend(t).etLine : typeLegend(t).ruLine) + "</td></tr>\n";
    html += "</table>\n<p>" + say(internationalLine) + "</p>\n<p>" + say(pointsLine) + "</p>\n";
    html += "<p>* " + text(ClassText::TieFirstNote) + ": " + text(ClassText::TieFirstMark) +
            ".</p>\n<p>* " + text(ClassText::TieSecondNote) + ": " +
            text(ClassText::TieSecondMark) + ".</p>\n<p>* " + text(ClassText::TieNote) + ": " +
            text(ClassText::TieMark) + ".</p>\n";
    html += "<p>" +
            htmlEscaped(filled(text(ClassText::NoOwnProfessionsNote),
                               {text(ClassText::NoOwnProfessions)})) +
            ".</p>\n";
    html += "<p>" +
            htmlEscaped(filled(text(ClassText::FlatMark), {std::to_string(flatProfileAtMost)})) +
            ".</p>\n<p>" + htmlEscaped(text(ClassText::ConsistencyMark)) + ".</p>\n";
    html += "<p>" +
            htmlEscaped(filled(text(ClassText::PatternMark), {std::to_string(longRunFrom)})) +
            ".</p>\n<p>" + say(apartLine) + "</p>\n";

    std::array<int, typeCount + 1> leads{};
    for (const ClassRespondent &respondent : m_report.respondents())
        if (respondent.ok() && !respondent.letters.empty())
            if (const int lead = typeOfLetter(respondent.letters.front()); lead >= 1)
                ++leads[std::size_t(lead)];
    html += "<h2>" + say(leading) + "</h2>\n<table class=chart>\n";
    const int most = std::max(1, *std::max_element(leads.begin() + 1, leads.end()));
    for (int t = 1; t <= typeCount; ++t)
        html += "<tr><td>" + std::string(1, interestTypes[std::size_t(t)].letter) + ' ' +
                std::string(typeName(t, language)) + "</td><td class=n>" +
                std::to_string(leads[std::size_t(t)]) + "</td><td>" +
                bar(leads[std::size_t(t)] * chartWidth / most) + "</td></tr>\n";
    html += "</table>\n";

    const ClassCounts counts = m_report.counts();
    if (!m_report.setAside().empty()) {
        html += "<h2>" + filled(text(ClassText::Ignored), {std::to_string(counts.ignored)}) + ", " +
                filled(text(ClassText::Skipped), {std::to_string(counts.skipped)}) + "</h2>\n";
        if (counts.skipped > 0)
            html += "<p>" + say(skippedLine) + "</p>\n";
        html += "<ul class=aside>\n";
        for (const SetAsideItem &item : m_report.setAside())
            html += "<li>" + htmlEscaped(validUtf8(item.path)) + ": " + htmlEscaped(item.reason) +
                    "</li>\n";
        html += "</ul>\n";
    }
    return html + "</body></html>\n";
}
