#pragma once

#include "questionnaire/itembank.h"

#include <QString>

// The six interest types as the overview explains them, by type number 1 to 6: the letter and
// the name from the core's one table, the international (RIASEC) letter and a one-line
// description in Estonian and Russian.
struct TypeLegend {
    char16_t international;
    const char16_t *etLine;
    const char16_t *ruLine;
};

// type 1..6
const TypeLegend &typeLegend(int type);
QString typeNameIn(int type, Language language);
QString typeLineIn(int type, Language language);
QChar typeLetter(int type);
// The type number 1..6 of a letter of a code; 0 for any other character.
int typeNumber(QChar letter);
