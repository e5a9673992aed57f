#include "text/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace falbrik {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotInAlphabet = 0xff;

// A table, not a search of the alphabet: a saved game's worth of text is
// decoded on every read of a record.
constexpr std::array<std::uint8_t, 256> kSixBits = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t k = 0; k < kAlphabet.size(); ++k) table[static_cast<unsigned char>(kAlphabet[k])] = k;
  return table;
}();

// The 24 bits of four letters, the last `4 - letters` of them padding
// taken as zero bits; nothing when a letter is outside the alphabet.
std::optional<std::uint32_t> Group(const char* four, std::size_t letters) {
  std::uint32_t group = 0;
  std::uint32_t seen = 0;
  for (std::size_t c = 0; c < 4; ++c) {
    const std::uint32_t six = c < letters ? kSixBits[static_cast<unsigned char>(four[c])] : 0;
    seen |= six;
    group = group << 6 | six;
  }
  if (seen >= 64) return std::nullopt;
  return group;
}

} // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t k = 0; k < bytes.size(); k += 3) {
    const std::size_t taken = std::min<std::size_t>(3, bytes.size() - k);
    std::uint32_t group = 0;
    for (std::size_t b = 0; b < 3; ++b)
      group = group << 8 | (b < taken ? static_cast<unsigned char>(bytes[k + b]) : 0u);
    for (std::size_t c = 0; c < 4; ++c) text += c <= taken ? kAlphabet[group >> (18 - 6 * c) & 63] : '=';
  }
  return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::string bytes(text.size() / 4 * 3 - padding, '\0');
  char* out = bytes.data();
  const std::size_t whole = text.size() - (padding > 0 ? 4 : 0);
  for (std::size_t k = 0; k < whole; k += 4) {
    const std::optional<std::uint32_t> group = Group(text.data() + k, 4);
    if (!group) return std::nullopt;
    *out++ = static_cast<char>(*group >> 16);
    *out++ = static_cast<char>(*group >> 8 & 0xff);
    *out++ = static_cast<char>(*group & 0xff);
  }
  if (padding > 0) {
    const std::optional<std::uint32_t> group = Group(text.data() + whole, 4 - padding);
    // Bits past the last byte are zero as the encoder writes them, so that
    // each byte string has one text and a text reads back as itself.
    const std::uint32_t unused = padding == 2 ? 0xffff : 0xff;
    if (!group || (*group & unused) != 0) return std::nullopt;
    *out++ = static_cast<char>(*group >> 16);
    if (padding == 1) *out = static_cast<char>(*group >> 8 & 0xff);
  }
  return bytes;
}

} // namespace falbrik
