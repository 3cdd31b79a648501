#include "cli/csvtable.h"

#include "cli/commandtexts.h"
#include "cli/typenames.h"
#include "questionnaire/scoring.h"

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
    QStringList header{commandText(Text::File, language)};
    for (const Text kind : {Text::RawPoints, Text::StandardPoints})
        for (int t = 1; t <= typeCount; ++t)
            header << u"%1 %2 (%3)"_s.arg(typeLetter(t))
                          .arg(commandText(kind, language), typeNameIn(t, language));
    return header << commandText(Text::Code, language) << commandText(Text::Error, language);
}
