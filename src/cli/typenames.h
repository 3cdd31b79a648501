#pragma once

#include "questionnaire/itembank.h"

#include <QString>

// The six interest types as the command names them, by type number 1 to 6: our letter, the
// international (RIASEC) letter, the name and a one-line description in Estonian and Russian.
// Kept in this one place so that it can give way to a shared table of the core.
struct TypeName {
    char16_t letter;
    char16_t international;
    const char16_t *etName;
    const char16_t *ruName;
    const char16_t *etLine;
    const char16_t *ruLine;
};

// type 1..6
const TypeName &typeName(int type);
QString typeNameIn(int type, Language language);
QString typeLineIn(int type, Language language);
QChar typeLetter(int type);
