#include "qtedge/systemreason.h"

#include <cerrno>

namespace {

struct Reason {
    int code;
    const char16_t *estonian;
    const char16_t *russian;
};

// The reasons a save, a print or a class folder can meet in a school.
constexpr Reason reasons[] = {
    {SystemReason::notRegularFile, u"See ei ole tavaline fail (vaid näiteks seade või toru).",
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
    {EEXIST, u"See on juba olemas.", u"Это уже существует."},
    {EXDEV, u"Fail ja siht on eri ketastel.", u"Файл и цель находятся на разных дисках."},
    {EBUSY, u"See on kasutusel.", u"Это занято."},
};

} // namespace

QString SystemReason::text(int code, Language language)
{
    const bool russian = language == Language::Russian;
    for (const Reason &known : reasons) {
        if (known.code == code)
            return QString::fromUtf16(russian ? known.russian : known.estonian);
    }
    return (russian ? QStringLiteral("Системная ошибка %1.") : QStringLiteral("Süsteemi viga %1."))
        .arg(code);
}
