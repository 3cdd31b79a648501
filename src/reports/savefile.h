#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

// Writes a file aside and renames it into place, so that a failed write leaves the file that
// was there untouched. write() fills the device and returns false on failure. On failure the
// result is false and error says why.
bool saveFile(const QString &path, const std::function<bool(QIODevice &)> &write, QString &error);
