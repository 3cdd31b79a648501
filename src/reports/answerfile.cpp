#include "reports/answerfile.h"

#include <optional>

namespace {

std::string answerLine(std::size_t index, const valik &pair)
{
    std::string line = std::to_string(index + 1) + ',';
    if (pair.choice == 0)
        line += std::to_string(pair.typea);
    line += ',';
    if (pair.choice != 0)
        line += std::to_string(pair.typeb);
    return line + "\r\n";
}

// A decimal number as the writer produces it: digits only, no sign, no leading zero.
std::optional<int> decimal(std::string_view field)
{
    if (field.empty() || field.size() > 3 || (field.size() > 1 && field.front() == '0'))
        return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "строки" or "строк", as Russian wants the genitive after a number: после 41 строки, 42 строк.
std::string linesGenitive(int count)
{
    return count % 10 == 1 && count % 100 != 11 ? "строки" : "строк";
}

} // namespace

std::string answerLines(const PairList &pairs)
{
    std::string lines;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        lines += answerLine(i, pairs[i]);
    return lines;
}

AnswerFile parseAnswers(std::string_view data, const PairList &bank)
{
    AnswerFile result;
    const auto fail = [&result](int line, AnswerFault fault, int found = 0, int expected = 0) {
        result.pairs.clear();
        result.fault = fault;
        result.errorLine = line;
        result.found = found;
        result.expected = expected;
        return result;
    };

    // Blank lines after the last answer are an editor's, not the respondent's: read up to the
    // end of the last line that holds anything.
    const std::size_t last = data.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos)
        data = {};
    else if (const std::size_t end = data.find('\n', last); end != std::string_view::npos)
        data = data.substr(0, end + 1);

    PairList pairs = bank;
    const int needed = int(pairs.size());
    std::size_t lineCount = 0;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos)
            end = data.size();
        std::string_view line = data.substr(start, end - start);
        start = end + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);

        const int lineNumber = int(++lineCount);
        if (lineCount > pairs.size())
            return fail(lineNumber, AnswerFault::TooManyLines, 0, needed);

        const std::size_t first = line.find(',');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(',', first + 1);
        if (second == std::string_view::npos ||
            line.find(',', second + 1) != std::string_view::npos)
            return fail(lineNumber, AnswerFault::NotALine);
        const std::string_view numberField = line.substr(0, first);
        const std::string_view fieldA = line.substr(first + 1, second - first - 1);
        const std::string_view fieldB = line.substr(second + 1);
        const std::optional<int> pairNumber = decimal(numberField);
        const std::optional<int> typeA = decimal(fieldA);
        const std::optional<int> typeB = decimal(fieldB);
        if (!pairNumber || (!fieldA.empty() && !typeA) || (!fieldB.empty() && !typeB))
            return fail(lineNumber, AnswerFault::NotALine);
        if (*pairNumber != lineNumber)
            return fail(lineNumber, AnswerFault::WrongNumber, *pairNumber, lineNumber);
        if (typeA.has_value() == typeB.has_value())
            return fail(lineNumber, typeA ? AnswerFault::BothTypes : AnswerFault::NoType);

        valik &pair = pairs[lineNumber - 1];
        if (typeA && *typeA != pair.typea)
            return fail(lineNumber, AnswerFault::WrongTypeA, *typeA, pair.typea);
        if (typeB && *typeB != pair.typeb)
            return fail(lineNumber, AnswerFault::WrongTypeB, *typeB, pair.typeb);
        pair.choice = typeB ? 1 : 0;
    }
    if (lineCount < pairs.size())
        return fail(int(lineCount + 1), AnswerFault::TooFewLines, int(lineCount), needed);
    result.pairs = pairs;
    return result;
}

std::string answerFaultText(const AnswerFile &file, Language language)
{
    const bool et = language == Language::Estonian;
    const std::string found = std::to_string(file.found);
    const std::string expected = std::to_string(file.expected);
    switch (file.fault) {
    case AnswerFault::None:
        break;
    case AnswerFault::TooFewLines:
        if (file.found == 0)
            return et ? "fail on tühi" : "файл пуст";
        return et ? "fail lõpeb " + found + " rea järel, vaja on " + expected
                  : "файл заканчивается после " + found + ' ' + linesGenitive(file.found) +
                        ", а нужно " + expected;
    case AnswerFault::TooManyLines:
        return et ? "rohkem kui " + expected + " rida"
                  : "больше " + expected + ' ' + linesGenitive(file.expected);
    case AnswerFault::NotALine:
        return et ? "ei ole kujul number,tüüp,tüüp" : "не в формате номер,тип,тип";
    case AnswerFault::WrongNumber:
        return et ? "paari number on " + found + ", aga siin peab olema " + expected
                  : "номер пары " + found + ", а здесь должен быть " + expected;
    case AnswerFault::BothTypes:
        return et ? "märgitud on mõlemad tüübid, paari kohta käib üks vastus"
                  : "указаны оба типа, а на пару нужен один ответ";
    case AnswerFault::NoType:
        return et ? "tüüp on märkimata, igal paaril peab olema vastus"
                  : "тип не указан, а на каждую пару нужен ответ";
    case AnswerFault::WrongTypeA:
    case AnswerFault::WrongTypeB: {
        const char side = file.fault == AnswerFault::WrongTypeA ? 'A' : 'B';
        const std::string pair = std::to_string(file.errorLine);
        return et ? "tüüp " + found + " ei ole paari " + pair + " tüüp " + side + " (" + expected +
                        ")"
                  : "тип " + found + " не совпадает с типом " + side + " пары " + pair + " (" +
                        expected + ")";
    }
    }
    return {};
}
