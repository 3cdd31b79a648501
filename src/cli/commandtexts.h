#pragma once

#include "questionnaire/itembank.h"
#include "reports/classtexts.h"

#include <QString>

// The report command's texts in the report's language: the core's, which the browser's class
// page says too.
using Text = ClassText;

QString commandText(Text text, Language language);
