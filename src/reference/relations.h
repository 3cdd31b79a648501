#pragma once

#include <string>
#include <string_view>
#include <vector>

// One entry of the related-codes table: a code and the codes whose professions also suit it.
struct relation {
    std::string code;
    std::string related; // "AIE,EAI,EIA", or a single letter standing for every code it begins
};

using RelationList = std::vector<relation>;

// Appends one entry; checks nothing.
void addrel(RelationList &relations, std::string_view code, std::string_view related);

// Appends all 110 entries in table order; does not empty the list first.
void loadrelations(RelationList &relations);

// The list of the last entry whose code equals the given one; empty when none does.
std::string relatedCodes(const RelationList &relations, std::string_view code);

// Whether a related list names a catalogue code: as one of its items, or, for a one-letter
// list, by the code's first letter.
bool listsCode(std::string_view related, std::string_view code);
