#include "reports/answerfile.h"

#include <optional>

namespace {

QByteArray answerLine(qsizetype index, const valik &pair)
{
    QByteArray line = QByteArray::number(index + 1) + ',';
    if (pair.choice == 0)
        line += QByteArray::number(pair.typea);
    line += ',';
    if (pair.choice != 0)
        line += QByteArray::number(pair.typeb);
    return line + "\r\n";
}

// A decimal number as the writer produces it: digits only, no sign, no leading zero.
std::optional<int> decimal(QByteArrayView field)
{
    if (field.isEmpty() || field.size() > 3 || (field.size() > 1 && field.front() == '0'))
        return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

QByteArray answerLines(const PairList &pairs)
{
    QByteArray lines;
    for (qsizetype i = 0; i < pairs.size(); ++i)
        lines += answerLine(i, pairs[i]);
    return lines;
}

bool writeAnswers(QIODevice &device, const PairList &pairs)
{
    const QByteArray lines = answerLines(pairs);
    return device.write(lines) == lines.size();
}

AnswerFile parseAnswers(QByteArrayView data, const PairList &bank)
{
    AnswerFile result;
    const auto fail = [&result](int line, const QString &message) {
        result.pairs.clear();
        result.errorLine = line;
        result.error = message;
        return result;
    };

    PairList pairs = bank;
    qsizetype lineCount = 0;
    qsizetype start = 0;
    while (start < data.size()) {
        qsizetype end = data.indexOf('\n', start);
        if (end < 0)
            end = data.size();
        QByteArrayView line = data.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);

        const int number = int(++lineCount);
        if (lineCount > pairs.size())
            return fail(number, QStringLiteral("more than %1 lines").arg(pairs.size()));

        const qsizetype first = line.indexOf(',');
        const qsizetype second = first < 0 ? -1 : line.indexOf(',', first + 1);
        if (second < 0 || line.indexOf(',', second + 1) >= 0)
            return fail(number, QStringLiteral("not of the form number,type,type"));
        const QByteArrayView numberField = line.first(first);
        const QByteArrayView fieldA = line.sliced(first + 1, second - first - 1);
        const QByteArrayView fieldB = line.sliced(second + 1);
        const std::optional<int> pairNumber = decimal(numberField);
        const std::optional<int> typeA = decimal(fieldA);
        const std::optional<int> typeB = decimal(fieldB);
        if (!pairNumber || (!fieldA.isEmpty() && !typeA) || (!fieldB.isEmpty() && !typeB))
            return fail(number, QStringLiteral("not of the form number,type,type"));
        if (*pairNumber != number)
            return fail(
                number,
                QStringLiteral("pair number %1 where %2 belongs").arg(*pairNumber).arg(number));
        if (typeA.has_value() == typeB.has_value())
            return fail(number, typeA
                                    ? QStringLiteral("both types are set; one answer per pair")
                                    : QStringLiteral("no type is set; every pair needs an answer"));

        valik &pair = pairs[number - 1];
        if (typeA && *typeA != pair.typea)
            return fail(number, QStringLiteral("type %1 is not type A (%2) of pair %3")
                                    .arg(*typeA)
                                    .arg(pair.typea)
                                    .arg(number));
        if (typeB && *typeB != pair.typeb)
            return fail(number, QStringLiteral("type %1 is not type B (%2) of pair %3")
                                    .arg(*typeB)
                                    .arg(pair.typeb)
                                    .arg(number));
        pair.choice = typeB ? 1 : 0;
    }
    if (lineCount < pairs.size())
        return fail(int(lineCount + 1), QStringLiteral("the file ends after %1 lines; it needs %2")
                                            .arg(lineCount)
                                            .arg(pairs.size()));
    result.pairs = pairs;
    return result;
}
