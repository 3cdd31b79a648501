#pragma once

#include "questionnaire/itembank.h"
#include "questionnaire/scoring.h"
#include "reports/codepage.h"

#include <QByteArray>
#include <QString>

// The results template of a language, as the executable carries it.
QByteArray resultsTemplate(Language language);

// The code page in which the template of a language is written.
CodePage resultsCodePage(Language language);

// One bar cell image: "<img height=10 width=20 src="res://PATH/gif/sinine">" for a filled cell,
// ".../gif/punane" for an empty one. The path is encoded in the page's code page; quote,
// less-than, greater-than and ampersand are escaped so that no path can change the markup.
QByteArray barImageTag(const QString &executablePath, bool filled, CodePage codePage);

// Fills a results template: highlights the rows of the code's types, writes the standard
// points and the bars. Each placeholder is replaced at its first occurrence only.
QByteArray buildResultsPage(QByteArray page, const QString &typecode, const Points &stdpoints,
                            const QString &executablePath, CodePage codePage);
