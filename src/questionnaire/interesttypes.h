#pragma once

#include "questionnaire/itembank.h"

#include <array>
#include <string_view>

inline constexpr int typeCount = 6;

// One of the six interest types: its letter in type codes and its name in either language.
struct InterestType {
    char letter = 0;
    std::string_view estonian;
    std::string_view russian; // as the Russian results page heads the type
};

// By type number; index 0 is unused so that type t lives at [t]. Scoring, both pages, the
// report command's table and its overview all take the types from here.
inline constexpr std::array<InterestType, typeCount + 1> interestTypes{{
    {},
    {'P', "Praktik", "Практик"},
    {'I', "Intellektuaal", "Интеллектуал"},
    {'S', "Sotsiaal", "Социальный тип"},
    {'K', "Konventsionaal", "Конвенциональный тип"},
    {'E', "Ettevõtlik", "Предприимчивый тип"},
    {'A', "Artistlik", "Артистичный тип"},
}};

// The name of type 1..6 in a language.
constexpr std::string_view typeName(int type, Language language)
{
    return language == Language::Estonian ? interestTypes[type].estonian
                                          : interestTypes[type].russian;
}

// The type number of a type letter; 0 for anything else.
constexpr int typeOfLetter(char letter)
{
    for (int t = 1; t <= typeCount; ++t)
        if (interestTypes[t].letter == letter)
            return t;
    return 0;
}
