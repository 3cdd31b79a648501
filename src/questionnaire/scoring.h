#pragma once

#include "questionnaire/interesttypes.h"
#include "questionnaire/itembank.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Points by type number; index 0 is unused so that type t lives at [t].
using Points = std::array<std::int32_t, typeCount + 1>;

// Sets the standard points of one type from its raw points; a type outside 1..6 changes nothing.
void asp(std::int32_t type, const Points &rawpoints, Points &stdpoints);

// Counts one point for the chosen side of every pair.
Points countRawPoints(const PairList &pairs);

// "Toorpunktid = 9, 7, 5, 8, 6, 7, Standardpunktid = 6, 6, 4, 7, 4, 6"
std::string pointsCaption(const Points &rawpoints, const Points &stdpoints);

// All six type digits, by standard points, then raw points, both high to low, then type number.
std::string ranking(const Points &rawpoints, const Points &stdpoints);

// Fills the raw and standard points and the digit type code from the answered pairs.
void score(const PairList &pairs, Points &rawpoints, Points &stdpoints, std::string &typecode);

// Type letter of a digit '1'..'6'; '\0' for anything else.
char typeletter(char digit);

// "412" -> "KPI"; characters that are no type digit are dropped.
std::string typeletters(std::string_view digits);
