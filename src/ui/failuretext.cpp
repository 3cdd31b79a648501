#include "ui/failuretext.h"

#include <QDir>

#include <cerrno>

namespace {

struct Reason {
    int code;
    const char16_t *estonian;
    const char16_t *russian;
};

// The reasons a save or a print can meet in a classroom.
constexpr Reason reasons[] = {
    {FailureText::notRegularFile, u"See ei ole tavaline fail (vaid näiteks seade või toru).",
     u"Это не обычный файл (а, например, устройство или канал)."},
    {ENOSPC, u"Kettal ei ole enam ruumi.", u"На диске не осталось места."},
    {EDQUOT, u"Kettakvoot on täis.", u"Дисковая квота исчерпана."},
    {EFBIG, u"Fail oleks suurem, kui lubatud.", u"Файл превысил бы допустимый размер."},
    {EACCES, u"Juurdepääs on keelatud.", u"Доступ запрещён."},
    {EPERM, u"Toiming ei ole lubatud.", u"Операция не разрешена."},
    {EROFS, u"Ketas on ainult lugemiseks.", u"Диск доступен только для чтения."},
    {ENOENT, u"Sellist faili või kausta ei ole.", u"Нет такого файла или папки."},
    {ENOTDIR, u"Tee osa ei ole kaust.", u"Часть пути не является папкой."},
    {EISDIR, u"See on kaust.", u"Это папка."},
    {ENAMETOOLONG, u"Nimi on liiga pikk.", u"Слишком длинное имя."},
    {ELOOP, u"Liiga palju sümboolseid linke.", u"Слишком много символических ссылок."},
    {EIO, u"Sisend-väljundviga.", u"Ошибка ввода-вывода."},
    {EMFILE, u"Liiga palju avatud faile.", u"Слишком много открытых файлов."},
    {ENFILE, u"Liiga palju avatud faile.", u"Слишком много открытых файлов."},
    {ENOMEM, u"Mälu ei jätku.", u"Недостаточно памяти."},
};

QString inLanguage(Language language, const char16_t *estonian, const char16_t *russian)
{
    return QString::fromUtf16(language == Language::Russian ? russian : estonian);
}

} // namespace

QString FailureText::reason(int code, Language language)
{
    for (const Reason &known : reasons) {
        if (known.code == code)
            return inLanguage(language, known.estonian, known.russian);
    }
    return inLanguage(language, u"Süsteemi viga %1.", u"Системная ошибка %1.").arg(code);
}

QString FailureText::saveFailed(const QString &path, int code, Language language)
{
    return inLanguage(language, u"Vastuseid ei õnnestunud salvestada faili\n%1\n\n%2",
                      u"Не удалось сохранить ответы в файл\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), reason(code, language));
}

// Without a code the browser made no PDF, and there is no reason to give.
QString FailureText::printFailed(const QString &path, int code, Language language)
{
    const QString failed = inLanguage(language, u"Lehte ei õnnestunud trükkida faili\n%1",
                                      u"Не удалось напечатать страницу в файл\n%1")
                               .arg(QDir::toNativeSeparators(path));
    return code == 0 ? failed : failed + QStringLiteral("\n\n") + reason(code, language);
}

QString FailureText::printerFailed(Language language)
{
    return inLanguage(language, u"Lehte ei õnnestunud trükkida.",
                      u"Не удалось напечатать страницу.");
}

QString FailureText::pageNotShown(Language language)
{
    return inLanguage(language,
                      u"Lehte ei õnnestunud näidata: arvutil ei jätkunud selleks vahendeid.\n"
                      u"Vastused on alles: need saab salvestada.",
                      u"Не удалось показать страницу: компьютеру не хватило ресурсов.\n"
                      u"Ответы не потеряны: их можно сохранить.");
}
