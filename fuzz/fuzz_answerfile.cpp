#include "reports/answerfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string withLfLineEnds(std::string_view text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    return lines;
}

} // namespace

// Whatever the bytes, the reader either rejects them with a line number or accepts a file that
// the writer reproduces (with CR LF line ends).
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
    std::string ended(input);
    if (!ended.ends_with('\n'))
        ended += '\n';
    const std::string normalized = withLfLineEnds(ended);
    if (file.pairs.size() != 42 || withLfLineEnds(answerLines(file.pairs)) != normalized)
        std::abort();
    return 0;
}
