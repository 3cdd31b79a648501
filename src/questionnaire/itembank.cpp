#include "questionnaire/itembank.h"

using namespace Qt::StringLiterals;

void addpair(PairList &pairs, qint32 typea, const QString &namea, qint32 typeb,
             const QString &nameb)
{
    pairs.append(valik{typea, namea, typeb, nameb, 0});
}

// The rows below are the item lists as the questionnaire prints them; names keep their
// trailing and doubled blanks.

void eestimees(PairList &pairs)
{
    addpair(pairs, 1, u"ehitusinsener"_s, 2, u"konstruktor"_s);
    addpair(pairs, 1, u"elektrotehnik"_s, 3, u"spordiarst"_s);
    addpair(pairs, 1, u"treial"_s, 4, u"andmesisestaja"_s);
    addpair(pairs, 1, u"fotograaf"_s, 5, u"kaupluse juhataja"_s);
    addpair(pairs, 1, u"rõivaste modelleerija"_s, 6, u"kujunduskunstnik"_s);
    addpair(pairs, 2, u"programmeerija"_s, 3, u"psühhiaater"_s);
    addpair(pairs, 2, u"keemiateadlane"_s, 4, u"raamatupidaja"_s);
    addpair(pairs, 3, u"põllumajanduskonsultant"_s, 6, u"tarbekunstnik"_s);
    addpair(pairs, 3, u"perearst"_s, 4, u"maksuametnik"_s);
    addpair(pairs, 2, u"keeleteadlane"_s, 6, u"ilukirjanduse tõlkija"_s);
    addpair(pairs, 3, u"kirikuõpetaja"_s, 5, u"tegevjuht"_s);
    addpair(pairs, 3, u"spordiarst"_s, 6, u"följetonist"_s);
    addpair(pairs, 4, u"notar"_s, 5, u"ostujuht"_s);
    addpair(pairs, 4, u"arvutioperaator"_s, 6, u"karikaturist"_s);
    addpair(pairs, 5, u"poliitik"_s, 6, u"kirjanik"_s);
    addpair(pairs, 1, u"mesinik"_s, 2, u"sotsioloog"_s);
    addpair(pairs, 1, u"bussijuht"_s, 3, u"kelner"_s);
    addpair(pairs, 1, u"elektroonikainsener"_s, 4, u"pangaametnik"_s);
    addpair(pairs, 1, u"telemehhaanik"_s, 5, u"töödejuhataja"_s);
    addpair(pairs, 1, u"maaler"_s, 6, u"keraamik"_s);
    addpair(pairs, 4, u"pearaamatupidaja"_s, 5, u"direktor"_s);
    addpair(pairs, 2, u"bioloog"_s, 3, u"silmaarst"_s);
    addpair(pairs, 2, u"veterinaar"_s, 4, u"inventariseerija"_s);
    addpair(pairs, 2, u"zooloog"_s, 5, u"talupidaja"_s);
    addpair(pairs, 2, u"matemaatik"_s, 6, u"arhitekt"_s);
    addpair(pairs, 3, u"politseinik"_s, 4, u"statistik"_s);
    addpair(pairs, 3, u"õpetaja"_s, 5, u"skautide juht"_s);
    addpair(pairs, 2, u"teadusajakirja toimetaja"_s, 5, u"kirjastaja"_s);
    addpair(pairs, 4, u"finantsanalüütik"_s, 5, u"osakonnajuhataja"_s);
    addpair(pairs, 4, u"korrektor"_s, 6, u"kriitik"_s);
    addpair(pairs, 1, u"raadiotehnik"_s, 2, u"tuumafüüsik"_s);
    addpair(pairs, 1, u"metsaülem"_s, 5, u"väikeettevõtte juht"_s);
    addpair(pairs, 5, u"majandusjuhataja"_s, 6, u"koorijuht"_s);
    addpair(pairs, 1, u"seadistaja"_s, 4, u"tootemonteerija"_s);
    addpair(pairs, 1, u"rätsep"_s, 6, u"stilist"_s);
    addpair(pairs, 2, u"arheoloog"_s, 4, u"tolliinspektor"_s);
    addpair(pairs, 2, u"teadur"_s, 6, u"näitleja"_s);
    addpair(pairs, 3, u"turvakodu töötaja"_s, 4, u"kindlustusametnik"_s);
    addpair(pairs, 2, u"muuseumitöötaja"_s, 3, u"nõustaja"_s);
    addpair(pairs, 5, u"tv reporter"_s, 6, u"näitejuht"_s);
    addpair(pairs, 3, u"arst"_s, 5, u"diplomaat"_s);
    addpair(pairs, 6, u"luuletaja"_s, 3, u"psühholoog"_s);
}

