#include "questionnaire/itembank.h"

void addpair(PairList &pairs, std::int32_t typea, std::string_view namea, std::int32_t typeb,
             std::string_view nameb)
{
    pairs.push_back(valik{typea, std::string(namea), typeb, std::string(nameb), 0});
}

// The rows below are the item lists as the questionnaire prints them; names keep their
// trailing and doubled blanks.

void eestimees(PairList &pairs)
{
    addpair(pairs, 1, "ehitusinsener", 2, "konstruktor");
    addpair(pairs, 1, "elektrotehnik", 3, "spordiarst");
    addpair(pairs, 1, "treial", 4, "andmesisestaja");
    addpair(pairs, 1, "fotograaf", 5, "kaupluse juhataja");
    addpair(pairs, 1, "rõivaste modelleerija", 6, "kujunduskunstnik");
    addpair(pairs, 2, "programmeerija", 3, "psühhiaater");
    addpair(pairs, 2, "keemiateadlane", 4, "raamatupidaja");
    addpair(pairs, 3, "põllumajanduskonsultant", 6, "tarbekunstnik");
    addpair(pairs, 3, "perearst", 4, "maksuametnik");
    addpair(pairs, 2, "keeleteadlane", 6, "ilukirjanduse tõlkija");
    addpair(pairs, 3, "kirikuõpetaja", 5, "tegevjuht");
    addpair(pairs, 3, "spordiarst", 6, "följetonist");
    addpair(pairs, 4, "notar", 5, "ostujuht");
    addpair(pairs, 4, "arvutioperaator", 6, "karikaturist");
    addpair(pairs, 5, "poliitik", 6, "kirjanik");
    addpair(pairs, 1, "mesinik", 2, "sotsioloog");
    addpair(pairs, 1, "bussijuht", 3, "kelner");
    addpair(pairs, 1, "elektroonikainsener", 4, "pangaametnik");
    addpair(pairs, 1, "telemehhaanik", 5, "töödejuhataja");
    addpair(pairs, 1, "maaler", 6, "keraamik");
    addpair(pairs, 4, "pearaamatupidaja", 5, "direktor");
    addpair(pairs, 2, "bioloog", 3, "silmaarst");
    addpair(pairs, 2, "veterinaar", 4, "inventariseerija");
    addpair(pairs, 2, "zooloog", 5, "talupidaja");
    addpair(pairs, 2, "matemaatik", 6, "arhitekt");
    addpair(pairs, 3, "politseinik", 4, "statistik");
    addpair(pairs, 3, "õpetaja", 5, "skautide juht");
    addpair(pairs, 2, "teadusajakirja toimetaja", 5, "kirjastaja");
    addpair(pairs, 4, "finantsanalüütik", 5, "osakonnajuhataja");
    addpair(pairs, 4, "korrektor", 6, "kriitik");
    addpair(pairs, 1, "raadiotehnik", 2, "tuumafüüsik");
    addpair(pairs, 1, "metsaülem", 5, "väikeettevõtte juht");
    addpair(pairs, 5, "majandusjuhataja", 6, "koorijuht");
    addpair(pairs, 1, "seadistaja", 4, "tootemonteerija");
    addpair(pairs, 1, "rätsep", 6, "stilist");
    addpair(pairs, 2, "arheoloog", 4, "tolliinspektor");
    addpair(pairs, 2, "teadur", 6, "näitleja");
    addpair(pairs, 3, "turvakodu töötaja", 4, "kindlustusametnik");
    addpair(pairs, 2, "muuseumitöötaja", 3, "nõustaja");
    addpair(pairs, 5, "tv reporter", 6, "näitejuht");
    addpair(pairs, 3, "arst", 5, "diplomaat");
    addpair(pairs, 6, "luuletaja", 3, "psühholoog");
}

