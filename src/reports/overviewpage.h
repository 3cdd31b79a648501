#pragma once

#include "reports/classreport.h"

#include <string>

// The class overview: one UTF-8 page without scripts or outside requests, printable on A4.
// Under the class's name and the date, one row per respondent with the six standard points as
// bars, the code, the differentiation and consistency and a note, linked to both of the
// respondent's pages in its page folder; then how to read it (the six types, the international
// letters, what the marks and notes mean, what the questionnaire is for), a chart of how many
// lead with each type, and the files set aside.
class OverviewPage {
public:
    // date: "YYYY-MM-DD"
    OverviewPage(const ClassReport &report, std::string title, std::string date);

    std::string page() const;

    // "%1/tulemused.html" of a page folder: its bytes percent-encoded.
    static std::string folderLink(const std::string &pageFolder);

private:
    std::string head() const;
    std::string row(const ClassRespondent &respondent) const;
    std::string tail() const;

    const ClassReport &m_report;
    std::string m_title;
    std::string m_date;
};

// Text for HTML: & < > and " escaped.
std::string htmlEscaped(std::string_view text);
