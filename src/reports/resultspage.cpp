#include "reports/resultspage.h"

#include "reports/embeddedfiles.h"

#include <new>

namespace {

// '%' first: the escapes that follow must not be escaped again. Then the markup's own
// characters, as an HTML attribute needs them.
std::string addressEscaped(std::string_view path)
{
    std::string escaped;
    escaped.reserve(path.size());
    for (char c : path) {
        switch (c) {
        case '%':
            escaped += "%25";
            break;
        case '#':
            escaped += "%23";
            break;
        case '?':
            escaped += "%3F";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string base64(std::string_view bytes)
{
    static constexpr char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = std::uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            group |= std::uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        text += digits[(group >> 18) & 63];
        text += digits[(group >> 12) & 63];
        text += left > 1 ? digits[(group >> 6) & 63] : '=';
        text += left > 2 ? digits[group & 63] : '=';
    }
    return text;
}

} // namespace

std::string_view resultsTemplate(Language language)
{
    return language == Language::Estonian ? embedded::tulemused() : embedded::tulemusedru();
}

CodePage resultsCodePage(Language language)
{
    return language == Language::Estonian ? CodePage::Windows1257 : CodePage::Windows1251;
}

BarImages executableBarImages(std::string_view executablePath, CodePage codePage)
{
    const std::string path = toPageBytes(addressEscaped(executablePath), codePage);
    return {"res://" + path + "/gif/sinine", "res://" + path + "/gif/punane"};
}

BarImages inlineBarImages()
{
    const std::string prefix = "data:image/gif;base64,";
    return {prefix + base64(embedded::sinine()), prefix + base64(embedded::punane())};
}

std::string barImageTag(std::string_view executablePath, bool filled, CodePage codePage)
{
    const BarImages images = executableBarImages(executablePath, codePage);
    return ResultsTemplate::barTag(filled ? images.filled : images.empty);
}

std::string buildResultsPage(std::string_view page, std::string_view typecode,
                             const Points &stdpoints, std::string_view executablePath,
                             CodePage codePage)
{
    return buildResultsPage(page, typecode, stdpoints,
                            executableBarImages(executablePath, codePage));
}

std::string buildResultsPage(std::string_view page, std::string_view typecode,
                             const Points &stdpoints, const BarImages &images)
{
    return ResultsTemplate(std::string(page)).fill(typecode, stdpoints, images);
}
