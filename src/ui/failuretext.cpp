#include "ui/failuretext.h"

#include "qtedge/systemreason.h"

#include <QDir>

namespace {

QString inLanguage(Language language, const char16_t *estonian, const char16_t *russian)
{
    return QString::fromUtf16(language == Language::Russian ? russian : estonian);
}

} // namespace

QString FailureText::reason(int code, Language language)
{
    return SystemReason::text(code, language);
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
