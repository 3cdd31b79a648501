#pragma once

#include "itembank.h"
#include "professions.h"
#include "relations.h"
#include "scoring.h"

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
