#include "questionnaire/scoring.h"

namespace {

// Standard points for raw scores 0..14, one row per type.
// Type 2 at raw score 14 has no published value; 11 keeps the row monotone, and the row
// already reaches 11 at raw score 13.
constexpr int conversion[typeCount + 1][15] = {
    {},
    {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 10},    // P
    {1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10, 11, 11}, // I
    {1, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10},   // S
    {1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11},  // K
    {0, 0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 10, 10},   // E
    {1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10, 10},   // A
};

} // namespace

void asp(std::int32_t type, const Points &rawpoints, Points &stdpoints)
{
    if (type < 1 || type > typeCount)
        return;
    const std::int32_t raw = rawpoints[type];
    if (raw < 0 || raw > 14)
        return;
    stdpoints[type] = conversion[type][raw];
}

Points countRawPoints(const PairList &pairs)
{
    Points raw{};
    for (const valik &pair : pairs) {
        const std::int32_t type = pair.choice != 0 ? pair.typeb : pair.typea;
        if (type >= 1 && type <= typeCount)
            ++raw[type];
    }
    return raw;
}

std::string pointsCaption(const Points &rawpoints, const Points &stdpoints)
{
    const auto join = [](const Points &points) {
        std::string parts;
        for (int t = 1; t <= typeCount; ++t) {
            if (t > 1)
                parts += ", ";
            parts += std::to_string(points[t]);
        }
        return parts;
    };
    return "Toorpunktid = " + join(rawpoints) + ", Standardpunktid = " + join(stdpoints);
}

std::string ranking(const Points &rawpoints, const Points &stdpoints)
{
    std::string order;
    for (int s = 11; s >= 0; --s)
        for (int r = 14; r >= 0; --r)
            for (int t = 1; t <= typeCount; ++t)
                if (stdpoints[t] == s && rawpoints[t] == r)
                    order += char('0' + t);
    return order;
}

void score(const PairList &pairs, Points &rawpoints, Points &stdpoints, std::string &typecode)
{
    rawpoints = countRawPoints(pairs);
    for (int t = 1; t <= typeCount; ++t)
        asp(t, rawpoints, stdpoints);
    typecode = ranking(rawpoints, stdpoints).substr(0, 3);
}

char typeletter(char digit)
{
    const int type = digit - '0';
    return type >= 1 && type <= typeCount ? interestTypes[type].letter : '\0';
}

std::string typeletters(std::string_view digits)
{
    std::string code;
    for (char c : digits)
        if (const char letter = typeletter(c); letter != '\0')
            code += letter;
    return code;
}
