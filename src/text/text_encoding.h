#pragma once
// Texts live in memory as UTF-8; the data files hold Windows-1252 bytes, as
// the program always wrote them.

#include <string>
#include <string_view>

namespace falbrik {

// Every byte becomes its character; the five bytes the code page leaves
// unassigned become the control characters of the same number, so that
// converting back gives the same bytes.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters the code page cannot hold, and bytes that are not valid UTF-8,
// become "?".
std::string Utf8ToCp1252(std::string_view text);

// Upper case for every letter the code page holds (a-z, à-þ, ÿ, š, œ, ž);
// everything else, invalid bytes included, is kept as it is.
std::string UpperCase(std::string_view text);

// Number of characters (code points) in a UTF-8 text; each invalid byte
// counts as one.
std::size_t CharacterCount(std::string_view text);

// The first `count` characters of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace falbrik
