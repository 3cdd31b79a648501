#pragma once

#include "cli/respondent.h"
#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The class overview: one UTF-8 page without scripts or outside requests, printable on A4.
// Under the class's name and the date, one row per respondent with the six standard points as
// bars, the code and a note, linked to both of the respondent's pages; then how to read it (the
// six types, the international letters, what the marks mean, what the questionnaire is for),
// a chart of how many lead with each type, and the files set aside. Rows are made one at a
// time, so that a caller can write them as they come.
class OverviewPage {
public:
    OverviewPage(Language language, QString title, QDate date);

    QByteArray head(const QList<Respondent> &respondents) const;
    QByteArray row(const Respondent &respondent) const;
    QByteArray tail(const QList<Respondent> &respondents, const QList<SetAside> &setAside) const;

private:
    Language m_language;
    QString m_title;
    QDate m_date;
};
