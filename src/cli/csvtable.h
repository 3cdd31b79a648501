#pragma once

#include "questionnaire/itembank.h"

#include <QString>
#include <QStringList>

// One table row as RFC 4180 text: fields separated by commas, a field that holds a comma, a
// semicolon, a quote or a line break quoted with its quotes doubled, the row ended by CR LF.
QString csvRow(const QStringList &fields);

// The header row's fields: file, the six raw and six standard points, code, error.
QStringList csvHeader(Language language);
