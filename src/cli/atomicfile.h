#pragma once

#include <QByteArray>
#include <QString>

// A file written aside and renamed into place when complete; removed when not committed.
class AtomicFile {
public:
    explicit AtomicFile(const QByteArray &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open(QString &error);
    bool write(QByteArrayView bytes, QString &error);
    // Writes the whole content of another open file descriptor from its start.
    bool copyFrom(int fd, QString &error);
    bool commit(QString &error);

private:
    QByteArray m_path;
    QByteArray m_aside;
    int m_fd = -1;
};
