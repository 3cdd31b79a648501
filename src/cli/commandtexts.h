#pragma once

#include "questionnaire/itembank.h"

#include <QString>

// The report command's own texts in the report's language: why a file was refused, ignored or
// skipped, what could not be written or printed, and the words of the table and the workbook.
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
    PdfNotLoaded,
    PdfTimedOut,
    PdfNotPrinted,
    PdfNotLabelled,      // %1 the PDF library's reason
    PdfFailed,           // %1 what the PDF helper said
    PdfHelperNotStarted, // %1 the helper, %2 the system's reason
    PdfHelperEnded,
    PdfHelperSilent,
    PdfNotMerged, // %1 the PDF library's reason
    OutOfMemory,
};

QString commandText(Text text, Language language);
// The same, before anything is set up or when nothing may be allocated.
const char16_t *commandTextUtf16(Text text, Language language);
