#pragma once

#include <QList>
#include <QString>

// One entry of the related-codes table: a code and the codes whose professions also suit it.
struct relation {
    QString code;
    QString related; // "AIE,EAI,EIA", or a single letter standing for every code it begins
};

using RelationList = QList<relation>;

// Appends one entry; checks nothing.
void addrel(RelationList &relations, const QString &code, const QString &related);

// Appends all 110 entries in table order; does not empty the list first.
void loadrelations(RelationList &relations);

// The list of the last entry whose code equals the given one; empty when none does.
QString relatedCodes(const RelationList &relations, const QString &code);

// Whether a related list names a catalogue code: as one of its items, or, for a one-letter
// list, by the code's first letter.
bool listsCode(const QString &related, const QString &code);
