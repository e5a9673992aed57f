// Base64 as RFC 4648 writes it, and the texts it would never write refused.
#include <gtest/gtest.h>

#include <string>

#include "text/base64.h"

namespace falbrik {
namespace {

TEST(Base64, EncodesTheStandardVectorsAndDecodesThemBack) {
  const struct {
    std::string_view bytes, text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      // The last two letters of the alphabet, and bytes no text holds.
      {"\xfb\xff\xbf", "+/+/"},
      {std::string_view("\0\r\n\0", 4), "AA0KAA=="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text) << c.text;
    EXPECT_EQ(Base64Decode(c.text), std::string(c.bytes)) << c.text;
  }
}

TEST(Base64, EveryByteComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::string bytes = all.substr(cut);
    EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes) << cut;
  }
}

TEST(Base64, RefusesWhatTheEncoderWouldNotWrite) {
  const struct {
    const char* name;
    std::string_view text;
  } cases[] = {
      {"no padding", "Zg"},
      {"one padding short", "Zg="},
      {"a length of five", "Zm9vY"},
      {"three paddings", "Z==="},
      {"only padding", "===="},
      {"padding inside", "Zg==Zm8="},
      {"padding before a letter", "Zm=v"},
      // Whole groups of four from here, so that the letter is what refuses.
      {"a line break", "Zm9\nYmFy"},
      {"a CR LF at the end", "Zm9vYm\r\n"},
      {"a space", "Zm9 Yg=="},
      {"a URL-safe letter", "-_-_"},
      {"a NUL", std::string_view("Zm9\0", 4)},
      {"a byte past ASCII", "Zm9\xc3"},
      {"unused bits set under two paddings", "Zh=="},
      {"unused bits set under one padding", "Zm9="},
  };
  for (const auto& c : cases) EXPECT_EQ(Base64Decode(c.text), std::nullopt) << c.name;
}

} // namespace
} // namespace falbrik
