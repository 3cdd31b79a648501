#include "reports/interpretation.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The place of each type number on the hexagon R I A S E C; index 0 unused.
constexpr int hexagonPlace[typeCount + 1] = {0, 0, 1, 3, 5, 4, 2};

AnswerPattern patternOf(const PairList &answers, int longestRun)
{
    const bool alternating =
        answers.size() > 1 &&
        std::adjacent_find(answers.begin(), answers.end(), [](const valik &a, const valik &b) {
            return a.choice == b.choice;
        }) == answers.end();
    if (!answers.empty() && longestRun == int(answers.size()))
        return answers.front().choice == 0 ? AnswerPattern::AllLeft : AnswerPattern::AllRight;
    if (alternating)
        return AnswerPattern::Alternating;
    return longestRun >= longRunFrom ? AnswerPattern::LongRun : AnswerPattern::None;
}

} // namespace

Consistency hexagonConsistency(int first, int second)
{
    const int apart = std::abs(hexagonPlace[first] - hexagonPlace[second]);
    const int steps = std::min(apart, 6 - apart);
    return steps <= 1 ? Consistency::High : steps == 2 ? Consistency::Middle : Consistency::Low;
}

Interpretation interpret(const PairList &answers, const Points &rawpoints, const Points &stdpoints)
{
    Interpretation result;
    const auto [lowest, highest] = std::minmax_element(stdpoints.begin() + 1, stdpoints.end());
    result.differentiation = *highest - *lowest;
    result.flat = result.differentiation <= flatProfileAtMost;

    int run = 0;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        run = i > 0 && answers[i].choice == answers[i - 1].choice ? run + 1 : 1;
        result.longestRun = std::max(result.longestRun, run);
    }
    result.pattern = patternOf(answers, result.longestRun);

    const std::string order = ranking(rawpoints, stdpoints);
    const auto points = [&](std::size_t place) { return stdpoints[order[place] - '0']; };
    for (std::size_t letter = 1; letter <= 3 && result.firstTiedLetter == 0; ++letter)
        if (points(letter - 1) == points(letter))
            result.firstTiedLetter = int(letter);
    result.tiedThird = points(2) == points(3);
    result.consistency = hexagonConsistency(order[0] - '0', order[1] - '0');
    return result;
}
