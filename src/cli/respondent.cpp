#include "cli/respondent.h"

#include "cli/typenames.h"

#include <QCollator>

#include <algorithm>
#include <cctype>

QByteArray respondentName(const QByteArray &path)
{
    QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    if (dot <= 0 || name.size() - dot - 1 > 4 || dot == name.size() - 1)
        return name;
    for (qsizetype i = dot + 1; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return name;
    return name.left(dot);
}

namespace {

// Codes in the order of the types, P I S K E A, rather than of the alphabet.
QList<qsizetype> typeOrder(const QString &letters)
{
    QList<qsizetype> order;
    for (const QChar letter : letters)
        order << typeNumber(letter);
    return order;
}

} // namespace

void sortRespondents(QList<Respondent> &respondents, SortOrder order)
{
    if (respondents.size() < 2)
        return; // without loading the collation tables
    QCollator collator(QLocale(QLocale::Estonian, QLocale::Estonia));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(respondents.begin(), respondents.end(),
                     [&](const Respondent &a, const Respondent &b) {
                         if (order == SortOrder::Code) {
                             // An empty code (a refused file) sorts after every code.
                             if (a.letters.isEmpty() != b.letters.isEmpty())
                                 return b.letters.isEmpty();
                             const QList<qsizetype> first = typeOrder(a.letters);
                             const QList<qsizetype> second = typeOrder(b.letters);
                             if (first != second)
                                 return first < second;
                         }
                         if (const int byName = collator.compare(a.name, b.name); byName != 0)
                             return byName < 0;
                         return a.path < b.path;
                     });
}

QByteArray resultsPdfName(const Respondent &respondent)
{
    return respondent.nameBytes + " - tulemused.pdf";
}

QByteArray professionsPdfName(const Respondent &respondent)
{
    return respondent.nameBytes + " - ametid.pdf";
}
