#include "cli/pagemaker.h"

#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "qtedge/corestrings.h"
#include "reports/answerfile.h"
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
    : m_language(language), m_template(std::string(resultsTemplate(language))),
      m_images(inlineBarImages())
{
    buildVariant(m_bank, language, Sex::Man);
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
    FileRead file = readRegularFile(input.path, maxAnswerFileSize);
    respondent.saved = file.modified;
    QString fault;
    switch (file.fault) {
    case ReadFault::None:
        break;
    case ReadFault::CannotRead:
        fault = commandText(Text::CannotRead, m_language).arg(systemError(file.errorCode));
        break;
    case ReadFault::NotRegularFile:
        fault = commandText(Text::NotRegularFile, m_language);
        break;
    case ReadFault::IsFolder:
        fault = commandText(Text::IsFolder, m_language);
        break;
    case ReadFault::TooLarge:
        fault = commandText(Text::TooLarge, m_language);
        break;
    }
    // In a folder, what is plainly no answer file is set aside; named, it is refused.
    if (input.inFolder && fault.isEmpty() && file.data.trimmed().isEmpty())
        fault = commandText(Text::Empty, m_language);
    else if (input.inFolder && fault.isEmpty() && looksBinary(file.data))
        fault = commandText(Text::NotText, m_language);
    if (!fault.isEmpty()) {
        if (input.inFolder && file.fault != ReadFault::CannotRead)
            outcome.setAside = fault;
        else
            respondent.error = fault;
        return outcome;
    }
    const AnswerFile answers = parseAnswers(coreBytes(file.data), m_bank);
    if (!answers.ok()) {
        respondent.error = commandText(Text::Line, m_language)
                               .arg(answers.errorLine)
                               .arg(qt(answerFaultText(answers, m_language)));
        return outcome;
    }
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
