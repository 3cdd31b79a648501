#include "cli/typenames.h"

#include "qtedge/corestrings.h"
#include "questionnaire/interesttypes.h"

namespace {

// clang-format off
const TypeLegend legends[] = {
    {u'R',
     u"praktiline töö käte, masinate, tööriistade, taimede või loomadega",
     u"практическая работа руками, с машинами, инструментами, растениями или животными"},
    {u'I',
     u"uurimine, analüüs ja probleemide lahendamine mõttetööga",
     u"исследование, анализ и решение задач умственным трудом"},
    {u'S',
     u"inimeste õpetamine, abistamine, ravimine ja nõustamine",
     u"обучение людей, помощь, лечение и консультирование"},
    {u'C',
     u"täpne töö andmete, dokumentide ja kindlate reeglitega",
     u"точная работа с данными, документами и по ясным правилам"},
    {u'E',
     u"inimeste juhtimine, veenmine, müük ja ettevõtmiste eestvedamine",
     u"руководство людьми, убеждение, продажи и организация дела"},
    {u'A',
     u"loominguline eneseväljendus kunstis, muusikas, kirjanduses ja disainis",
     u"творческое самовыражение в искусстве, музыке, литературе и дизайне"},
};
// clang-format on

} // namespace

const TypeLegend &typeLegend(int type)
{
    return legends[type - 1];
}

QString typeNameIn(int type, Language language)
{
    const InterestType &kind = interestTypes.at(std::size_t(type));
    return qt(language == Language::Estonian ? kind.estonian : kind.russian);
}

QString typeLineIn(int type, Language language)
{
    return QString::fromUtf16(language == Language::Estonian ? typeLegend(type).etLine
                                                             : typeLegend(type).ruLine);
}

QChar typeLetter(int type)
{
    return QChar::fromLatin1(interestTypes.at(std::size_t(type)).letter);
}

int typeNumber(QChar letter)
{
    for (int t = 1; t <= typeCount; ++t)
        if (letter == typeLetter(t))
            return t;
    return 0;
}
