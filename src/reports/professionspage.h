#pragma once

#include "reference/professions.h"
#include "reference/relations.h"

#include <string>

// Builds the suitable-professions page (Windows-1257 bytes, always Estonian) for a digit type
// code and turns the code into its letters in place ("412" becomes "KPI").
std::string buildProfessionsPage(std::string &typecode, const ProfessionList &professions,
                                 const RelationList &relations);
