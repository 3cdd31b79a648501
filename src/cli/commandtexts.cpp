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
};
// clang-format on

} // namespace

QString commandText(Text text, Language language)
{
    for (const TextRow &row : rows)
        if (row.text == text)
            return QString::fromUtf16(language == Language::Estonian ? row.et : row.ru);
    return {};
}
