#pragma once

#include "questionnaire/itembank.h"

#include <QIODevice>
#include <QString>

#include <functional>

// Writes a file aside and renames it into place, so that a failed write leaves the file that
// was there untouched. write() fills the device and returns false on failure. On failure the
// result is false and error says why.
bool saveFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error);

// Writes the answer file's lines; on failure returns false and the device's errorString() says
// why.
bool writeAnswers(QIODevice &device, const PairList &pairs);
