#pragma once
// An initialisation file in memory, read and written the way the Windows
// initialisation-file functions do it: sections in brackets, "key=value"
// lines, lookups that ignore letter case and surrounding blanks, the first
// of duplicated sections and keys winning. Texts are UTF-8 in memory; the
// file is Windows-1252, or UTF-8 when it starts with a byte-order mark
// (which is then kept).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace falbrik {

class IniDocument {
public:
  // Any bytes parse: a line that is neither a section header nor holds "="
  // is kept as a key without a value (comments included).
  static IniDocument Parse(std::string_view fileBytes);

  // The value of the key in the section, with one pair of matching quotes
  // (" or ') around it removed; nothing when the section or key is missing
  // or the key's line holds no "=".
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Sets the key in the first section of that name, creating the section at
  // the end and the key at the end of its section as needed. Key and value
  // are stored without surrounding blanks. False when the key already held
  // exactly that value (nothing changed).
  bool Put(std::string_view section, std::string_view key, std::string_view value);

  // The file as it is written back: CR LF after every line, blanks around
  // names and "=" and blank lines dropped, everything else kept in order.
  std::string Bytes() const;

private:
  struct Entry {
    std::string name;
    std::optional<std::string> value;
  };
  struct Section {
    std::string name;
    bool hasHeader;
    std::vector<Entry> entries;
  };

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  // Index of the first section or entry of that name, or kNone.
  std::size_t FindSection(std::string_view name) const;
  static std::size_t FindEntry(const Section& section, std::string_view key);
  void AddLine(std::string_view line);

  bool utf8_ = false;
  // The first section holds the lines before any header and has no header.
  std::vector<Section> sections_{Section{"", false, {}}};
};

} // namespace falbrik
