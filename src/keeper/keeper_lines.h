#pragma once
// The line form of the keeper's own small files (the dealt seeds, the names'
// owners): text lines each ended by LF, fields separated by one space.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "text/text.h" // PlainNumber, which the files' lines use

namespace falbrik {

// Hands each line of `bytes`, without its LF, to `line`, which gives the
// reason when the line is wrong. Gives the first reason as "line N: REASON",
// or "line N: no line end" for a last line without its LF; nothing when
// every line reads (and for no bytes at all).
std::optional<std::string> ReadLines(std::string_view bytes,
                                     const std::function<std::optional<std::string>(std::string_view)>& line);

} // namespace falbrik
