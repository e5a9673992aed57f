#pragma once
// The general value: a variable that holds nothing, a number, a truth value or
// a text, and takes the kind of whatever is assigned to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace falbrik {

// Reads a plain decimal number: optional sign, digits, optional "." and
// digits, nothing else. Anything else gives no number.
std::optional<double> ParseNumber(std::string_view text);

// Plain decimal text of a number: no exponent for whole numbers up to 2^53,
// "." as the decimal separator.
std::string NumberText(double number);

// The number at the start of a text, as a "read the leading number" would
// take it: leading blanks skipped, an optional sign, digits with an optional
// "." fraction and an optional exponent ("e" or "E"); it stops at the first
// character that does not fit. A text that does not start with a number, or
// whose number is too large for a double, gives 0.
double LeadingNumber(std::string_view text);

class Value {
public:
  enum class Kind : std::uint8_t { Empty, Number, Boolean, Text };

  Value() = default;
  Value(int number) : kind_(Kind::Number), number_(number) {}
  Value(std::int16_t number) : kind_(Kind::Number), number_(number) {}
  Value(double number) : kind_(Kind::Number), number_(number) {}
  Value(bool truth) : kind_(Kind::Boolean), number_(truth ? -1 : 0) {}
  Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}

  Kind kind() const { return kind_; }
  bool isEmpty() const { return kind_ == Kind::Empty; }
  bool isNumber() const { return kind_ == Kind::Number; }

  // The number the value stands for: empty is 0, true -1, false 0, a text the
  // number it spells. A text that spells no number gives nothing.
  std::optional<double> asNumber() const;

  // asNumber() as a whole number (truncated toward zero and clamped to the
  // 32-bit range); a text that spells no number gives 0.
  std::int32_t toInt() const;

  // The value as a truth value: a number is true when not 0, empty is false,
  // "#TRUE#"/"#FALSE#" and "True"/"False" (any case) as they say. Any other
  // text gives nothing.
  std::optional<bool> asTruth() const;

  // The value's display text: empty "", numbers in plain decimal, truth
  // values "True"/"False", a text as it is.
  std::string text() const;

  // The text of a Text value; empty for any other kind.
  const std::string& rawText() const { return text_; }

  bool operator==(const Value&) const = default;

private:
  Kind kind_ = Kind::Empty;
  double number_ = 0;
  std::string text_;
};

} // namespace falbrik
