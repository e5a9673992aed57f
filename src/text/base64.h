#pragma once
// Standard base64 (RFC 4648): the alphabet A-Z a-z 0-9 + /, "=" padding to
// a whole group of four, on one line.

#include <optional>
#include <string>
#include <string_view>

namespace falbrik {

// The bytes as base64; empty for no bytes.
std::string Base64Encode(std::string_view bytes);

// The bytes `text` encodes, or nothing for anything Base64Encode would not
// write: a length that is no multiple of four, a character outside the
// alphabet (a line break, a space), "=" anywhere but the last one or two
// places, or unused bits that are not zero.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace falbrik
