#pragma once

#include <string>
#include <string_view>

// The single-byte code pages of the two result pages.
enum class CodePage { Windows1257, Windows1251 };

// Encodes UTF-8 text for an HTML page in the given code page. A character the code page lacks
// becomes a numeric character reference, which the browser reads back as that character; a
// byte that is not UTF-8 stands for U+FFFD.
std::string toPageBytes(std::string_view text, CodePage codePage);

// Decodes page bytes into UTF-8; a byte the code page leaves undefined becomes U+FFFD.
std::string fromPageBytes(std::string_view bytes, CodePage codePage);

// Decodes one UTF-8 character at text[at] and moves at past it; U+FFFD (one byte consumed)
// for a malformed, overlong or surrogate sequence.
char32_t nextUtf8(std::string_view text, std::size_t &at);

// Appends a character as UTF-8.
void appendUtf8(std::string &text, char32_t c);
