#pragma once

#include "qtedge/systemreason.h"
#include "questionnaire/itembank.h"

#include <QString>

// The window's messages about a failure, in the window's language: what could not be done and
// why, the system's reason (errno) given in the same language rather than in the C library's
// English.
class FailureText {
public:
    // errno of a target that exists but is not a regular file (a FIFO, a device, a socket).
    static constexpr int notRegularFile = SystemReason::notRegularFile;

    static QString reason(int code, Language language);
    static QString saveFailed(const QString &path, int code, Language language);
    static QString printFailed(const QString &path, int code, Language language);
    static QString printerFailed(Language language);
    static QString pageNotShown(Language language);
};
