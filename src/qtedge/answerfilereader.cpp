#include "qtedge/answerfilereader.h"

#include "qtedge/corestrings.h"
#include "qtedge/regularfile.h"

#include <utility>

namespace {

AnswerFileReader::Fault readerFault(ReadFault fault)
{
    switch (fault) {
    case ReadFault::None:
        break;
    case ReadFault::CannotRead:
        return AnswerFileReader::Fault::CannotRead;
    case ReadFault::NotRegularFile:
        return AnswerFileReader::Fault::NotRegularFile;
    case ReadFault::IsFolder:
        return AnswerFileReader::Fault::IsFolder;
    case ReadFault::TooLarge:
        return AnswerFileReader::Fault::TooLarge;
    }
    return AnswerFileReader::Fault::None;
}

} // namespace

// The file's own variant does not matter: every variant numbers its types alike.
AnswerFileReader::AnswerFileReader(Language language) : m_language(language)
{
    buildVariant(m_bank, language, Sex::Man);
}

AnswerFileReader::Result AnswerFileReader::read(const QByteArray &path) const
{
    FileRead file = readRegularFile(path, maxAnswerFileSize);
    Result result;
    result.fault = readerFault(file.fault);
    result.errorCode = file.errorCode;
    result.modified = file.modified;
    result.data = std::move(file.data);
    if (result.fault != Fault::None)
        return result;
    result.answers = parseAnswers(coreBytes(result.data), m_bank);
    if (!result.answers.ok())
        result.fault = Fault::NotAnswerFile;
    return result;
}

QString AnswerFileReader::reason(const AnswerFile &answers) const
{
    return qt(answerFaultText(answers, m_language));
}