void eestinaine(PairList &pairs)
{
    addpair(pairs, 1, u"ehitusinsener"_s, 2, u"konstruktor"_s);
    addpair(pairs, 1, u"kuduja"_s, 3, u"põetaja"_s);
    addpair(pairs, 1, u"õmbleja"_s, 4, u"andmesisestaja"_s);
    addpair(pairs, 1, u"fotograaf"_s, 5, u"kaupluse juhataja"_s);
    addpair(pairs, 1, u"rõivaste modelleerija"_s, 6, u"kujunduskunstnik"_s);
    addpair(pairs, 2, u"programmeerija"_s, 3, u"psühhiaater"_s);
    addpair(pairs, 2, u"keemiateadlane"_s, 4, u"raamatupidaja"_s);
    addpair(pairs, 3, u"kasvataja"_s, 6, u"tarbekunstnik"_s);
    addpair(pairs, 3, u"lastearst"_s, 4, u"maksuametnik"_s);
    addpair(pairs, 2, u"keeleteadlane"_s, 6, u"ilukirjanduse tõlkija"_s);
    addpair(pairs, 3, u"kirikuõpetaja"_s, 5, u"tegevjuht"_s);
    addpair(pairs, 3, u"spordiarst"_s, 6, u"följetonist"_s);
    addpair(pairs, 4, u"notar"_s, 5, u"ostujuht"_s);
    addpair(pairs, 4, u"arvutioperaator"_s, 6, u"karikaturist"_s);
    addpair(pairs, 5, u"poliitik"_s, 6, u"kirjanik"_s);
    addpair(pairs, 1, u"aednik"_s, 2, u"meteoroloog"_s);
    addpair(pairs, 1, u"trollijuht"_s, 3, u"meditsiiniõde"_s);
    addpair(pairs, 1, u"taluperenaine"_s, 4, u"sekretär"_s);
    addpair(pairs, 1, u"galvaanik"_s, 5, u"töödejuhataja"_s);
    addpair(pairs, 1, u"maaler"_s, 6, u"keraamik"_s);
    addpair(pairs, 4, u"pearaamatupidaja"_s, 5, u"direktor"_s);
    addpair(pairs, 2, u"bioloog"_s, 3, u"silmaarst"_s);
    addpair(pairs, 2, u"hüdroloog"_s, 4, u"inventariseerija"_s);
    addpair(pairs, 2, u"zooloog"_s, 5, u"loomakliiniku juhataja"_s);
    addpair(pairs, 2, u"matemaatik"_s, 6, u"arhitekt"_s);
    addpair(pairs, 3, u"turvakodu töötaja"_s, 4, u"statistik"_s);
    addpair(pairs, 3, u"õpetaja"_s, 5, u"gaidide juht"_s);
    addpair(pairs, 2, u"teadusajakirja toimetaja"_s, 5, u"kirjastaja"_s);
    addpair(pairs, 4, u"finantsanalüütik"_s, 5, u"osakonnajuhataja"_s);
    addpair(pairs, 4, u"korrektor"_s, 6, u"kriitik"_s);
    addpair(pairs, 1, u"raadiotehnik"_s, 2, u"sotsioloog"_s);
    addpair(pairs, 1, u"aiandusagronoom"_s, 5, u"väikeettevõtte juht"_s);
    addpair(pairs, 5, u"majandusjuhataja"_s, 6, u"koorijuht"_s);
    addpair(pairs, 1, u"pagar"_s, 4, u"tootemonteerija"_s);
    addpair(pairs, 1, u"juurdelõikaja"_s, 6, u"stilist"_s);
    addpair(pairs, 2, u"arheoloog"_s, 4, u"tolliinspektor"_s);
    addpair(pairs, 2, u"teadur"_s, 6, u"näitleja"_s);
    addpair(pairs, 3, u"logopeed"_s, 4, u"teller"_s);
    addpair(pairs, 2, u"muuseumitöötaja"_s, 3, u"nõustaja"_s);
    addpair(pairs, 5, u"tv reporter"_s, 6, u"näitejuht"_s);
    addpair(pairs, 3, u"arst"_s, 5, u"diplomaat"_s);
    addpair(pairs, 6, u"luuletaja"_s, 3, u"psühholoog"_s);
}

