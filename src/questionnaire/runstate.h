#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reference/professions.h"
#include "reference/relations.h"

// Everything one questionnaire run keeps between clicks; the main window owns one.
struct RunState {
    PairList pairs;
    qint32 pairpos = 0;
    Points rawpoints{};
    Points stdpoints{};
    QString typecode;
    ProfessionList professions;
    RelationList relations;
};
