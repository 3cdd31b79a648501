#pragma once

#include "questionnaire/itembank.h"

#include <cstdint>
#include <string>
#include <string_view>

// The answer file: one line per pair, "number,typeA," or "number,,typeB", each ended by CR LF.
std::string answerLines(const PairList &pairs);

// What keeps a file from being read as answers: the first fault, with the numbers its text
// names.
enum class AnswerFault {
    None,
    TooFewLines,  // found: lines read, expected: lines needed
    TooManyLines, // expected: lines allowed
    NotALine,     // not number,type,type
    WrongNumber,  // found: the pair number written, expected: the line's
    BothTypes,
    NoType,
    WrongTypeA, // found: the type written, expected: the pair's type A
    WrongTypeB, // found: the type written, expected: the pair's type B
};

// An answer file read back against the item bank it was answered on.
struct AnswerFile {
    PairList pairs; // the bank's pairs with the answers set; empty when the file is not valid
    AnswerFault fault = AnswerFault::None;
    int errorLine = 0; // 1-based line of the fault
    int found = 0;
    int expected = 0;

    bool ok() const { return fault == AnswerFault::None; }
};

// Far above the 42 short lines of a real answer file: readers stop there, so that a wrong file
// is not read whole.
constexpr std::int64_t maxAnswerFileSize = std::int64_t{64} * 1024;

// Accepts CR LF or LF line ends, and blank lines after the last answer (an editor may add
// them). Reports the first fault with its 1-based line number.
AnswerFile parseAnswers(std::string_view data, const PairList &bank);

// Why the file is no answer file, in UTF-8 in the given language, to follow "line N: ". Empty
// for a valid file.
std::string answerFaultText(const AnswerFile &file, Language language);
