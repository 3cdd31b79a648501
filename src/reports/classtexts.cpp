/*
 * Holds the wording of the class report in Estonian and Russian and puts values into it. classText
 * finds a text by its key and language in a constant table and returns a view of it. A text with
 * places marked %1, %2 and so on then goes through filled, which returns a new string with the
 * values in those places. Neither function keeps any state, so they can be called in any order and
 * from several threads.
 */
#include "reports/classtexts.h"

namespace {

// One text in both languages. Rows are found by key and not by position, so their order is free
// and a new row can go anywhere. Both languages must give a number such as %1 the same meaning,
// because the caller passes one list of values for either. Where the mark stands may differ:
// LongRunNote has %1 at the start in Estonian and after the colon in Russian.
struct TextRow {
    // The key should occur in one row: the search stops at the first match, so a second row with
    // the same key would not be reached.
    ClassText text;
    // A view of a string literal, which lives as long as the program, so callers may keep what
    // classText returns.
    std::string_view et;
    // Comes last in the row, so a row written with one text too few leaves it empty, and the
    // Russian report would show nothing in that place.
    std::string_view ru;
};

// clang-format off
constexpr TextRow rows[] = {
    {ClassText::CannotRead, "ei saa lugeda: %1", "не удаётся прочитать: %1"},
    {ClassText::CannotReadFolder, "ei saa kausta lugeda: %1", "не удаётся прочитать папку: %1"},
    {ClassText::NotRegularFile, "ei ole tavaline fail", "не обычный файл"},
    {ClassText::IsFolder, "on kaust", "это папка"},
    {ClassText::TooLarge, "liiga suur vastuste failiks", "слишком велик для файла ответов"},
    {ClassText::Empty, "tühi fail", "пустой файл"},
    {ClassText::NotText, "ei ole tekstifail", "не текстовый файл"},
    {ClassText::NotAnswerFile, "ei ole vastuste fail", "не файл ответов"},
    {ClassText::Hidden, "peidetud fail", "скрытый файл"},
    {ClassText::BrokenLink, "viide failile, mida ei ole", "ссылка на несуществующий файл"},
    {ClassText::Line, "rida %1: %2", "строка %1: %2"},
    {ClassText::CannotWrite, "ei saa kirjutada %1", "не удаётся записать %1"},
    {ClassText::Ignored, "eiratud: %1", "не учтено: %1"},
    {ClassText::Skipped, "vahele jäetud: %1", "пропущено: %1"},
    {ClassText::SkippedFolder, "alamkaust, jäeti vahele", "вложенная папка, пропущена"},
    {ClassText::TooDeep, "liiga sügaval olev kaust, jäeti vahele", "слишком глубоко вложенная папка, пропущена"},
    {ClassText::LinkedFolder, "viide kaustale, jäeti vahele", "ссылка на папку, пропущена"},
    {ClassText::DamagedZip, "vigane zip-fail, jäeti vahele: %1", "повреждённый zip-файл, пропущен: %1"},
    {ClassText::EncryptedEntry, "parooliga kaitstud fail, jäeti vahele", "файл защищён паролем, пропущен"},
    {ClassText::ZipTooLarge, "zip-fail on liiga suur või liiga paljude failidega, jäeti vahele",
     "zip-файл слишком велик или содержит слишком много файлов, пропущен"},
    {ClassText::IgnoredMark, "eiratud", "не учтён"},
    {ClassText::SkippedMark, "võib sisaldada vastuseid", "может содержать ответы"},
    {ClassText::SavedOn, "salvestatud %1", "сохранено %1"},
    {ClassText::TieMark, "kolmanda tähe otsustas viik: neljas tüüp sai sama palju standardpunkte",
     "третья буква выбрана при равенстве: у четвёртого типа столько же стандартных баллов"},
    {ClassText::TieNote, "3. täht viigiga", "3-я буква при равенстве"},
    {ClassText::TieFirstMark, "esimese tähe otsustas viik: teine tüüp sai sama palju standardpunkte, kood võiks alata ka selle tähega",
     "первая буква выбрана при равенстве: у второго типа столько же стандартных баллов, код мог бы начинаться и с его буквы"},
    {ClassText::TieFirstNote, "1. täht viigiga", "1-я буква при равенстве"},
    {ClassText::TieSecondMark, "teise tähe otsustas viik: kolmas tüüp sai sama palju standardpunkte",
     "вторая буква выбрана при равенстве: у третьего типа столько же стандартных баллов"},
    {ClassText::TieSecondNote, "2. täht viigiga", "2-я буква при равенстве"},
    {ClassText::NoOwnProfessionsNote,
     "„%1“: täpselt selle koodiga ameteid kataloogis ei ole, ametite lehel on seotud koodide ametid",
     "«%1»: профессий именно с этим кодом в каталоге нет, на странице профессий — профессии родственных кодов"},
    {ClassText::NoOwnProfessions, "sellel koodil endal ameteid ei ole: vt seotud koode",
     "для самого этого кода профессий нет: см. родственные коды"},
    {ClassText::FlatNote, "ühtlane profiil (eristus %1): kood ei ole kindel",
     "ровный профиль (дифференцированность %1): код ненадёжен"},
    {ClassText::FlatMark,
     "Eristus on kõrgeima ja madalaima standardpunkti vahe (Hollandi SDS-i käsiraamatu järgi, J. L. Holland, Self-Directed Search, Professional User's Guide, 1994); %1 või vähem punkti (alla kolmandiku skaalast 0–11) on selle programmi piir ühtlasele profiilile, mille koodi ei tasu lugeda kindlaks",
     "Дифференцированность — разница между самым высоким и самым низким стандартным баллом (по руководству к SDS Холланда: J. L. Holland, Self-Directed Search, Professional User's Guide, 1994); %1 балла и меньше (меньше трети шкалы 0–11) — принятая в этой программе граница ровного профиля, код которого не стоит считать надёжным"},
    {ClassText::AllLeftNote, "kõik vastused vasakult: vastused ei ütle huvide kohta midagi",
     "все ответы слева: ответы ничего не говорят об интересах"},
    {ClassText::AllRightNote, "kõik vastused paremalt: vastused ei ütle huvide kohta midagi",
     "все ответы справа: ответы ничего не говорят об интересах"},
    {ClassText::AlternatingNote, "vastused vaheldumisi vasakult ja paremalt: vastused ei ütle huvide kohta midagi",
     "ответы строго поочерёдно слева и справа: ответы ничего не говорят об интересах"},
    {ClassText::LongRunNote, "%1 vastust järjest samalt poolt: kontrollige, kas vastaja luges paare",
     "ответов подряд с одной стороны: %1; проверьте, читал ли респондент пары"},
    {ClassText::PatternMark,
     "Vastuste muster: kõik vasakult, kõik paremalt, rangelt vaheldumisi või %1 ja enam järjest samalt poolt; juhuslike vastuste korral tuleb nii pikk jada ette harvem kui üks kord sajast (vastuste ühetaolisuse ehk „long string“ näitaja, A. W. Meade ja S. B. Craig, Identifying careless responses in survey data, Psychological Methods 17, 2012)",
     "Шаблон ответов: все слева, все справа, строго поочерёдно или %1 и больше подряд с одной стороны; при случайных ответах такая длинная серия встречается реже одного раза из ста (показатель однообразия ответов, «long string»: A. W. Meade, S. B. Craig, Identifying careless responses in survey data, Psychological Methods 17, 2012)"},
    {ClassText::LowConsistencyNote, "kaks esimest tähte on kuusnurgal vastakuti (madal järjekindlus)",
     "первые две буквы напротив друг друга на шестиугольнике (низкая согласованность)"},
    {ClassText::ConsistencyMark,
     "Järjekindlus: kui lähedal on koodi kaks esimest tähte Hollandi kuusnurgal R–I–A–S–E–C (meie P on R ja K on C): kõrvuti kõrge, ühe vahega keskmine, vastakuti madal (J. L. Holland, Making Vocational Choices, 3. tr, 1997; Self-Directed Search, Professional User's Guide, 1994)",
     "Согласованность: насколько близки первые две буквы кода на шестиугольнике Холланда R–I–A–S–E–C (наша P — это R, K — это C): рядом — высокая, через одну — средняя, напротив — низкая (J. L. Holland, Making Vocational Choices, 3-е изд., 1997; Self-Directed Search, Professional User's Guide, 1994)"},
    {ClassText::DifferentiationMark, "Eristus", "Дифф."},
    {ClassText::High, "kõrge", "высокая"},
    {ClassText::Middle, "keskmine", "средняя"},
    {ClassText::Low, "madal", "низкая"},
    {ClassText::Name, "Nimi", "Имя"},
    {ClassText::File, "Fail", "Файл"},
    {ClassText::Saved, "Salvestatud", "Сохранено"},
    {ClassText::RawPoints, "toorpunktid", "сырые баллы"},
    {ClassText::StandardPoints, "standardpunktid", "стандартные баллы"},
    {ClassText::Code, "Tüübikood", "Код типа"},
    {ClassText::Note, "Märkus", "Примечание"},
    {ClassText::Error, "Viga", "Ошибка"},
    {ClassText::Differentiation, "Eristus", "Дифференцированность"},
    {ClassText::Consistency, "Järjekindlus", "Согласованность"},
    {ClassText::PdfNotLoaded, "lehte ei õnnestunud laadida", "не удалось загрузить страницу"},
    {ClassText::PdfTimedOut, "lehte ei õnnestunud ettenähtud ajaga trükkida",
     "не удалось напечатать страницу за отведённое время"},
    {ClassText::PdfNotPrinted, "lehte ei õnnestunud PDF-iks trükkida", "не удалось напечатать страницу в PDF"},
    {ClassText::PdfNotLabelled, "lehtedele ei õnnestunud nime lisada: %1", "не удалось добавить имя на листы: %1"},
    {ClassText::PdfFailed, "PDF-i ei õnnestunud teha: %1", "не удалось создать PDF: %1"},
    {ClassText::PdfHelperNotStarted, "PDF-i abiprogrammi %1 ei saa käivitada: %2",
     "не удаётся запустить вспомогательную программу для PDF %1: %2"},
    {ClassText::PdfHelperEnded, "PDF-i abiprogramm lõpetas ootamatult töö",
     "вспомогательная программа для PDF неожиданно завершилась"},
    {ClassText::PdfHelperSilent, "PDF-i abiprogramm lakkas vastamast",
     "вспомогательная программа для PDF перестала отвечать"},
    {ClassText::PdfNotMerged, "PDF-faile ei õnnestunud liita: %1", "не удалось объединить PDF-файлы: %1"},
    {ClassText::OutOfMemory, "mälu sai otsa; rohkem midagi ei kirjutatud",
     "не хватило памяти; больше ничего не записано"},
};
// clang-format on

} // namespace

