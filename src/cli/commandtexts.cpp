#include "cli/commandtexts.h"

QString commandText(Text text, Language language)
{
    const std::string_view utf8 = classText(text, language);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}
