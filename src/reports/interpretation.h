#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"

#include <string>

// What helps a counsellor read a doubtful result: how distinct the profile is, whether the
// answers follow a pattern that says nothing of interests, which letters of the code a tie
// decided, and how well the first two letters go together on Holland's hexagon.
enum class AnswerPattern { None, AllLeft, AllRight, Alternating, LongRun };
enum class Consistency { High, Middle, Low };

// Differentiation (highest minus lowest standard points) at or below this is a flat profile.
inline constexpr int flatProfileAtMost = 3;
// A run of this many answers on one side or more counts as a pattern: random answers give one
// in fewer than 1 of 100 runs of 42.
inline constexpr int longRunFrom = 12;

struct Interpretation {
    int differentiation = 0;
    bool flat = false;
    AnswerPattern pattern = AnswerPattern::None;
    int longestRun = 0;
    // The first letter of the code (1 to 3) that a tie decided: its type has as many standard
    // points as the next type; 0 when no tie decided any letter.
    int firstTiedLetter = 0;
    bool tiedThird = false; // the fourth type has as many standard points as the third
    Consistency consistency = Consistency::High;
};

Interpretation interpret(const PairList &answers, const Points &rawpoints, const Points &stdpoints);

// The consistency of two type numbers 1..6 on the hexagon R-I-A-S-E-C (P is R, K is C).
Consistency hexagonConsistency(int first, int second);
