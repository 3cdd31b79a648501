#pragma once

#include "questionnaire/itembank.h"

#include <cstdint>
#include <string>
#include <string_view>

// The answer file: one line per pair, "number,typeA," or "number,,typeB", each ended by CR LF.
std::string answerLines(const PairList &pairs);

// An answer file read back against the item bank it was answered on.
struct AnswerFile {
    PairList pairs; // the bank's pairs with the answers set; empty when the file is not valid
    int errorLine = 0;
    std::string error; // empty when the file is valid

    bool ok() const { return error.empty(); }
};

// Far above the 42 short lines of a real answer file: readers stop there, so that a wrong file
// is not read whole.
constexpr std::int64_t maxAnswerFileSize = std::int64_t{64} * 1024;

// Accepts CR LF or LF line ends. Reports the first fault with its 1-based line number.
AnswerFile parseAnswers(std::string_view data, const PairList &bank);
