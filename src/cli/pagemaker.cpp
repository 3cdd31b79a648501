#include "cli/pagemaker.h"

#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "qtedge/corestrings.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"

#include <algorithm>

namespace {

// An answer file holds digits, commas and line ends: a control byte means some other file.
bool looksBinary(const QByteArray &data)
{
    return std::any_of(data.begin(), data.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0x7F || (byte < 0x20 && c != '\n' && c != '\r' && c != '\t');
    });
}

} // namespace

PageMaker::PageMaker(Language language)
    : m_language(language), m_reader(language), m_template(std::string(resultsTemplate(language))),
      m_images(inlineBarImages())
{
    loadprofessions(m_professions);
    loadrelations(m_relations);
    for (const amet &profession : m_professions)
        m_codesWithProfessions.insert(profession.code);
}

Outcome PageMaker::read(const Input &input) const
{
    Outcome outcome;
    Respondent &respondent = outcome.respondent;
    respondent.path = input.path;
    respondent.folder = input.folder;
    respondent.nameBytes = respondentName(input.path);
    respondent.name = displayPath(respondent.nameBytes);
    if (!input.error.isEmpty()) {
        respondent.error = input.error;
        return outcome;
    }
    const AnswerFileReader::Result file = m_reader.read(input.path);
    respondent.saved = file.modified;
    QString fault;
    // In a folder, what is plainly no answer file is set aside; named, it is refused.
    bool plainlyNoAnswers = true;
    switch (file.fault) {
    case AnswerFileReader::Fault::None:
        break;
    case AnswerFileReader::Fault::CannotRead:
        fault = commandText(Text::CannotRead, m_language).arg(systemError(file.errorCode));
        plainlyNoAnswers = false;
        break;
    case AnswerFileReader::Fault::NotRegularFile:
        fault = commandText(Text::NotRegularFile, m_language);
        break;
    case AnswerFileReader::Fault::IsFolder:
        fault = commandText(Text::IsFolder, m_language);
        break;
    case AnswerFileReader::Fault::TooLarge:
        fault = commandText(Text::TooLarge, m_language);
        break;
    case AnswerFileReader::Fault::NotAnswerFile:
        if (input.inFolder && file.data.trimmed().isEmpty()) {
            fault = commandText(Text::Empty, m_language);
        } else if (input.inFolder && looksBinary(file.data)) {
            fault = commandText(Text::NotText, m_language);
        } else {
            fault = commandText(Text::Line, m_language)
                        .arg(file.answers.errorLine)
                        .arg(m_reader.reason(file.answers));
            plainlyNoAnswers = false;
        }
        break;
    }
    if (!fault.isEmpty()) {
        if (input.inFolder && plainlyNoAnswers)
            outcome.setAside = fault;
        else
            respondent.error = fault;
        return outcome;
    }
    const AnswerFile &answers = file.answers;
    std::string typecode;
    score(answers.pairs, respondent.rawpoints, respondent.stdpoints, typecode);
    const std::string order = ranking(respondent.rawpoints, respondent.stdpoints);
    respondent.tiedThird =
        respondent.stdpoints[order[2] - '0'] == respondent.stdpoints[order[3] - '0'];
    outcome.results = qtBytes(m_template.fill(typecode, respondent.stdpoints, m_images));
    outcome.professions = professionsPage(typecode); // typecode now in letters
    respondent.letters = qt(typecode);
    respondent.ownProfessions = m_codesWithProfessions.contains(typecode);
    return outcome;
}

QByteArray PageMaker::professionsPage(std::string &typecode) const
{
    const std::string digits = typecode;
    {
        const QMutexLocker lock(&m_cacheMutex);
        const auto it = m_professionsPages.find(digits);
        if (it != m_professionsPages.cend()) {
            typecode = it->second.first;
            return it->second.second;
        }
    }
    QByteArray page = qtBytes(buildProfessionsPage(typecode, m_professions, m_relations));
    const QMutexLocker lock(&m_cacheMutex);
    m_professionsPages.emplace(digits, std::pair{typecode, page});
    return page;
}
