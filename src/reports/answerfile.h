#pragma once

#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The answer file: one line per pair, "number,typeA," or "number,,typeB", each ended by CR LF.
QByteArray answerLines(const PairList &pairs);

// Writes the answer lines; on failure returns false and the device's errorString() says why.
bool writeAnswers(QIODevice &device, const PairList &pairs);

// An answer file read back against the item bank it was answered on.
struct AnswerFile {
    PairList pairs; // the bank's pairs with the answers set; empty when the file is not valid
    int errorLine = 0;
    QString error; // empty when the file is valid

    bool ok() const { return error.isEmpty(); }
};

// Far above the 42 short lines of a real answer file: readers stop there, so that a wrong file
// is not read whole.
constexpr qint64 maxAnswerFileSize = qint64{64} * 1024;

// Accepts CR LF or LF line ends. Reports the first fault with its 1-based line number.
AnswerFile parseAnswers(QByteArrayView data, const PairList &bank);
