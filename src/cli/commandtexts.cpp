#include "cli/commandtexts.h"

namespace {

struct TextRow {
    Text text;
    const char16_t *et;
    const char16_t *ru;
};

// clang-format off
const TextRow rows[] = {
    {Text::CannotRead, u"ei saa lugeda: %1", u"не удаётся прочитать: %1"},
    {Text::CannotReadFolder, u"ei saa kausta lugeda: %1", u"не удаётся прочитать папку: %1"},
    {Text::NotRegularFile, u"ei ole tavaline fail", u"не обычный файл"},
    {Text::IsFolder, u"on kaust", u"это папка"},
    {Text::TooLarge, u"liiga suur vastuste failiks", u"слишком велик для файла ответов"},
    {Text::Empty, u"tühi fail", u"пустой файл"},
    {Text::NotText, u"ei ole tekstifail", u"не текстовый файл"},
    {Text::NotAnswerFile, u"ei ole vastuste fail", u"не файл ответов"},
    {Text::Hidden, u"peidetud fail", u"скрытый файл"},
    {Text::BrokenLink, u"viide failile, mida ei ole", u"ссылка на несуществующий файл"},
    {Text::Line, u"rida %1: %2", u"строка %1: %2"},
    {Text::CannotWrite, u"ei saa kirjutada %1", u"не удаётся записать %1"},
    {Text::Ignored, u"eiratud: %1", u"не учтено: %1"},
    {Text::Skipped, u"vahele jäetud: %1", u"пропущено: %1"},
    {Text::SkippedFolder, u"alamkaust, jäeti vahele", u"вложенная папка, пропущена"},
    {Text::IgnoredMark, u"eiratud", u"не учтён"},
    {Text::SavedOn, u"salvestatud %1", u"сохранено %1"},
    {Text::TieMark, u"kolmanda tähe otsustas viik: neljas tüüp sai sama palju standardpunkte",
     u"третья буква выбрана при равенстве: у четвёртого типа столько же стандартных баллов"},
    {Text::TieNote, u"3. täht viigiga", u"3-я буква при равенстве"},
    {Text::NoOwnProfessionsNote,
     u"„%1“: täpselt selle koodiga ameteid kataloogis ei ole, ametite lehel on seotud koodide ametid",
     u"«%1»: профессий именно с этим кодом в каталоге нет, на странице профессий — профессии родственных кодов"},
    {Text::NoOwnProfessions, u"sellel koodil endal ameteid ei ole: vt seotud koode",
     u"для самого этого кода профессий нет: см. родственные коды"},
    {Text::Name, u"Nimi", u"Имя"},
    {Text::File, u"Fail", u"Файл"},
    {Text::Saved, u"Salvestatud", u"Сохранено"},
    {Text::RawPoints, u"toorpunktid", u"сырые баллы"},
    {Text::StandardPoints, u"standardpunktid", u"стандартные баллы"},
    {Text::Code, u"Tüübikood", u"Код типа"},
    {Text::Note, u"Märkus", u"Примечание"},
    {Text::Error, u"Viga", u"Ошибка"},
    {Text::PdfNotLoaded, u"lehte ei õnnestunud laadida", u"не удалось загрузить страницу"},
    {Text::PdfTimedOut, u"lehte ei õnnestunud ettenähtud ajaga trükkida",
     u"не удалось напечатать страницу за отведённое время"},
    {Text::PdfNotPrinted, u"lehte ei õnnestunud PDF-iks trükkida", u"не удалось напечатать страницу в PDF"},
    {Text::PdfNotLabelled, u"lehtedele ei õnnestunud nime lisada: %1", u"не удалось добавить имя на листы: %1"},
    {Text::PdfFailed, u"PDF-i ei õnnestunud teha: %1", u"не удалось создать PDF: %1"},
    {Text::PdfHelperNotStarted, u"PDF-i abiprogrammi %1 ei saa käivitada: %2",
     u"не удаётся запустить вспомогательную программу для PDF %1: %2"},
    {Text::PdfHelperEnded, u"PDF-i abiprogramm lõpetas ootamatult töö",
     u"вспомогательная программа для PDF неожиданно завершилась"},
    {Text::PdfHelperSilent, u"PDF-i abiprogramm lakkas vastamast",
     u"вспомогательная программа для PDF перестала отвечать"},
    {Text::PdfNotMerged, u"PDF-faile ei õnnestunud liita: %1", u"не удалось объединить PDF-файлы: %1"},
    {Text::OutOfMemory, u"mälu sai otsa; rohkem midagi ei kirjutatud",
     u"не хватило памяти; больше ничего не записано"},
};
// clang-format on

} // namespace

const char16_t *commandTextUtf16(Text text, Language language)
{
    for (const TextRow &row : rows)
        if (row.text == text)
            return language == Language::Estonian ? row.et : row.ru;
    return u"";
}

QString commandText(Text text, Language language)
{
    return QString::fromUtf16(commandTextUtf16(text, language));
}
