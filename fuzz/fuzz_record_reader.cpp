// The record reader over any bytes: the first byte picks the kind of each
// read, the rest is the file. Every read must end, and a value read back
// must write and read again as the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "storage/record_reader.h"
#include "storage/record_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace falbrik;
  if (size == 0) return 0;
  const unsigned kinds = data[0];
  RecordReader reader(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  for (unsigned n = 0; !reader.atEnd(); ++n) {
    switch ((kinds >> (2 * (n % 4))) & 3) {
    case 0: {
      std::string text;
      reader.ReadText(text);
      break;
    }
    case 1: {
      std::int16_t number = 0;
      reader.ReadInt16(number);
      break;
    }
    case 2: {
      std::int32_t number = 0;
      reader.ReadInt32(number);
      break;
    }
    default: {
      Value value;
      if (!reader.ReadValue(value)) __builtin_trap();
      RecordWriter writer;
      writer.WriteValue(value);
      RecordReader again(writer.bytes());
      Value back;
      // Texts lose their double quotes on writing and characters outside
      // the code page; everything else must come back as it was.
      const bool plainText = value.kind() == Value::Kind::Text && value.rawText().find('"') == std::string::npos &&
                             value.rawText().find('?') == std::string::npos;
      if (!again.ReadValue(back)) __builtin_trap();
      if ((value.kind() != Value::Kind::Text || plainText) && !(back == value)) __builtin_trap();
      break;
    }
    }
  }
  return 0;
}
