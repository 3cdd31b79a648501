#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reference/professions.h"
#include "reference/relations.h"

#include <cstdint>
#include <string>

// Everything one questionnaire run keeps between clicks; the main window owns one.
struct RunState {
    PairList pairs;             // the chosen variant's 42 pairs with the answers given so far
    std::int32_t pairpos = 0;   // index of the pair on show
    Points rawpoints{};         // by type number, counted by scoring
    Points stdpoints{};         // by type number; kept from the last run until scoring sets them
    std::string typecode;       // digits after scoring, letters once the professions page is built
    ProfessionList professions; // the catalogue
    RelationList relations;     // the related-codes table
};
