/*
 * Turns an initialisation file into an ordered list of sections and entries, and that list back
 * into bytes. Parse converts the input to UTF-8 and hands it line by line to AddLine, which adds
 * to the section opened last. Get and Put search from the front, so they reach the first of
 * several duplicates, while Bytes writes all of them. Parse also sets utf8_, which decides the
 * encoding that Bytes uses.
 */
#include "storage/ini_document.h"

#include "text/text.h"
#include "text/text_encoding.h"

namespace falbrik {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view WithoutQuotes(std::string_view value) {
  // The length test keeps a single quote character from counting as both ends. Only Get strips
  // quotes; the stored value keeps them, so Bytes writes them back.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

} // namespace

IniDocument IniDocument::Parse(std::string_view fileBytes) {
  IniDocument document;
  std::string text;
  if (fileBytes.starts_with(kByteOrderMark)) {
    document.utf8_ = true;
    text = fileBytes.substr(kByteOrderMark.size());
  } else {
    text = Cp1252ToUtf8(fileBytes);
  }
  // A line ends at CR LF, a lone LF or a lone CR.
  std::string_view rest(text);
  while (!rest.empty()) {
    // find_first_of gives npos on a last line without an ending; min turns that into the end of
    // the text.
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    document.AddLine(rest.substr(0, end));
    std::size_t next = end;
    // CR LF must be skipped as one ending: in "a\r\nb" the line ends at 1 and the next starts at
    // 3.
    if (next < rest.size()) next += rest.substr(next).starts_with("\r\n") ? 2 : 1;
    rest.remove_prefix(next);
  }
  return document;
}

void IniDocument::AddLine(std::string_view line) {
  line = Trim(line, kBlanks);
  if (line.empty()) return;
  if (line.front() == '[') {
    const std::size_t close = line.find(']');
    // A "[" without a closing "]" is no header and falls through to be kept as an entry.
    if (close != std::string_view::npos) {
      sections_.push_back(Section{std::string(Trim(line.substr(1, close - 1), kBlanks)), true, {}});
      return;
    }
  }
  // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    // back() is valid even before any header, because sections_ starts with one section and none
    // is ever removed.
    sections_.back().entries.push_back(Entry{std::string(line), std::nullopt});
  } else {
    sections_.back().entries.push_back(
        Entry{std::string(Trim(line.substr(0, equals), kBlanks)), std::string(Trim(line.substr(equals + 1), kBlanks))});
  }
}

std::size_t IniDocument::FindSection(std::string_view name) const {
  name = Trim(name, kBlanks);
  for (std::size_t k = 0; k < sections_.size(); ++k)
    if (SameText(sections_[k].name, name)) return k;
  return kNone;
}

std::size_t IniDocument::FindEntry(const Section& section, std::string_view key) {
  key = Trim(key, kBlanks);
  for (std::size_t k = 0; k < section.entries.size(); ++k)
    if (SameText(section.entries[k].name, key)) return k;
  return kNone;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const std::size_t found = FindSection(section);
  if (found == kNone) return std::nullopt;
  const std::size_t entry = FindEntry(sections_[found], key);
  if (entry == kNone) return std::nullopt;
  const auto& value = sections_[found].entries[entry].value;
  // A line "key" has no value and gives nothing, while "key=" gives an empty string.
  if (!value) return std::nullopt;
  return std::string(WithoutQuotes(*value));
}

bool IniDocument::Put(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t found = FindSection(section);
  if (found == kNone) {
    // A new section keeps the name as given after its leading blanks.
    sections_.push_back(Section{std::string(TrimLeft(section, kBlanks)), true, {}});
    found = sections_.size() - 1;
  }
  // Taken only after the possible push_back, which may move the sections and would leave an
  // earlier reference dangling.
  Section& target = sections_[found];
  const std::string newValue(Trim(value, kBlanks));
  const std::size_t entry = FindEntry(target, key);
  if (entry == kNone) {
    target.entries.push_back(Entry{std::string(Trim(key, kBlanks)), newValue});
    return true;
  }
  // Quotes count in this comparison, and a key without "=" differs even from an empty value, so it
  // gains its "=". An existing key keeps its spelling.
  if (target.entries[entry].value == newValue) return false;
  target.entries[entry].value = newValue;
  return true;
}

std::string IniDocument::Bytes() const {
  std::string text;
  for (const Section& section : sections_) {
    if (section.hasHeader) text += "[" + section.name + "]\r\n";
    for (const Entry& entry : section.entries) {
      text += entry.name;
      if (entry.value) text += "=" + *entry.value;
      text += "\r\n";
    }
  }
  if (utf8_) return std::string(kByteOrderMark) + text;
  std::string bytes = Utf8ToCp1252(text);
  // A code-page file whose first name starts with the byte-order mark's bytes
  // would read back as UTF-8; a leading blank, which reading drops, keeps it
  // a code-page file.
  if (bytes.starts_with(kByteOrderMark)) bytes.insert(bytes.begin(), ' ');
  return bytes;
}

} // namespace falbrik
