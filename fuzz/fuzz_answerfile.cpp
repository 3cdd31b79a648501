#include "reports/answerfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string withLfLineEnds(std::string_view text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

// The text without the lines after its last one that hold only blanks, which the reader passes
// over.
std::string withoutTrailingBlankLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string_view::npos)
        lines.pop_back();
    std::string kept;
    for (const std::string_view line : lines)
        kept.append(line).append("\n");
    return kept;
}

} // namespace

// Whatever the bytes, the reader either rejects them with a line number or accepts a file that
// the writer reproduces (with CR LF line ends), but for blank lines at its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const PairList bank = [] {
        PairList pairs;
        eestimees(pairs);
        return pairs;
    }();
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const AnswerFile file = parseAnswers(input, bank);
    if (!file.ok()) {
        if (file.errorLine < 1 || file.errorLine > 43 || !file.pairs.empty())
            std::abort();
        return 0;
    }
    const std::string normalized = withLfLineEnds(withoutTrailingBlankLines(input));
    if (file.pairs.size() != 42 || withLfLineEnds(answerLines(file.pairs)) != normalized)
        std::abort();
    return 0;
}
