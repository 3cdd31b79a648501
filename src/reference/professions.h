#pragma once

#include <string>
#include <string_view>
#include <vector>

// One catalogue row: a profession under its three-letter type code. UTF-8.
struct amet {
    std::string code;
    std::string name;
};

using ProfessionList = std::vector<amet>;

// Appends one row; checks nothing.
void ap(ProfessionList &professions, std::string_view code, std::string_view name);

// Appends the whole catalogue in catalogue order; does not empty the list first.
void loadprofessions(ProfessionList &professions);
