#include "reports/typelegend.h"

namespace {

// clang-format off
const TypeLegend legends[] = {
    {'R',
     "praktiline töö käte, masinate, tööriistade, taimede või loomadega",
     "практическая работа руками, с машинами, инструментами, растениями или животными"},
    {'I',
     "uurimine, analüüs ja probleemide lahendamine mõttetööga",
     "исследование, анализ и решение задач умственным трудом"},
    {'S',
     "inimeste õpetamine, abistamine, ravimine ja nõustamine",
     "обучение людей, помощь, лечение и консультирование"},
    {'C',
     "täpne töö andmete, dokumentide ja kindlate reeglitega",
     "точная работа с данными, документами и по ясным правилам"},
    {'E',
     "inimeste juhtimine, veenmine, müük ja ettevõtmiste eestvedamine",
     "руководство людьми, убеждение, продажи и организация дела"},
    {'A',
     "loominguline eneseväljendus kunstis, muusikas, kirjanduses ja disainis",
     "творческое самовыражение в искусстве, музыке, литературе и дизайне"},
};
// clang-format on

} // namespace

const TypeLegend &typeLegend(int type)
{
    return legends[type - 1];
}
