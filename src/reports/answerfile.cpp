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
    const auto fail = [&result](int line, std::string message) {
        result.pairs.clear();
        result.errorLine = line;
        result.error = std::move(message);
        return result;
    };

    PairList pairs = bank;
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
            return fail(lineNumber, "more than " + std::to_string(pairs.size()) + " lines");

        const std::size_t first = line.find(',');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(',', first + 1);
        if (second == std::string_view::npos ||
            line.find(',', second + 1) != std::string_view::npos)
            return fail(lineNumber, "not of the form number,type,type");
        const std::string_view numberField = line.substr(0, first);
        const std::string_view fieldA = line.substr(first + 1, second - first - 1);
        const std::string_view fieldB = line.substr(second + 1);
        const std::optional<int> pairNumber = decimal(numberField);
        const std::optional<int> typeA = decimal(fieldA);
        const std::optional<int> typeB = decimal(fieldB);
        if (!pairNumber || (!fieldA.empty() && !typeA) || (!fieldB.empty() && !typeB))
            return fail(lineNumber, "not of the form number,type,type");
        if (*pairNumber != lineNumber)
            return fail(lineNumber, "pair number " + std::to_string(*pairNumber) + " where " +
                                        std::to_string(lineNumber) + " belongs");
        if (typeA.has_value() == typeB.has_value())
            return fail(lineNumber, typeA ? "both types are set; one answer per pair"
                                          : "no type is set; every pair needs an answer");

        valik &pair = pairs[lineNumber - 1];
        if (typeA && *typeA != pair.typea)
            return fail(lineNumber, "type " + std::to_string(*typeA) + " is not type A (" +
                                        std::to_string(pair.typea) + ") of pair " +
                                        std::to_string(lineNumber));
        if (typeB && *typeB != pair.typeb)
            return fail(lineNumber, "type " + std::to_string(*typeB) + " is not type B (" +
                                        std::to_string(pair.typeb) + ") of pair " +
                                        std::to_string(lineNumber));
        pair.choice = typeB ? 1 : 0;
    }
    if (lineCount < pairs.size())
        return fail(int(lineCount + 1), "the file ends after " + std::to_string(lineCount) +
                                            " lines; it needs " + std::to_string(pairs.size()));
    result.pairs = pairs;
    return result;
}
