#pragma once

#include "reports/classtable.h"

#include <QByteArray>
#include <QString>

// The class table as an Office Open XML workbook, for spreadsheets whose list separator is not a
// comma: numbers as numbers, the saving time as a date, the header row frozen and printed on
// every sheet, the columns and print set-up as the table gives them. Written aside and renamed
// into place.
bool writeWorkbook(const QByteArray &path, const ClassTable &table, QString &error);
