#include "text/base64.h"

#include <algorithm>
#include <array>
#include <cstdint>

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

std::uint32_t SixBits(char c) { return kSixBits[static_cast<unsigned char>(c)]; }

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
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t k = 0; k < text.size(); k += 4) {
    const bool last = k + 4 == text.size();
    const std::size_t letters = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t c = 0; c < 4; ++c) {
      const std::uint32_t six = c < letters ? SixBits(text[k + c]) : 0;
      if (six == kNotInAlphabet) return std::nullopt;
      group = group << 6 | six;
    }
    const std::size_t taken = letters - 1;
    // Bits past the last byte are zero as the encoder writes them, so that
    // each byte string has one text and a text reads back as itself.
    if (taken < 3 && (group & ((1u << (8 * (3 - taken))) - 1)) != 0) return std::nullopt;
    for (std::size_t b = 0; b < taken; ++b) bytes += static_cast<char>(group >> (16 - 8 * b) & 0xff);
  }
  return bytes;
}

} // namespace falbrik
