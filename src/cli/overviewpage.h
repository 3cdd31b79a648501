#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"

#include <QByteArray>
#include <QString>

#include <array>

// The class overview: one UTF-8 page without scripts or outside requests, one row per
// respondent and a chart of how many lead with each type, printable on A4. Rows are made one
// at a time, so that a caller can keep them on disk; the head, with the chart, comes last.
class OverviewPage {
public:
    explicit OverviewPage(Language language) : m_language(language) {}

    // A respondent whose pages lie in the folder named folder, beside the overview.
    QByteArray row(const QString &name, const QByteArray &folder, const Points &stdpoints,
                   const QString &letters);
    // A file that is not a valid answer file.
    QByteArray errorRow(const QString &name, const QString &error);

    QByteArray head() const;
    QByteArray tail() const;

private:
    Language m_language;
    std::array<int, typeCount + 1> m_leading{}; // by type number
    int m_respondents = 0;
    int m_errors = 0;
};
