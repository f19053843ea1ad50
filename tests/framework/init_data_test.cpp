// Reading a dialog's initialisation data: well-formed records and every kind of cut-off tail.
#include "code_page.h"
#include "dialog_init_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using kolmun::operator""_cp1252;

namespace {

using Items = std::vector<std::pair<int, std::string>>;

// Collects the items in the order the callback gets them, one pair per string, so an ID with
// several strings appears several times. The reader is given the exact byte count, which is what
// the cut-off cases depend on.
Items readAll(const std::string& bytes) {
  Items items;
  readDialogInitData(
      std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
      [&](std::uint16_t id, std::string_view text) { items.emplace_back(id, std::string(text)); });
  return items;
}

// Little-endian 16-bit numbers as bytes.
std::string word(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Adds the terminating NUL that each item carries in the data.
std::string str(std::string_view text) {
  return std::string(text) + '\0';
}

struct Case {
  const char* name;
  std::string bytes;
  Items expected;
};

TEST(DialogInitData, ReadsRecordsAndStopsWhereTheDataRunsOut) {
  const std::string green(std::string_view("Grün"_cp1252));
  // A record is a control ID, a count and that many strings; 1058 has the count 2 and so gives two
  // items.
  const std::string twoRecords =
      word(1035) + word(1) + str("2,3,4,5") + word(1058) + word(2) + str("2") + str(green);
  // An ID of 0 ends the data, while a count of 0, as for control 8, is just a record without
  // items. Where the bytes run out, items already complete are kept: "a" is delivered, the
  // unterminated "bc" is not, and a count of 3 with two strings gives two.
  const std::vector<Case> cases = {
      {"two records and the end marker",
       twoRecords + word(0),
       {{1035, "2,3,4,5"}, {1058, "2"}, {1058, green}}},
      {"no end marker", twoRecords, {{1035, "2,3,4,5"}, {1058, "2"}, {1058, green}}},
      {"records after the end marker are ignored",
       word(7) + word(1) + str("a") + word(0) + word(8) + word(1) + str("b"),
       {{7, "a"}}},
      {"an empty item and a record without items",
       word(7) + word(1) + str("") + word(8) + word(0) + word(9) + word(1) + str("c") + word(0),
       {{7, ""}, {9, "c"}}},
      {"empty data", "", {}},
      {"half a control ID", std::string(1, '\x07'), {}},
      {"control ID without count", word(7), {}},
      {"last string without its NUL", word(7) + word(2) + str("a") + "bc", {{7, "a"}}},
      {"count larger than the strings",
       word(7) + word(3) + str("a") + str("b"),
       {{7, "a"}, {7, "b"}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readAll(c.bytes), c.expected) << c.name;
  }
}

} // namespace