// Returns the text with its marks still in it: for Line in Estonian that is "rida %1: %2", which
// ClassReport::read passes to filled with the line number and the fault. Texts without marks can
// be shown as they come.
std::string_view classText(ClassText text, Language language)
{
    // A plain search from the top is enough for a table of this size. Any language other than
    // Estonian gets the Russian text, so a third language would need a field of its own and a
    // change in this choice.
    for (const TextRow &row : rows)
        if (row.text == text)
            return language == Language::Estonian ? row.et : row.ru;
    // Reached when a key has no row. A new ClassText value therefore needs its row as well: the
    // result is an empty text, not an error. This matters most for reasons of refusal, because
    // ClassRespondent::ok() takes an empty error to mean that the file was read.
    return {};
}

// The first value replaces %1, the second %2. With the values "3" and "x", "rida %1: %2" becomes
// "rida 3: x". A mark may occur more than once or in any order, and a value without a mark is left
// out. The values are views that need to last until the call returns, since the result holds
// copies of them.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values)
{
    std::string result;
    // The extra 32 bytes leave room for short values; longer ones just make the string grow.
    result.reserve(text.size() + 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The digit after '%' gives the index, so '1' gives 0. The size check keeps a '%' at the
        // very end from reading past the text. A character below '1' gives a negative difference,
        // which becomes a huge index when converted. That and values.size(), which stands for no
        // mark here, both fail the test that follows. One digit is read, so "%12" is the first
        // value followed by a 2.
        const std::size_t index =
            text[i] == '%' && i + 1 < text.size() ? std::size_t(text[i + 1] - '1') : values.size();
        if (index < values.size()) {
            // The value goes straight to the result and is not searched for marks, so a file name
            // that contains "%1" comes out unchanged.
            result += values.begin()[index];
            // Steps over the digit; the loop's own increment steps over the '%'.
            ++i;
        } else {
            // Ordinary bytes land here, and so does a '%' without a matching value: "%3" with two
            // values stays in the text as it is, its digit copied on the next pass. Copying byte
            // by byte keeps UTF-8 letters whole, as their bytes stay in order.
            result += text[i];
        }
    }
    return result;
}