void venemees(PairList &pairs)
{
    addpair(pairs, 1, u"строительный инженер"_s, 2, u"конструктор"_s);
    addpair(pairs, 1, u"электротехник"_s, 3, u"спортивный врач"_s);
    addpair(pairs, 1, u"токарь"_s, 4, u"вводящий данных на компютере"_s);
    addpair(pairs, 1, u"фотограф"_s, 5, u"заведующий магазином"_s);
    addpair(pairs, 1, u"модельер"_s, 6, u"дизайнер"_s);
    addpair(pairs, 2, u"программист"_s, 3, u"психиатр"_s);
    addpair(pairs, 2, u"ученый-химик"_s, 4, u"бухгалтер"_s);
    addpair(pairs, 3, u"консультант по сельскому хозяйству"_s, 6, u"художник-прикладник"_s);
    addpair(pairs, 3, u"семейный врач"_s, 4, u"налоговый служащий"_s);
    addpair(pairs, 2, u"лингвист"_s, 6, u"переводчик худ. литературы"_s);
    addpair(pairs, 3, u"пастор"_s, 5, u"менеджер"_s);
    addpair(pairs, 3, u"спортивный врач"_s, 6, u"фельетонист"_s);
    addpair(pairs, 4, u"нотариус"_s, 5, u"заведующий по закупкам "_s);
    addpair(pairs, 4, u"оператор вычисл.машин"_s, 6, u"карикатурист"_s);
    addpair(pairs, 5, u"политик"_s, 6, u"писатель"_s);
    addpair(pairs, 1, u"пчеловод"_s, 2, u"социолог"_s);
    addpair(pairs, 1, u"водитель автобуса"_s, 3, u"оффициант "_s);
    addpair(pairs, 1, u"инженер-электроник"_s, 4, u"банковский служащий"_s);
    addpair(pairs, 1, u"телемеханик"_s, 5, u"начальник работ/прораб"_s);
    addpair(pairs, 1, u"маляр"_s, 6, u"керамик"_s);
    addpair(pairs, 4, u"главный бухгалтер"_s, 5, u"директор"_s);
    addpair(pairs, 2, u"биолог"_s, 3, u"глазной врач"_s);
    addpair(pairs, 2, u"ветеринар"_s, 4, u"работник по инвентаризации"_s);
    addpair(pairs, 2, u"зоолог"_s, 5, u"фермер"_s);
    addpair(pairs, 2, u"математик"_s, 6, u"архитектор"_s);
    addpair(pairs, 3, u"полицейский"_s, 4, u"статистик"_s);
    addpair(pairs, 3, u"учитель"_s, 5, u"вожатый скаутов"_s);
    addpair(pairs, 2, u"редактор научного журнала"_s, 5, u"издатель"_s);
    addpair(pairs, 4, u"финансовый аналитик"_s, 5, u"заведующий отделом"_s);
    addpair(pairs, 4, u"корректор"_s, 6, u"критик"_s);
    addpair(pairs, 1, u"радиотехник"_s, 2, u"физик-ядерщик"_s);
    addpair(pairs, 1, u"лесничий"_s, 5, u"руководитель малого предприятия"_s);
    addpair(pairs, 5, u"заведующий хозяйством"_s, 6, u"руководитель хора"_s);
    addpair(pairs, 1, u"наладчик"_s, 4, u"сборщик"_s);
    addpair(pairs, 1, u"портной"_s, 6, u"стилист "_s);
    addpair(pairs, 2, u"археолог"_s, 4, u"таможенный инспектор"_s);
    addpair(pairs, 2, u"научный сотрудник"_s, 6, u"актер"_s);
    addpair(pairs, 3, u"работник приюта"_s, 4, u"страховой служащий"_s);
    addpair(pairs, 2, u"музейный работник"_s, 3, u"консультант"_s);
    addpair(pairs, 5, u"репортер ТВ"_s, 6, u"режиссер"_s);
    addpair(pairs, 3, u"врач"_s, 5, u"дипломат"_s);
    addpair(pairs, 6, u"поэт"_s, 3, u"психолог"_s);
}

