#pragma once
// Small text helpers shared by the readers and the screens. No Qt here.

#include <cstdint>
#include <optional>
#include <string_view>

namespace falbrik {

// The text without the leading and trailing characters found in `blanks`;
// empty when it holds nothing else.
std::string_view Trim(std::string_view text, std::string_view blanks = " ");

// The text without the leading characters found in `blanks`.
std::string_view TrimLeft(std::string_view text, std::string_view blanks = " ");

// True when the two texts are the same in any mix of cases, as UpperCase
// sees letters (those of the Windows-1252 code page).
bool SameText(std::string_view a, std::string_view b);

// True when the text holds a control character: C0, DEL, or C1 as UTF-8
// (U+0080 to U+009F, the bytes C2 80 to C2 9F). Other bytes are no
// characters of their own here, however invalid as UTF-8.
bool HasControlCharacter(std::string_view text);

// A whole number from 0 to `highest` in plain decimal digits, without a sign
// or a leading zero (0 itself excepted): the one spelling our own files give
// each number.
std::optional<std::uint64_t> PlainNumber(std::string_view digits, std::uint64_t highest);

} // namespace falbrik