void eestinaine(PairList &pairs)
{
    addpair(pairs, 1, "ehitusinsener", 2, "konstruktor");
    addpair(pairs, 1, "kuduja", 3, "põetaja");
    addpair(pairs, 1, "õmbleja", 4, "andmesisestaja");
    addpair(pairs, 1, "fotograaf", 5, "kaupluse juhataja");
    addpair(pairs, 1, "rõivaste modelleerija", 6, "kujunduskunstnik");
    addpair(pairs, 2, "programmeerija", 3, "psühhiaater");
    addpair(pairs, 2, "keemiateadlane", 4, "raamatupidaja");
    addpair(pairs, 3, "kasvataja", 6, "tarbekunstnik");
    addpair(pairs, 3, "lastearst", 4, "maksuametnik");
    addpair(pairs, 2, "keeleteadlane", 6, "ilukirjanduse tõlkija");
    addpair(pairs, 3, "kirikuõpetaja", 5, "tegevjuht");
    addpair(pairs, 3, "spordiarst", 6, "följetonist");
    addpair(pairs, 4, "notar", 5, "ostujuht");
    addpair(pairs, 4, "arvutioperaator", 6, "karikaturist");
    addpair(pairs, 5, "poliitik", 6, "kirjanik");
    addpair(pairs, 1, "aednik", 2, "meteoroloog");
    addpair(pairs, 1, "trollijuht", 3, "meditsiiniõde");
    addpair(pairs, 1, "taluperenaine", 4, "sekretär");
    addpair(pairs, 1, "galvaanik", 5, "töödejuhataja");
    addpair(pairs, 1, "maaler", 6, "keraamik");
    addpair(pairs, 4, "pearaamatupidaja", 5, "direktor");
    addpair(pairs, 2, "bioloog", 3, "silmaarst");
    addpair(pairs, 2, "hüdroloog", 4, "inventariseerija");
    addpair(pairs, 2, "zooloog", 5, "loomakliiniku juhataja");
    addpair(pairs, 2, "matemaatik", 6, "arhitekt");
    addpair(pairs, 3, "turvakodu töötaja", 4, "statistik");
    addpair(pairs, 3, "õpetaja", 5, "gaidide juht");
    addpair(pairs, 2, "teadusajakirja toimetaja", 5, "kirjastaja");
    addpair(pairs, 4, "finantsanalüütik", 5, "osakonnajuhataja");
    addpair(pairs, 4, "korrektor", 6, "kriitik");
    addpair(pairs, 1, "raadiotehnik", 2, "sotsioloog");
    addpair(pairs, 1, "aiandusagronoom", 5, "väikeettevõtte juht");
    addpair(pairs, 5, "majandusjuhataja", 6, "koorijuht");
    addpair(pairs, 1, "pagar", 4, "tootemonteerija");
    addpair(pairs, 1, "juurdelõikaja", 6, "stilist");
    addpair(pairs, 2, "arheoloog", 4, "tolliinspektor");
    addpair(pairs, 2, "teadur", 6, "näitleja");
    addpair(pairs, 3, "logopeed", 4, "teller");
    addpair(pairs, 2, "muuseumitöötaja", 3, "nõustaja");
    addpair(pairs, 5, "tv reporter", 6, "näitejuht");
    addpair(pairs, 3, "arst", 5, "diplomaat");
    addpair(pairs, 6, "luuletaja", 3, "psühholoog");
}

void venemees(PairList &pairs)
{
    addpair(pairs, 1, "строительный инженер", 2, "конструктор");
    addpair(pairs, 1, "электротехник", 3, "спортивный врач");
    addpair(pairs, 1, "токарь", 4, "вводящий данных на компютере");
    addpair(pairs, 1, "фотограф", 5, "заведующий магазином");
    addpair(pairs, 1, "модельер", 6, "дизайнер");
    addpair(pairs, 2, "программист", 3, "психиатр");
    addpair(pairs, 2, "ученый-химик", 4, "бухгалтер");
    addpair(pairs, 3, "консультант по сельскому хозяйству", 6, "художник-прикладник");
    addpair(pairs, 3, "семейный врач", 4, "налоговый служащий");
    addpair(pairs, 2, "лингвист", 6, "переводчик худ. литературы");
    addpair(pairs, 3, "пастор", 5, "менеджер");
    addpair(pairs, 3, "спортивный врач", 6, "фельетонист");
    addpair(pairs, 4, "нотариус", 5, "заведующий по закупкам ");
    addpair(pairs, 4, "оператор вычисл.машин", 6, "карикатурист");
    addpair(pairs, 5, "политик", 6, "писатель");
    addpair(pairs, 1, "пчеловод", 2, "социолог");
    addpair(pairs, 1, "водитель автобуса", 3, "оффициант ");
    addpair(pairs, 1, "инженер-электроник", 4, "банковский служащий");
    addpair(pairs, 1, "телемеханик", 5, "начальник работ/прораб");
    addpair(pairs, 1, "маляр", 6, "керамик");
    addpair(pairs, 4, "главный бухгалтер", 5, "директор");
    addpair(pairs, 2, "биолог", 3, "глазной врач");
    addpair(pairs, 2, "ветеринар", 4, "работник по инвентаризации");
    addpair(pairs, 2, "зоолог", 5, "фермер");
    addpair(pairs, 2, "математик", 6, "архитектор");
    addpair(pairs, 3, "полицейский", 4, "статистик");
    addpair(pairs, 3, "учитель", 5, "вожатый скаутов");
    addpair(pairs, 2, "редактор научного журнала", 5, "издатель");
    addpair(pairs, 4, "финансовый аналитик", 5, "заведующий отделом");
    addpair(pairs, 4, "корректор", 6, "критик");
    addpair(pairs, 1, "радиотехник", 2, "физик-ядерщик");
    addpair(pairs, 1, "лесничий", 5, "руководитель малого предприятия");
    addpair(pairs, 5, "заведующий хозяйством", 6, "руководитель хора");
    addpair(pairs, 1, "наладчик", 4, "сборщик");
    addpair(pairs, 1, "портной", 6, "стилист ");
    addpair(pairs, 2, "археолог", 4, "таможенный инспектор");
    addpair(pairs, 2, "научный сотрудник", 6, "актер");
    addpair(pairs, 3, "работник приюта", 4, "страховой служащий");
    addpair(pairs, 2, "музейный работник", 3, "консультант");
    addpair(pairs, 5, "репортер ТВ", 6, "режиссер");
    addpair(pairs, 3, "врач", 5, "дипломат");
    addpair(pairs, 6, "поэт", 3, "психолог");
}

