#pragma once

#include "questionnaire/itembank.h"

#include <initializer_list>
#include <string>
#include <string_view>

// The texts of the class report in either language, in UTF-8: why a file was refused, set aside
// or skipped, the words of the table, the notes and their legend; and the report command's own
// messages beside them, so that the two editions say the same.
enum class ClassText {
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
    TooDeep,
    LinkedFolder,
    DamagedZip, // %1 the zip library's reason
    EncryptedEntry,
    ZipTooLarge,
    IgnoredMark,
    SkippedMark,
    SavedOn, // %1 date and time
    TieMark,
    TieNote, // the row's short form
    TieFirstMark,
    TieFirstNote,
    TieSecondMark,
    TieSecondNote,
    NoOwnProfessions,
    NoOwnProfessionsNote, // %1 NoOwnProfessions
    FlatNote,             // %1 the differentiation
    FlatMark,             // %1 the threshold
    AllLeftNote,
    AllRightNote,
    AlternatingNote,
    LongRunNote, // %1 the run's length
    PatternMark, // %1 the run's length that counts as long
    LowConsistencyNote,
    ConsistencyMark,
    DifferentiationMark,
    High,
    Middle,
    Low,
    Name,
    File,
    Saved,
    RawPoints,
    StandardPoints,
    Code,
    Note,
    Error,
    Differentiation,
    Consistency,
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

// Static text; never allocates, so that it may be said when memory has run out.
std::string_view classText(ClassText text, Language language);

// The text with %1, %2 ... replaced by the values in turn.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);
