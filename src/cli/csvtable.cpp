#include "cli/csvtable.h"

using namespace Qt::StringLiterals;

QString csvRow(const QStringList &fields)
{
    QString row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += u',';
        const QString &field = fields[i];
        // A semicolon too: spreadsheets set up for Estonian or Russian split on it.
        if (field.contains(u',') || field.contains(u';') || field.contains(u'"') ||
            field.contains(u'\n') || field.contains(u'\r')) {
            row += u'"' + QString(field).replace(u"\""_s, u"\"\""_s) + u'"';
        } else {
            row += field;
        }
    }
    return row + u"\r\n"_s;
}

QStringList csvHeader(Language language)
{
    const bool et = language == Language::Estonian;
    const QStringList types =
        et ? QStringList{u"Praktik"_s,        u"Intellektuaal"_s, u"Sotsiaal"_s,
                         u"Konventsionaal"_s, u"Ettevõtlik"_s,    u"Artistlik"_s}
           : QStringList{u"Практик"_s,          u"Интеллектуал"_s,   u"Социальный"_s,
                         u"Конвенциональный"_s, u"Предприимчивый"_s, u"Артистичный"_s};
    const QString letters = u"PISKEA"_s;
    QStringList header{et ? u"Fail"_s : u"Файл"_s};
    for (const QString &kind : et ? QStringList{u"toorpunktid"_s, u"standardpunktid"_s}
                                  : QStringList{u"сырые баллы"_s, u"стандартные баллы"_s})
        for (int t = 0; t < 6; ++t)
            header << u"%1 %2 (%3)"_s.arg(letters[t]).arg(kind, types[t]);
    header << (et ? u"Tüübikood"_s : u"Код типа"_s) << (et ? u"Viga"_s : u"Ошибка"_s);
    return header;
}