void venenaine(PairList &pairs)
{
    addpair(pairs, 1, "инженер-строитель", 2, "конструктор");
    addpair(pairs, 1, "ткачиха-вязальщица", 3, "сиделка");
    addpair(pairs, 1, "швея", 4, "вводящая данных на компютере");
    addpair(pairs, 1, "фотограф", 5, "заведующая магазином");
    addpair(pairs, 1, "модельер", 6, "дизайнер");
    addpair(pairs, 2, "программист", 3, "психиатр");
    addpair(pairs, 2, "ученый-химик", 4, "бухгалтер");
    addpair(pairs, 3, "воспитательница", 6, "художник-прикладник");
    addpair(pairs, 3, "детский врач", 4, "служащая налогового департамента");
    addpair(pairs, 2, "лингвист", 6, "переводчица худ. литературы");
    addpair(pairs, 3, "пастор", 5, "менеджер");
    addpair(pairs, 3, "спортивный врач", 6, "фельетонист");
    addpair(pairs, 4, "нотариус", 5, "заведующая по закупкам");
    addpair(pairs, 4, "оператор вычисл.  машин", 6, "карикатурист");
    addpair(pairs, 5, "политик", 6, "писательница");
    addpair(pairs, 1, "садовница", 2, "метеоролог");
    addpair(pairs, 1, "водитель троллейбуса", 3, "медсестра");
    addpair(pairs, 1, "хозяйка хутора", 4, "секретарь");
    addpair(pairs, 1, "гальваник", 5, "начальник работ/прораб");
    addpair(pairs, 1, "маляр", 6, "керамик");
    addpair(pairs, 4, "главный бухгалтер", 5, "директор");
    addpair(pairs, 2, "биолог", 3, "глазной врач");
    addpair(pairs, 2, "гидролог", 4, "работник по инвентаризации");
    addpair(pairs, 2, "зоолог", 5, "заведующая ветеринарной клиники");
    addpair(pairs, 2, "математик", 6, "архитектор");
    addpair(pairs, 3, "работник приюта", 4, "статистик");
    addpair(pairs, 3, "учитель", 5, "вожатая гайдов");
    addpair(pairs, 2, "редактор научного журнала", 5, "издатель");
    addpair(pairs, 4, "финансовый аналитик", 5, "заведующая отделом");
    addpair(pairs, 4, "корректор", 6, "критик");
    addpair(pairs, 1, "радиооператор", 2, "социолог");
    addpair(pairs, 1, "агроном-садовод", 5, "руководитель малого предприятия");
    addpair(pairs, 5, "заведующая хозяйством", 6, "руководитель хора");
    addpair(pairs, 1, "пекарь", 4, "сборщица");
    addpair(pairs, 1, "закройщица", 6, "стилист ");
    addpair(pairs, 2, "археолог", 4, "таможенный инспектор");
    addpair(pairs, 2, "научный сотрудник", 6, "актриса");
    addpair(pairs, 3, "логопед", 4, "кассир в банке");
    addpair(pairs, 2, "музейный работник", 3, "консультант");
    addpair(pairs, 5, "репортер ТВ", 6, "режиссер");
    addpair(pairs, 3, "врач", 5, "дипломат");
    addpair(pairs, 6, "поэтесса", 3, "психолог");
}

void buildVariant(PairList &pairs, Language language, Sex sex)
{
    if (language == Language::Estonian)
        sex == Sex::Man ? eestimees(pairs) : eestinaine(pairs);
    else
        sex == Sex::Man ? venemees(pairs) : venenaine(pairs);
}
