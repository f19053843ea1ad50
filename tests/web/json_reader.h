// A small strict JSON reader for the tests of the bridge: what the page's JSON.parse would take,
// and a check of a value against the contract of a view.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kolmun::testing {

struct JsonValue {
  enum class Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text; // a string's UTF-8 bytes
  std::vector<JsonValue> items;
  // An object's members, name by name: a vector of pairs would need the value type complete.
  std::vector<std::string> names;
  std::vector<JsonValue> values;

  const JsonValue* member(std::string_view name) const;
};

// The value of the whole text, or nothing for a text that is not exactly one JSON value.
std::optional<JsonValue> parseJson(std::string_view text);

// What in the value does not match the view's contract (contract: {"View":{"field":"kind"}} as
// json_view.h writes it): an undeclared field, a missing one, a value of another kind. Empty when
// it matches.
std::vector<std::string> contractMismatches(const JsonValue& contract, std::string_view view,
                                            const JsonValue& value);

} // namespace kolmun::testing
