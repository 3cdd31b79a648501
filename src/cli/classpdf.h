#pragma once

#include "questionnaire/itembank.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One PDF to print a class with: the parts' PDFs one after the other, each part starting on a
// new sheet when printed on both sides (a blank page pads a part that ends on a front). A part is
// the overview or one respondent's two pages. Written aside and renamed into place. The error is
// in the given language, with the PDF library's own reason after it.
bool writeClassPdf(const QByteArray &path, const QList<QList<QByteArray>> &parts, Language language,
                   QString &error);
