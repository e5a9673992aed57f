/*
 * Converts text between Windows-1252 and UTF-8, and upper-cases, counts and cuts UTF-8 by
 * character. Every walk over UTF-8 steps by the length DecodeAt returns, which is at least one
 * even for an invalid byte, so the loops always advance and end. The functions share no state
 * beyond the constant table, which is read by index in one direction and searched in the other.
 */
#include "text/text_encoding.h"

#include <array>
#include <cstdint>
#include <optional>

namespace falbrik {

namespace {

// Characters of the bytes 0x80..0x9F; the other high bytes are Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to four bytes by the size of `c`: 0x20AC becomes E2 82 AC. It does not check for
// surrogates or values past U+10FFFF, so callers must pass a valid character.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct Decoded {
  std::optional<char32_t> character; // nothing for an invalid byte
  std::size_t length;                // bytes taken, at least 1
};

// Decodes the character at `at`; overlong forms, surrogates and values past
// U+10FFFF count as invalid, one byte at a time.
Decoded DecodeAt(std::string_view text, std::size_t at) {
  // `at` must lie inside the text. The unsigned cast keeps bytes from 0x80 up from turning
  // negative where char is signed.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t c = 0;
  // Two-byte leads start at C2, since C0 and C1 could only begin overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return {std::nullopt, 1};
  }
  // A character cut off by the end of the text gives up only its lead byte; the bytes after it are
  // decoded on their own.
  if (at + length > text.size()) return {std::nullopt, 1};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, 1};
    c = (c << 6) | (next & 0x3F);
  }
  // Two-byte forms need no check here, as lead C2 already gives at least 0x80. E0 80 80 decodes to
  // 0 and is refused.
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return {std::nullopt, 1};
  return {c, length};
}

std::optional<unsigned char> Cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  // U+0081 is found at index 1 and gives byte 0x81, while U+0080 is not in the table and gives
  // nothing.
  for (std::size_t k = 0; k < kHighControls.size(); ++k)
    if (kHighControls[k] == c) return static_cast<unsigned char>(0x80 + k);
  return std::nullopt;
}

char32_t UpperOf(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // 0xF7 is the division sign, not a letter; 32 below it lies the multiplication sign.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
  case 0xFF: return 0x178;
  case 0x161: return 0x160;
  case 0x153: return 0x152;
  case 0x17E: return 0x17D;
  default: return c;
  }
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte < 0x80)
      out += b;
    else if (byte < 0xA0)
      AppendUtf8(out, kHighControls[byte - 0x80]);
    else
      AppendUtf8(out, byte);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    at += d.length;
    const auto byte = d.character ? Cp1252Byte(*d.character) : std::nullopt;
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    // Each mapped pair has the same UTF-8 length, so the result is as long as the input.
    if (d.character)
      AppendUtf8(out, UpperOf(*d.character));
    else
      out += text[at];
    at += d.length;
  }
  return out;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += DecodeAt(text, at).length) ++count;
  return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // Stops at whichever ends first, so a count past the end gives the whole text. The result is a
  // view into `text` and must not outlive its bytes.
  for (; at < text.size() && count > 0; --count) at += DecodeAt(text, at).length;
  return text.substr(0, at);
}

} // namespace falbrik
