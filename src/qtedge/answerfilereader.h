#pragma once

#include "questionnaire/itembank.h"
#include "reports/answerfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Reads an answer file for the window and the report command alike, by the path's bytes (a name
// need not be UTF-8): a regular file only, opened once, at most maxAnswerFileSize bytes, its
// lines read against the item list of one language. Any thread may call read().
class AnswerFileReader {
public:
    enum class Fault { None, CannotRead, NotRegularFile, IsFolder, TooLarge, NotAnswerFile };

    struct Result {
        Fault fault = Fault::None;
        int errorCode = 0;  // errno of CannotRead
        QDateTime modified; // set once the path is known to be a regular file
        QByteArray data;    // the file's bytes, when it could be read whole
        AnswerFile answers; // the answers, or the line and fault of NotAnswerFile

        bool ok() const { return fault == Fault::None; }
    };

    explicit AnswerFileReader(Language language);

    Result read(const QByteArray &path) const;

    // Why the file of a NotAnswerFile is none, in the reader's language, to follow "line N: ".
    QString reason(const AnswerFile &answers) const;

private:
    Language m_language;
    PairList m_bank;
};
