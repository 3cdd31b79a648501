#pragma once

#include <QList>
#include <QString>

// One item pair of a run and the respondent's answer to it.
struct valik {
    qint32 typea = 0;
    QString namea;
    qint32 typeb = 0;
    QString nameb;
    qint32 choice = 0; // 0: profession A chosen (or not answered yet), 1: profession B
};

using PairList = QList<valik>;

// Appends one pair with choice 0; checks nothing.
void addpair(PairList &pairs, qint32 typea, const QString &namea, qint32 typeb,
             const QString &nameb);

// The four questionnaire variants. Each appends its 42 pairs to whatever the list holds.
void eestimees(PairList &pairs);
void eestinaine(PairList &pairs);
void venemees(PairList &pairs);
void venenaine(PairList &pairs);

enum class Language { Estonian, Russian };
enum class Sex { Man, Woman };

// The builder of the variant chosen on the welcome screen.
void buildVariant(PairList &pairs, Language language, Sex sex);
