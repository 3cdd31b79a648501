#pragma once

#include "questionnaire/itembank.h"

#include <QString>

// The system's reason for a failure (an errno value) in the respondent's or the counsellor's
// language, rather than in the C library's English: the window and the report command word
// their messages in Estonian or Russian, and the reason after them must follow.
class SystemReason {
public:
    // A target that exists but is not a regular file (a FIFO, a device, a socket).
    static constexpr int notRegularFile = -1;

    static QString text(int code, Language language);
};
