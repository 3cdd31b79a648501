#pragma once

#include "questionnaire/scoring.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The addresses of the two bar images as they stand in the src attribute, in page bytes.
struct BarImages {
    std::string filled; // SININE
    std::string empty;  // PUNANE
};

// A results template with its placeholders located once, so that each page is filled in one
// pass. The places are those that replacing each placeholder's first occurrence in turn finds:
// the rows to highlight, then column by column the points and the bar cells of each type.
class ResultsTemplate {
public:
    explicit ResultsTemplate(std::string page);

    std::string fill(std::string_view typecode, const Points &stdpoints,
                     const BarImages &images) const;

    // A bar cell's image: "<img height=10 width=20 src="ADDRESS">".
    static std::string barTag(std::string_view address);

private:
    enum class Kind : std::uint8_t { Row, Points, Bar };
    struct Slot {
        std::size_t at;
        std::size_t size;
        Kind kind;
        std::uint8_t type;
        std::uint8_t column;
    };

    std::string m_page;
    std::vector<Slot> m_slots; // by position
};
