#include "reports/estonianorder.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// One collation element: what sorts first, then the accent that tells equal letters apart.
struct Element {
    std::uint64_t primary = 0;
    std::uint32_t secondary = 0;
    std::string digits; // a run of digits, leading zeros left out
};

enum Group : std::uint64_t { Space = 1, Punctuation, Digit, Latin, Greek, Cyrillic, Other };

constexpr std::string_view alphabet = "abcdefghijklmnopqrs\x01z\x02tuvw\x03\x04\x05\x06xy";

// The Estonian letters beyond a-z, by their place-holders in the alphabet above.
constexpr char32_t estonianLetters[] = {U'š', U'ž', U'õ', U'ä', U'ö', U'ü'};

// Letters of other Latin alphabets and their base letter; the accent ranks after the plain one.
struct Folded {
    char32_t letter;
    char base;
};
constexpr Folded folded[] = {
    {U'à', 'a'}, {U'á', 'a'}, {U'â', 'a'}, {U'ã', 'a'}, {U'å', 'a'}, {U'ā', 'a'}, {U'ą', 'a'},
    {U'ă', 'a'}, {U'ç', 'c'}, {U'ć', 'c'}, {U'č', 'c'}, {U'ď', 'd'}, {U'đ', 'd'}, {U'è', 'e'},
    {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'}, {U'ē', 'e'}, {U'ė', 'e'}, {U'ę', 'e'}, {U'ě', 'e'},
    {U'ğ', 'g'}, {U'ģ', 'g'}, {U'ì', 'i'}, {U'í', 'i'}, {U'î', 'i'}, {U'ï', 'i'}, {U'ī', 'i'},
    {U'į', 'i'}, {U'ı', 'i'}, {U'ķ', 'k'}, {U'ĺ', 'l'}, {U'ļ', 'l'}, {U'ľ', 'l'}, {U'ł', 'l'},
    {U'ñ', 'n'}, {U'ń', 'n'}, {U'ņ', 'n'}, {U'ň', 'n'}, {U'ò', 'o'}, {U'ó', 'o'}, {U'ô', 'o'},
    {U'ø', 'o'}, {U'ō', 'o'}, {U'ő', 'o'}, {U'ŕ', 'r'}, {U'ř', 'r'}, {U'ś', 's'}, {U'ş', 's'},
    {U'ţ', 't'}, {U'ť', 't'}, {U'ù', 'u'}, {U'ú', 'u'}, {U'û', 'u'}, {U'ū', 'u'}, {U'ů', 'u'},
    {U'ű', 'u'}, {U'ų', 'u'}, {U'ý', 'y'}, {U'ÿ', 'y'}, {U'ź', 'z'}, {U'ż', 'z'},
};

// Letters that sort as two: æ as ae, œ as oe, ß as ss.
struct Expanded {
    char32_t letter;
    char first;
    char second;
};
constexpr Expanded expanded[] = {{U'æ', 'a', 'e'}, {U'œ', 'o', 'e'}, {U'ß', 's', 's'}};

// ASCII punctuation and symbols in the order of the Unicode collation's root, which Estonian
// keeps; others after them by code point.
constexpr std::string_view punctuation = "_-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

// The next code point of UTF-8 text; a byte that starts no valid sequence gives U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t &at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = byte(at);
    int length = first < 0x80                    ? 1
                 : first >= 0xC2 && first < 0xE0 ? 2
                 : first >= 0xE0 && first < 0xF0 ? 3
                 : first >= 0xF0 && first < 0xF5 ? 4
                                                 : 0;
    if (length == 0 || at + std::size_t(length) > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    char32_t point = length == 1 ? first : first & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + std::size_t(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return U'\uFFFD';
        }
        point = (point << 6) | (next & 0x3F);
    }
    at += std::size_t(length);
    return point;
}

