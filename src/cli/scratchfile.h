#pragma once

#include <QByteArray>
#include <QString>

// An unnamed temporary file in a folder, for data that is collected and copied later.
class ScratchFile {
public:
    ScratchFile() = default;
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    bool open(const QByteArray &folder, QString &error);
    bool write(QByteArrayView bytes, QString &error);
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};
