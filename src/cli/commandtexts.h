#pragma once

#include "questionnaire/itembank.h"

#include <QString>

// The report command's own texts in the report's language: why a file was refused, ignored or
// skipped, what could not be written, and the words of the table and the workbook.
enum class Text {
    CannotRead,       // %1: the system's reason
    CannotReadFolder, // %1: the system's reason
    NotRegularFile,
    IsFolder,
    TooLarge,
    Empty,
    NotText,
    NotAnswerFile,
    Hidden,
    BrokenLink,
    Line,        // %1 line, %2 reason
    CannotWrite, // %1 what and the system's reason
    Ignored,     // %1 count
    Skipped,     // %1 count
    SkippedFolder,
    IgnoredMark,
    SavedOn, // %1 date and time
    TieMark,
    TieNote, // the row's short form
    NoOwnProfessions,
    NoOwnProfessionsNote, // %1 NoOwnProfessions
    Name,
    File,
    Saved,
    RawPoints,
    StandardPoints,
    Code,
    Note,
    Error,
};

QString commandText(Text text, Language language);
