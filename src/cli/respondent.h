#pragma once

#include "questionnaire/scoring.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One answer file of a batch as the table, the workbook, the overview and the class PDF show it.
struct Respondent {
    QByteArray path;
    QByteArray folder;    // where its pages went; empty when none were written
    QByteArray nameBytes; // the file name without its extension, for the PDFs' names
    QString name;
    QDateTime saved; // the file's modification time
    QString error;   // in the report's language; set when the file was refused
    Points rawpoints{};
    Points stdpoints{};
    QString letters;
    bool tiedThird = false;     // the fourth type has as many standard points as the third
    bool ownProfessions = true; // the exact code names professions of its own
    bool pdfsWritten = false;
};

// A file of a folder that is plainly no answer file, or a subfolder: listed apart.
struct SetAside {
    QByteArray path;
    QString reason;
    bool folder = false;
};

enum class SortOrder { Name, Code };

// "Mari Tamm.txt" -> "Mari Tamm": a short last extension goes, a name without one stays.
QByteArray respondentName(const QByteArray &path);

// By name in Estonian dictionary order (Š after S, Ž after Z, Õ Ä Ö Ü after W), numbers by
// value; or by type code, then name. Refused files come last in code order. Equal names keep
// the order of their paths' bytes.
void sortRespondents(QList<Respondent> &respondents, SortOrder order);

// The PDF names that tell sheets of one folder apart: "Mari Tamm - tulemused.pdf".
QByteArray resultsPdfName(const Respondent &respondent);
QByteArray professionsPdfName(const Respondent &respondent);
