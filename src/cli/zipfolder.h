#pragma once

#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A .zip read as the folder it holds, with Debian's libzip. Nothing is unpacked to disk: each
// entry's bytes are read into memory, at most one answer file's size and a little (a larger
// entry is only known to be too large), so that a zip bomb costs no more than a real class.
// Names inside are paths for display and naming alone; the caller never joins them to a folder.
struct ZipEntry {
    QByteArray path; // "klass.zip/9a/Mari Tamm.txt", '\' taken for '/'
    QByteArray bytes;
    qint64 modified = 0; // ms since the epoch
    bool tooLarge = false;
    QString skipped; // why an entry that may hold answers was not read; empty when read
};

// The most entries read from one zip, and the most bytes of its entries held at once (each
// entry an answer file's size at most): a zip beyond either is skipped whole.
inline constexpr qint64 zipEntriesAtMost = 20000;
inline constexpr qint64 zipBytesAtMost = qint64(32) << 20;
// Folders inside a zip read, as many as inside a folder.
inline constexpr int folderDepthAtMost = 4;

// False with why (in the language) when the zip cannot be read at all.
bool readZip(const QByteArray &path, Language language, QList<ZipEntry> &entries, QString &error);