// Latin, Greek and Cyrillic capitals as small letters.
char32_t lower(char32_t c)
{
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F))
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Latin Extended-A pairs capitals and small letters, odd or even by block.
        const bool evenCapitals = (c < 0x139) || (c > 0x148 && c < 0x179);
        if (evenCapitals ? c % 2 == 0 : c % 2 == 1)
            return c + 1;
    }
    if (c == 0x178)
        return 0xFF;
    return c;
}

Element element(char32_t c)
{
    c = lower(c);
    const auto letter = [](std::size_t rank, std::uint32_t accent = 0) {
        return Element{(std::uint64_t(Latin) << 32) | rank, accent, {}};
    };
    if (c < 0x80 && c >= U'a' && c <= U'z')
        return letter(alphabet.find(char(c)));
    for (std::size_t i = 0; i < std::size(estonianLetters); ++i)
        if (c == estonianLetters[i])
            return letter(alphabet.find(char(i + 1)));
    for (const Folded &fold : folded)
        if (c == fold.letter)
            return letter(alphabet.find(fold.base), std::uint32_t(c));
    if (c == U' ' || c == U'\t' || c == 0xA0)
        return {(std::uint64_t(Space) << 32), 0, {}};
    if (c < 0x80 && punctuation.find(char(c)) != std::string_view::npos)
        return {(std::uint64_t(Punctuation) << 32) | punctuation.find(char(c)), 0, {}};
    if (c < 0x80 || (c >= 0x2000 && c <= 0x206F) || (c >= 0xA1 && c <= 0xBF) || c == 0xD7 ||
        c == 0xF7)
        return {(std::uint64_t(Punctuation) << 32) | (0x100 + c), 0, {}};
    if (c >= 0x3B1 && c <= 0x3C9)
        return {(std::uint64_t(Greek) << 32) | c, 0, {}};
    if (c == 0x451) // ё beside е
        return {(std::uint64_t(Cyrillic) << 32) | 0x435, 1, {}};
    if (c >= 0x430 && c <= 0x4FF)
        return {(std::uint64_t(Cyrillic) << 32) | c, 0, {}};
    return {(std::uint64_t(Other) << 32) | c, 0, {}};
}

std::vector<Element> elements(std::string_view text)
{
    std::vector<Element> result;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] >= '0' && text[at] <= '9') {
            Element number{std::uint64_t(Digit) << 32, 0, {}};
            for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
                if (!(number.digits.empty() && text[at] == '0'))
                    number.digits += text[at];
            result.push_back(std::move(number));
            continue;
        }
        const char32_t c = lower(nextCodePoint(text, at));
        const auto *expansion = std::find_if(std::begin(expanded), std::end(expanded),
                                             [c](const Expanded &e) { return e.letter == c; });
        if (expansion == std::end(expanded)) {
            result.push_back(element(c));
            continue;
        }
        // Both letters carry the accent, so that "ae" sorts before "æ".
        for (const char part : {expansion->first, expansion->second}) {
            Element letter = element(char32_t(part));
            letter.secondary = std::uint32_t(c);
            result.push_back(letter);
        }
    }
    return result;
}

} // namespace

std::string estonianSortKey(std::string_view text)
{
    const std::vector<Element> found = elements(text);
    std::string key;
    key.reserve(found.size() * 7 + 1);
    const auto append = [&key](std::uint64_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            key += char((value >> shift) & 0xFF);
    };
    // Primary weights: the group, then the rank in it or a number's length and digits.
    for (const Element &element : found) {
        append(element.primary >> 32, 1);
        if ((element.primary >> 32) == Digit) {
            append(element.digits.size(), 2);
            key += element.digits;
        } else {
            append(element.primary & 0xFFFFFFFF, 3);
        }
    }
    // Below every group: a name that ends first sorts first. Then the accents.
    key += '\0';
    for (const Element &element : found)
        append(element.secondary, 3);
    return key;
}

int compareEstonian(std::string_view a, std::string_view b)
{
    const int order = estonianSortKey(a).compare(estonianSortKey(b));
    return (order > 0) - (order < 0);
}
