#include "reports/answerfile.h"

#include <cstdint>
#include <cstdlib>

// Whatever the bytes, the reader either rejects them with a line number or accepts a file that
// the writer reproduces (with CR LF line ends).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const PairList bank = [] {
        PairList pairs;
        eestimees(pairs);
        return pairs;
    }();
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const AnswerFile file = parseAnswers(input, bank);
    if (!file.ok()) {
        if (file.errorLine < 1 || file.errorLine > 43 || !file.pairs.isEmpty())
            std::abort();
        return 0;
    }
    QByteArray normalized = input.toByteArray();
    if (!normalized.endsWith('\n'))
        normalized += '\n';
    normalized.replace("\r\n", "\n");
    if (file.pairs.size() != 42 ||
        QByteArray(answerLines(file.pairs)).replace("\r\n", "\n") != normalized)
        std::abort();
    return 0;
}
