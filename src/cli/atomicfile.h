#pragma once

#include "posix/filereplacement.h"

#include <QByteArray>
#include <QString>

// A file written aside and renamed into place when complete; removed when not committed.
class AtomicFile {
public:
    explicit AtomicFile(const QByteArray &path);

    bool open(QString &error);
    bool write(QByteArrayView bytes, QString &error);
    // Writes the whole content of another open file descriptor from its start.
    bool copyFrom(int fd, QString &error);
    bool commit(QString &error);

private:
    FileReplacement m_file;
};
