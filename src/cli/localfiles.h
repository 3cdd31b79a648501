#pragma once

// The command's file access, by the bytes of the path: a file or folder name that is not valid
// UTF-8 stays reachable, as Qt's QString paths would not keep it.

#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>

// A path as text for messages and the table; bytes that are not UTF-8 show as U+FFFD.
QString displayPath(const QByteArray &path);

// "dir/name", without doubling a slash that dir ends with.
QByteArray joinPath(const QByteArray &dir, const QByteArray &name);

// The last part of a path, without trailing slashes.
QByteArray baseName(const QByteArray &path);

// The absolute path with links resolved; the path itself when it cannot be resolved.
QByteArray realPath(const QByteArray &path);

enum class PathKind { Missing, Folder, Other };
PathKind pathKind(const QByteArray &path);

enum class EntryKind { File, Folder, Other, BrokenLink };

struct FolderEntry {
    QByteArray name;
    EntryKind kind;
    bool link = false; // a symbolic link, to what kind says
};

// Everything directly inside a folder, symbolic links followed, sorted by name's bytes; on
// failure returns false with errno's value in errorCode.
bool folderEntries(const QByteArray &folder, QList<FolderEntry> &entries, int &errorCode);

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

// Low-level pieces the file classes share.
// The system's reason for errno, in the language set for the run's messages (Estonian until
// set): the messages around it follow --lang.
QString systemError(int code = errno);
void setSystemErrorLanguage(Language language);
bool writeAll(int fd, QByteArrayView bytes, QString &error);
// A new file beside path, under a name no one else uses, as readable as any new file; -1 on
// failure.
int openAside(const QByteArray &path, QByteArray &aside, QString &error);
bool closeChecked(int &fd, QString &error);

// Makes everything written so far on the file system holding path durable, in one go.
bool syncFileSystem(const QByteArray &path, QString &error);
