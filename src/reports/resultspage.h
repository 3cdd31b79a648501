#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reports/codepage.h"
#include "reports/resultstemplate.h"

#include <QByteArray>
#include <QString>

// The results template of a language, as the executable carries it.
QByteArray resultsTemplate(Language language);

// The code page in which the template of a language is written.
CodePage resultsCodePage(Language language);

// The program's bar images: "res://PATH/gif/sinine" and "res://PATH/gif/punane". In the path,
// '%', '#' and '?' are URL-encoded, so that none of them ends or changes the address; quote,
// less-than, greater-than and ampersand are escaped, so that no path can change the markup; the
// rest is encoded in the page's code page.
BarImages executableBarImages(const QString &executablePath, CodePage codePage);

// The two GIF images inline as data: addresses, for pages that open in any browser.
BarImages inlineBarImages();

// One bar cell image of the program: "<img height=10 width=20 src="res://PATH/gif/sinine">" for
// a filled cell, ".../gif/punane" for an empty one.
QByteArray barImageTag(const QString &executablePath, bool filled, CodePage codePage);

// Fills a results template: highlights the rows of the code's types, writes the standard
// points and the bars. Each placeholder is replaced at its first occurrence only.
QByteArray buildResultsPage(QByteArray page, const QString &typecode, const Points &stdpoints,
                            const QString &executablePath, CodePage codePage);
QByteArray buildResultsPage(QByteArray page, const QString &typecode, const Points &stdpoints,
                            const BarImages &images);
