/*
 * Turns the command line into an Options value or a message for the user. ParseOptions walks the
 * arguments from left to right, splits each option from its value and hands both to Apply, which
 * checks and stores them. The first wrong argument ends the walk, and an option given twice keeps
 * its last value.
 */
#include "replay_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

namespace falbrik::replay {

namespace {

template <typename Number>
std::optional<Number> WholeNumber(std::string_view text, Number lowest, Number highest) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit, so the whole text must be used up:
  // "12x" is refused, as are "+5" and " 5".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < lowest || number > highest) return std::nullopt;
  return number;
}

std::optional<std::array<int, kKeyBindings.size()>> KeyCodes(std::string_view text) {
  std::array<int, kKeyBindings.size()> keys{};
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // The last code takes all the text that is left, so one code too many fails: "1,2,3,4,5"
    // leaves "4,5", which WholeNumber refuses.
    const std::size_t comma = k + 1 < keys.size() ? text.find(',') : text.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const auto code = WholeNumber<int>(text.substr(0, comma), 0, 65535);
    if (!code) return std::nullopt;
    keys[k] = *code;
    // No comma follows the last code, so comma + 1 would pass the end, and remove_prefix must not
    // remove more than there is.
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return keys;
}

// "38,37,39,40"
std::string DefaultKeysText() {
  std::string text;
  for (const int code : DefaultKeyCodes()) text += (text.empty() ? "" : ",") + std::to_string(code);
  return text;
}

// Applies one option with its value; a message when the value is wrong.
std::optional<std::string> Apply(Options& options, std::string_view name, const std::string& value) {
  if (name == "--in") {
    options.in = value;
  } else if (name == "--out") {
    options.out = value;
  } else if (name == "--record") {
    options.record = value;
  } else if (name == "--seed") {
    options.seed = WholeNumber<std::uint64_t>(value, 0, UINT64_MAX);
    if (!options.seed) return "--seed wants a whole number from 0 up, not \"" + value + "\"";
  } else {
    // Only --keys gets here, since ParseOptions first asks TakesValue; a name added there needs
    // its own branch above.
    const auto keys = KeyCodes(value);
    if (!keys) return "--keys wants four key codes 0..65535 like " + DefaultKeysText() + ", not \"" + value + "\"";
    options.keys = *keys;
  }
  return std::nullopt;
}

bool TakesValue(std::string_view name) {
  return name == "--in" || name == "--out" || name == "--seed" || name == "--keys" || name == "--record";
}

} // namespace

std::variant<Options, std::string> ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  // Anything beside a record would be a second account of the same game.
  bool beside = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    // A lone "-" or an empty argument counts as the script, while "-x" is an unknown option.
    if (argument.size() < 2 || !argument.starts_with("--")) {
      if (argument.starts_with("-") && argument != "-") return "unknown option \"" + argument + "\"";
      if (options.script) return "more than one script: \"" + *options.script + "\" and \"" + argument + "\"";
      options.script = argument;
      continue;
    }
    // The first "=" splits, so a value may hold more of them; without one, substr takes the whole
    // argument as the name.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    if (!TakesValue(name)) return "unknown option \"" + argument + "\"";
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (k + 1 < arguments.size()) {
      value = arguments[++k];
    } else {
      return name + " needs a value";
    }
    if (auto problem = Apply(options, name, value)) return *problem;
    beside = beside || name != "--record";
  }
  // Checked after the loop so that the order of the arguments does not matter.
  if (options.record && (beside || options.script))
    return "--record plays the record alone: no --in, --out, --seed, --keys or script beside it";
  return options;
}

} // namespace falbrik::replay
