#include "cli/pagemaker.h"

#include "cli/commandtexts.h"
#include "cli/localfiles.h"
#include "qtedge/corestrings.h"
#include "reports/professionspage.h"
#include "reports/resultspage.h"

PageMaker::PageMaker(const ClassReport &report, Language language)
    : m_report(report), m_language(language), m_reader(language),
      m_template(std::string(resultsTemplate(language))), m_images(inlineBarImages())
{
    loadprofessions(m_professions);
    loadrelations(m_relations);
}

Outcome PageMaker::read(const Input &input) const
{
    ClassFile file;
    file.path = input.path.toStdString();
    file.named = !input.inFolder;
    file.naming = input.naming;
    if (!input.error.isEmpty()) {
        file.unreadable = core(input.error);
    } else if (input.fromZip) {
        file.bytes = input.bytes.toStdString();
        file.modified = input.modified;
        if (input.tooLarge)
            file.unfit = classText(ClassText::TooLarge, m_language);
    } else {
        const AnswerFileReader::Result read = m_reader.read(input.path);
        if (read.modified.isValid())
            file.modified = read.modified.toMSecsSinceEpoch();
        switch (read.fault) {
        case AnswerFileReader::Fault::None:
        case AnswerFileReader::Fault::NotAnswerFile:
            file.bytes = read.data.toStdString();
            break;
        case AnswerFileReader::Fault::CannotRead:
            file.unreadable =
                core(commandText(Text::CannotRead, m_language).arg(systemError(read.errorCode)));
            break;
        case AnswerFileReader::Fault::NotRegularFile:
            file.unfit = classText(ClassText::NotRegularFile, m_language);
            break;
        case AnswerFileReader::Fault::IsFolder:
            file.unfit = classText(ClassText::IsFolder, m_language);
            break;
        case AnswerFileReader::Fault::TooLarge:
            file.unfit = classText(ClassText::TooLarge, m_language);
            break;
        }
    }
    Outcome outcome;
    outcome.entry = m_report.read(file);
    if (outcome.entry.respondent && outcome.entry.respondent->ok()) {
        ClassRespondent &respondent = *outcome.entry.respondent;
        if (input.folder.isEmpty())
            respondent.pageFolder.clear();
        outcome.results =
            qtBytes(m_template.fill(respondent.typecode, respondent.stdpoints, m_images));
        outcome.professions = professionsPage(respondent.typecode);
    }
    return outcome;
}

QByteArray PageMaker::professionsPage(const std::string &typecode) const
{
    {
        const QMutexLocker lock(&m_cacheMutex);
        const auto it = m_professionsPages.find(typecode);
        if (it != m_professionsPages.cend())
            return it->second;
    }
    std::string code = typecode; // the builder turns it into letters
    QByteArray page = qtBytes(buildProfessionsPage(code, m_professions, m_relations));
    const QMutexLocker lock(&m_cacheMutex);
    m_professionsPages.emplace(typecode, page);
    return page;
}
