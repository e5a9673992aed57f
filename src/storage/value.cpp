/*
 * Converts between texts and numbers, and builds the conversions of Value on that. ParseNumber
 * judges the whole text and refuses it for one wrong character, while LeadingNumber takes what
 * fits at the start and falls back to 0. Numbers and truth values share one field, so they share a
 * case in asNumber and asTruth; a text is parsed anew on each call.
 */
#include "storage/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace falbrik {

std::optional<double> ParseNumber(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    negative = text[at] == '-';
    ++at;
  }
  std::string_view body = text.substr(at);
  // The sign has been taken off already, so a second one, as in "+-5", is refused here, as is a
  // sign with nothing after it.
  if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
  bool digits = false;
  bool point = false;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // A lone "." ends here, so the adjustments below always have a digit to work with: ".5" becomes
  // "0.5" and "5." becomes "5".
  if (!digits) return std::nullopt;
  double value = 0;
  // from_chars does not take a leading "." or a trailing one; both are numbers here.
  std::string normal(body);
  if (normal.front() == '.') normal.insert(normal.begin(), '0');
  if (normal.back() == '.') normal.pop_back();
  auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return negative ? -value : value;
}

std::string NumberText(double number) {
  if (number == 0) return "0"; // also for -0
  char buffer[64];
  // Whole numbers below 2^53 go through long long, because to_chars on a double picks the shorter
  // form and could write 1e+15 for 1000000000000000. The range test comes before the cast, which
  // would be undefined for a double too large for long long.
  auto result = std::abs(number) < 9007199254740992.0 && number == std::trunc(number)
                    ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(number))
                    : std::to_chars(buffer, buffer + sizeof buffer, number);
  // to_chars writes no terminating null, so the end it returns bounds the text.
  return std::string(buffer, result.ptr);
}

// Copies the fitting characters into `number` in a form from_chars accepts, then converts that
// copy. " +.5e+3x" becomes "0.5e3" and gives 500.
double LeadingNumber(std::string_view text) {
  std::size_t at = text.find_first_not_of(" \t");
  if (at == std::string_view::npos) return 0;
  std::string number;
  if (text[at] == '-' || text[at] == '+') {
    if (text[at] == '-') number += '-';
    ++at;
  }
  const auto takeDigits = [&] {
    std::size_t taken = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++taken) number += text[at];
    return taken;
  };
  std::size_t digits = takeDigits();
  if (at < text.size() && text[at] == '.') {
    // A point without digits after it is passed over but not copied, so "7." is converted as "7".
    ++at;
    if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      number += digits == 0 ? "0." : ".";
      digits += takeDigits();
    }
  }
  if (digits == 0) return 0;
  // An exponent counts only when digits follow it.
  if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    // `mark` looks ahead past the sign without moving `at`, so in "3e" or "3e+" nothing of the
    // exponent is copied and the result is 3.
    std::size_t mark = at + 1;
    if (mark < text.size() && (text[mark] == '-' || text[mark] == '+')) ++mark;
    if (mark < text.size() && text[mark] >= '0' && text[mark] <= '9') {
      number += 'e';
      if (text[at + 1] == '-') number += '-';
      at = mark;
      takeDigits();
    }
  }
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || !std::isfinite(value)) return 0;
  return value;
}

std::optional<double> Value::asNumber() const {
  switch (kind_) {
  case Kind::Empty: return 0.0;
  case Kind::Number:
  case Kind::Boolean: return number_;
  case Kind::Text: return ParseNumber(text_);
  }
  return std::nullopt;
}

std::int32_t Value::toInt() const {
  double n = asNumber().value_or(0.0);
  if (std::isnan(n)) return 0;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  // Clamping comes before the cast, since casting a double outside the 32-bit range is undefined;
  // NaN passes both comparisons and is therefore handled above.
  if (n <= lo) return std::numeric_limits<std::int32_t>::min();
  if (n >= hi) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(n);
}

static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only the ASCII letters are folded, independent of the locale; 32 is the distance from 'a' to
    // 'A'.
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::optional<bool> Value::asTruth() const {
  switch (kind_) {
  case Kind::Empty: return false;
  case Kind::Number:
  case Kind::Boolean: return number_ != 0;
  case Kind::Text:
    if (EqualsIgnoringCase(text_, "#TRUE#") || EqualsIgnoringCase(text_, "True")) return true;
    if (EqualsIgnoringCase(text_, "#FALSE#") || EqualsIgnoringCase(text_, "False")) return false;
    // Other texts count by the number they spell, so "0.0" is false and "-3" is true.
    if (auto n = ParseNumber(text_)) return *n != 0;
    return std::nullopt;
  }
  return std::nullopt;
}

std::string Value::text() const {
  switch (kind_) {
  case Kind::Empty: return {};
  case Kind::Number: return NumberText(number_);
  case Kind::Boolean: return number_ != 0 ? "True" : "False";
  case Kind::Text: return text_;
  }
  return {};
}

} // namespace falbrik
