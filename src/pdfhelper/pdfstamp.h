#pragma once

#include <QByteArray>
#include <QString>

// Lays the one page of stamp over every page of pdf, as it stands: a label printed on an empty
// sheet lands in the pages' margin and leaves their content and layout alone. False, with
// error set, when either is no PDF that can be read.
bool stampPages(QByteArray &pdf, const QByteArray &stamp, QString &error);
