#pragma once

#include "questionnaire/scoring.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The addresses of the two bar images as they stand in the src attribute, in page bytes.
struct BarImages {
    QByteArray filled; // SININE
    QByteArray empty;  // PUNANE
};

// A results template with its placeholders located once, so that each page is filled in one
// pass. The places are those that replacing each placeholder's first occurrence in turn finds:
// the rows to highlight, then column by column the points and the bar cells of each type.
class ResultsTemplate {
public:
    explicit ResultsTemplate(QByteArray page);

    QByteArray fill(const QString &typecode, const Points &stdpoints,
                    const BarImages &images) const;

    // A bar cell's image: "<img height=10 width=20 src="ADDRESS">".
    static QByteArray barTag(const QByteArray &address);

private:
    enum class Kind : quint8 { Row, Points, Bar };
    struct Slot {
        qsizetype at;
        qsizetype size;
        Kind kind;
        quint8 type;
        quint8 column;
    };

    QByteArray m_page;
    QList<Slot> m_slots; // by position
};
