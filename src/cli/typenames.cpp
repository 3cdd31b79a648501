#include "cli/typenames.h"

namespace {

// clang-format off
const TypeName types[] = {
    {u'P', u'R', u"Praktik", u"Практик",
     u"praktiline töö käte, masinate, tööriistade, taimede või loomadega",
     u"практическая работа руками, с машинами, инструментами, растениями или животными"},
    {u'I', u'I', u"Intellektuaal", u"Интеллектуал",
     u"uurimine, analüüs ja probleemide lahendamine mõttetööga",
     u"исследование, анализ и решение задач умственным трудом"},
    {u'S', u'S', u"Sotsiaal", u"Социальный тип",
     u"inimeste õpetamine, abistamine, ravimine ja nõustamine",
     u"обучение людей, помощь, лечение и консультирование"},
    {u'K', u'C', u"Konventsionaal", u"Конвенциональный тип",
     u"täpne töö andmete, dokumentide ja kindlate reeglitega",
     u"точная работа с данными, документами и по ясным правилам"},
    {u'E', u'E', u"Ettevõtlik", u"Предприимчивый тип",
     u"inimeste juhtimine, veenmine, müük ja ettevõtmiste eestvedamine",
     u"руководство людьми, убеждение, продажи и организация дела"},
    {u'A', u'A', u"Artistlik", u"Артистичный тип",
     u"loominguline eneseväljendus kunstis, muusikas, kirjanduses ja disainis",
     u"творческое самовыражение в искусстве, музыке, литературе и дизайне"},
};
// clang-format on

} // namespace

const TypeName &typeName(int type)
{
    return types[type - 1];
}

QString typeNameIn(int type, Language language)
{
    return QString::fromUtf16(language == Language::Estonian ? typeName(type).etName
                                                             : typeName(type).ruName);
}

QString typeLineIn(int type, Language language)
{
    return QString::fromUtf16(language == Language::Estonian ? typeName(type).etLine
                                                             : typeName(type).ruLine);
}

QChar typeLetter(int type)
{
    return {typeName(type).letter};
}
