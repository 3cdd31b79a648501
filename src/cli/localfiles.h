#pragma once

// The command's file access, by the bytes of the path: a file or folder name that is not valid
// UTF-8 stays reachable, as Qt's QString paths would not keep it.

#include <QByteArray>
#include <QList>
#include <QString>

// A path as text for messages and the table; bytes that are not UTF-8 show as U+FFFD.
QString displayPath(const QByteArray &path);

// "dir/name", without doubling a slash that dir ends with.
QByteArray joinPath(const QByteArray &dir, const QByteArray &name);

// The last part of a path, without trailing slashes.
QByteArray baseName(const QByteArray &path);

enum class PathKind { Missing, Folder, Other };
PathKind pathKind(const QByteArray &path);

// Reads a regular file of at most limit bytes. Anything else (a FIFO, a device, a socket) is
// refused without waiting on it. On failure returns false and error says why.
bool readRegularFile(const QByteArray &path, qint64 limit, QByteArray &data, QString &error);

// The regular files directly inside a folder, symbolic links followed, hidden names skipped,
// sorted by name.
bool regularFilesIn(const QByteArray &folder, QList<QByteArray> &names, QString &error);

// Creates a folder unless it exists already.
bool makeFolder(const QByteArray &path, QString &error);

struct NamedBytes {
    QByteArray name;
    QByteArray bytes;
};

// Writes files into a folder as one set: each is written aside first, and only when all are
// written are they renamed into place. A failure leaves the earlier files of the folder as they
// were, none of the new ones, and no file aside. Not synced to disk: see syncFileSystem.
bool writeFileSet(const QByteArray &folder, const QList<NamedBytes> &files, QString &error);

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

// Makes everything written so far on the file system holding path durable, in one go.
bool syncFileSystem(const QByteArray &path, QString &error);
