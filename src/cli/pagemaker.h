#pragma once

#include "cli/respondent.h"
#include "qtedge/answerfilereader.h"
#include "questionnaire/itembank.h"
#include "reference/professions.h"
#include "reference/relations.h"
#include "reports/resultstemplate.h"

#include <QMutex>

#include <map>
#include <set>
#include <string>

// One answer file of a batch, before it is read.
struct Input {
    QByteArray path;
    QByteArray folder;     // where its pages go; empty when no pages are written
    bool inFolder = false; // found in a folder rather than named: junk there is set aside
    QString error;         // set when the input was refused before reading
};

struct Outcome {
    Respondent respondent;
    QString setAside; // why a file of a folder was plainly no answer file
    QString writeError;
    QByteArray results; // the pages, kept until written
    QByteArray professions;
};

// Reads answer files and makes their pages; what every file of a batch shares, read-only but
// for the cache of professions pages, so that any thread may call read().
class PageMaker {
public:
    explicit PageMaker(Language language);

    Outcome read(const Input &input) const;

private:
    // The page depends on the code alone, and there are 120 codes.
    QByteArray professionsPage(std::string &typecode) const;

    Language m_language;
    AnswerFileReader m_reader;
    ResultsTemplate m_template;
    BarImages m_images;
    ProfessionList m_professions;
    RelationList m_relations;
    std::set<std::string> m_codesWithProfessions;
    mutable QMutex m_cacheMutex;
    mutable std::map<std::string, std::pair<std::string, QByteArray>> m_professionsPages;
};
