#pragma once

#include "cli/respondent.h"
#include "questionnaire/itembank.h"

// The class table as an Office Open XML workbook, for spreadsheets whose list separator is not a
// comma: numbers as numbers, the saving time as a date, the header row frozen and printed on
// every sheet, the width of the table fitted to one A4 landscape sheet. Written aside and
// renamed into place.
bool writeWorkbook(const QByteArray &path, const QList<Respondent> &respondents, Language language,
                   const QString &title, QString &error);