void venenaine(PairList &pairs)
{
    addpair(pairs, 1, u"инженер-строитель"_s, 2, u"конструктор"_s);
    addpair(pairs, 1, u"ткачиха-вязальщица"_s, 3, u"сиделка"_s);
    addpair(pairs, 1, u"швея"_s, 4, u"вводящая данных на компютере"_s);
    addpair(pairs, 1, u"фотограф"_s, 5, u"заведующая магазином"_s);
    addpair(pairs, 1, u"модельер"_s, 6, u"дизайнер"_s);
    addpair(pairs, 2, u"программист"_s, 3, u"психиатр"_s);
    addpair(pairs, 2, u"ученый-химик"_s, 4, u"бухгалтер"_s);
    addpair(pairs, 3, u"воспитательница"_s, 6, u"художник-прикладник"_s);
    addpair(pairs, 3, u"детский врач"_s, 4, u"служащая налогового департамента"_s);
    addpair(pairs, 2, u"лингвист"_s, 6, u"переводчица худ. литературы"_s);
    addpair(pairs, 3, u"пастор"_s, 5, u"менеджер"_s);
    addpair(pairs, 3, u"спортивный врач"_s, 6, u"фельетонист"_s);
    addpair(pairs, 4, u"нотариус"_s, 5, u"заведующая по закупкам"_s);
    addpair(pairs, 4, u"оператор вычисл.  машин"_s, 6, u"карикатурист"_s);
    addpair(pairs, 5, u"политик"_s, 6, u"писательница"_s);
    addpair(pairs, 1, u"садовница"_s, 2, u"метеоролог"_s);
    addpair(pairs, 1, u"водитель троллейбуса"_s, 3, u"медсестра"_s);
    addpair(pairs, 1, u"хозяйка хутора"_s, 4, u"секретарь"_s);
    addpair(pairs, 1, u"гальваник"_s, 5, u"начальник работ/прораб"_s);
    addpair(pairs, 1, u"маляр"_s, 6, u"керамик"_s);
    addpair(pairs, 4, u"главный бухгалтер"_s, 5, u"директор"_s);
    addpair(pairs, 2, u"биолог"_s, 3, u"глазной врач"_s);
    addpair(pairs, 2, u"гидролог"_s, 4, u"работник по инвентаризации"_s);
    addpair(pairs, 2, u"зоолог"_s, 5, u"заведующая ветеринарной клиники"_s);
    addpair(pairs, 2, u"математик"_s, 6, u"архитектор"_s);
    addpair(pairs, 3, u"работник приюта"_s, 4, u"статистик"_s);
    addpair(pairs, 3, u"учитель"_s, 5, u"вожатая гайдов"_s);
    addpair(pairs, 2, u"редактор научного журнала"_s, 5, u"издатель"_s);
    addpair(pairs, 4, u"финансовый аналитик"_s, 5, u"заведующая отделом"_s);
    addpair(pairs, 4, u"корректор"_s, 6, u"критик"_s);
    addpair(pairs, 1, u"радиооператор"_s, 2, u"социолог"_s);
    addpair(pairs, 1, u"агроном-садовод"_s, 5, u"руководитель малого предприятия"_s);
    addpair(pairs, 5, u"заведующая хозяйством"_s, 6, u"руководитель хора"_s);
    addpair(pairs, 1, u"пекарь"_s, 4, u"сборщица"_s);
    addpair(pairs, 1, u"закройщица"_s, 6, u"стилист "_s);
    addpair(pairs, 2, u"археолог"_s, 4, u"таможенный инспектор"_s);
    addpair(pairs, 2, u"научный сотрудник"_s, 6, u"актриса"_s);
    addpair(pairs, 3, u"логопед"_s, 4, u"кассир в банке"_s);
    addpair(pairs, 2, u"музейный работник"_s, 3, u"консультант"_s);
    addpair(pairs, 5, u"репортер ТВ"_s, 6, u"режиссер"_s);
    addpair(pairs, 3, u"врач"_s, 5, u"дипломат"_s);
    addpair(pairs, 6, u"поэтесса"_s, 3, u"психолог"_s);
}

void buildVariant(PairList &pairs, Language language, Sex sex)
{
    if (language == Language::Estonian)
        sex == Sex::Man ? eestimees(pairs) : eestinaine(pairs);
    else
        sex == Sex::Man ? venemees(pairs) : venenaine(pairs);
}
