#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One item pair of a run and the respondent's answer to it. Names are UTF-8.
struct valik {
    std::int32_t typea = 0;  // type number (1..6) of profession A, shown on the left
    std::string namea;       // profession A
    std::int32_t typeb = 0;  // type number of profession B, shown on the right
    std::string nameb;       // profession B
    std::int32_t choice = 0; // 0: profession A chosen (or not answered yet), 1: profession B
};

using PairList = std::vector<valik>;

// Appends one pair with choice 0; checks nothing.
void addpair(PairList &pairs, std::int32_t typea, std::string_view namea, std::int32_t typeb,
             std::string_view nameb);

// The four questionnaire variants. Each appends its 42 pairs to whatever the list holds.
void eestimees(PairList &pairs);
void eestinaine(PairList &pairs);
void venemees(PairList &pairs);
void venenaine(PairList &pairs);

enum class Language { Estonian, Russian };
enum class Sex { Man, Woman };

// The builder of the variant chosen on the welcome screen.
void buildVariant(PairList &pairs, Language language, Sex sex);
