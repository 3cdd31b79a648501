#pragma once

#include "qtedge/answerfilereader.h"
#include "questionnaire/itembank.h"
#include "reference/professions.h"
#include "reference/relations.h"
#include "reports/classreport.h"
#include "reports/resultstemplate.h"

#include <QMutex>

#include <map>
#include <string>

// One answer file of a batch, before it is read: on disk, or an entry of a zip already in
// memory.
struct Input {
    QByteArray path{};
    QByteArray folder{};   // where its pages go; empty when no pages are written
    bool inFolder = false; // found in a folder or a zip rather than named: junk is set aside
    bool fromZip = false;
    QByteArray bytes{}; // a zip entry's
    qint64 modified = 0;
    bool tooLarge = false;
    QString error{}; // set when the input was refused before reading
    FileNaming naming{};
};

struct Outcome {
    ClassEntry entry;
    QByteArray folder; // where its pages go
    QString writeError;
    QByteArray results; // the pages, kept until written
    QByteArray professions;
};

// Reads answer files through the core's class report and makes their pages; what every file
// of a batch shares, read-only but for the cache of professions pages, so that any thread may
// call read().
class PageMaker {
public:
    PageMaker(const ClassReport &report, Language language);

    Outcome read(const Input &input) const;

private:
    // The page depends on the code alone, and there are 120 codes.
    QByteArray professionsPage(const std::string &typecode) const;

    const ClassReport &m_report;
    Language m_language;
    AnswerFileReader m_reader;
    ResultsTemplate m_template;
    BarImages m_images;
    ProfessionList m_professions;
    RelationList m_relations;
    mutable QMutex m_cacheMutex;
    mutable std::map<std::string, QByteArray> m_professionsPages;
};
