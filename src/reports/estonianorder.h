#pragma once

#include <string>
#include <string_view>

// Names in Estonian dictionary order, as a counsellor's class list has them: the alphabet
// a b c d e f g h i j k l m n o p q r s š z ž t u v w õ ä ö ü x y, letters of other Latin
// alphabets beside their base letter, Cyrillic after Latin in the Russian alphabet's order,
// spaces and punctuation before digits, digits before letters, a run of digits by its value,
// æ œ ß as two letters, case ignored: as ICU's Estonian collation has it, without ICU, which the
// browser does not carry. UTF-8 in; bytes that are not UTF-8 sort as U+FFFD.
// Negative, zero or positive as a sorts before, with or after b.
int compareEstonian(std::string_view a, std::string_view b);

// Bytes that compare as the names do, for sorting many names without decoding them again.
std::string estonianSortKey(std::string_view text);
