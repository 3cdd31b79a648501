#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A file the window writes at the user's choice: the answer file or a printed PDF, named by the
// path's bytes. Only a new name or a regular file is written (through a symbolic link, its
// file): opening a FIFO would block the window until someone reads it, and writing aside and
// renaming would replace a FIFO or a device with a regular file. The bytes are written aside
// and renamed into place, so that a failed write leaves the file that was there untouched.
// Results are 0 or an errno value, FailureText::notRegularFile for what is no regular file.
class OutputFile {
public:
    static int check(const QByteArray &path);
    static int write(const QByteArray &path, QByteArrayView bytes);
};
