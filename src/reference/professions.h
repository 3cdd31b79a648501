#pragma once

#include <QList>
#include <QString>

// One catalogue row: a profession under its three-letter type code.
struct amet {
    QString code;
    QString name;
};

using ProfessionList = QList<amet>;

// Appends one row; checks nothing.
void ap(ProfessionList &professions, const QString &code, const QString &name);

// Appends the whole catalogue in catalogue order; does not empty the list first.
void loadprofessions(ProfessionList &professions);
