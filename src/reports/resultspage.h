#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reports/codepage.h"
#include "reports/resultstemplate.h"

#include <string>
#include <string_view>

// The results template of a language, as the core carries it.
std::string_view resultsTemplate(Language language);

// The code page in which the template of a language is written.
CodePage resultsCodePage(Language language);

// The program's bar images: "res://PATH/gif/sinine" and "res://PATH/gif/punane", for a UTF-8
// path. In the path, '%', '#' and '?' are URL-encoded, so that none of them ends or changes the
// address; quote, less-than, greater-than and ampersand are escaped, so that no path can change
// the markup; the rest is encoded in the page's code page.
BarImages executableBarImages(std::string_view executablePath, CodePage codePage);

// The two GIF images inline as data: addresses, for pages that open in any browser.
BarImages inlineBarImages();

// One bar cell image of the program: "<img height=10 width=20 src="res://PATH/gif/sinine">" for
// a filled cell, ".../gif/punane" for an empty one.
std::string barImageTag(std::string_view executablePath, bool filled, CodePage codePage);

// Fills a results template: highlights the rows of the code's types, writes the standard
// points and the bars. Each placeholder is replaced at its first occurrence only.
std::string buildResultsPage(std::string_view page, std::string_view typecode,
                             const Points &stdpoints, std::string_view executablePath,
                             CodePage codePage);
std::string buildResultsPage(std::string_view page, std::string_view typecode,
                             const Points &stdpoints, const BarImages &images);
