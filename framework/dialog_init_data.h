// The initialisation data of a dialog: the items of its combo boxes, read from a resource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// A custom resource of this type with the same numeric name as a dialog template holds the items
// that the dialog's combo boxes receive when it opens, before OnInitDialog. Layout, without any
// alignment padding, 16-bit numbers little-endian:
//   data   := record* 0x0000
//   record := control ID (16 bits, not 0), item count (16 bits), then that many strings, each
//             Windows-1252 bytes ended by a NUL byte
// Items reach their combo box in the order given (CB_ADDSTRING). Reading stops at the end marker
// or where the data runs out: a record cut short keeps the items read before the cut.
inline constexpr std::uint16_t RT_DIALOG_INIT_DATA_TYPE = 240;

// Calls addItem(controlId, text) for every item of the data, in order.
template <class AddItem>
void readDialogInitData(std::span<const unsigned char> data, AddItem&& addItem) {
  std::size_t position = 0;
  const auto readWord = [&](std::uint16_t& word) {
    if (data.size() - position < sizeof word) {
      return false;
    }
    std::memcpy(&word, data.data() + position, sizeof word);
    position += sizeof word;
    return true;
  };
  std::uint16_t controlId = 0;
  std::uint16_t count = 0;
  while (readWord(controlId) && controlId != 0 && readWord(count)) {
    for (std::uint16_t item = 0; item < count; ++item) {
      const auto* begin = data.data() + position;
      const auto* end =
          static_cast<const unsigned char*>(std::memchr(begin, 0, data.size() - position));
      if (end == nullptr) {
        return;
      }
      const auto length = static_cast<std::size_t>(end - begin);
      addItem(controlId, std::string_view(reinterpret_cast<const char*>(begin), length));
      position += length + 1;
    }
  }
}
