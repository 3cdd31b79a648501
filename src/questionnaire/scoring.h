#pragma once

#include "questionnaire/itembank.h"

#include <QString>
#include <array>

// Points by type number; index 0 is unused so that type t lives at [t].
using Points = std::array<qint32, 7>;

inline constexpr int typeCount = 6;

// Sets the standard points of one type from its raw points; a type outside 1..6 changes nothing.
void asp(qint32 type, const Points &rawpoints, Points &stdpoints);

// Counts one point for the chosen side of every pair.
Points countRawPoints(const PairList &pairs);

// "Toorpunktid = 9, 7, 5, 8, 6, 7, Standardpunktid = 6, 6, 4, 7, 4, 6"
QString pointsCaption(const Points &rawpoints, const Points &stdpoints);

// All six type digits, by standard points, then raw points, both high to low, then type number.
QString ranking(const Points &rawpoints, const Points &stdpoints);

// Fills the raw and standard points and the digit type code from the answered pairs.
void score(const PairList &pairs, Points &rawpoints, Points &stdpoints, QString &typecode);

// Type letter of a digit "1".."6"; a null character for anything else.
QChar typeletter(QChar digit);

// "412" -> "KPI"; characters that are no type digit are dropped.
QString typeletters(const QString &digits);
