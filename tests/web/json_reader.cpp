// A small strict JSON reader for the tests of the bridge, and the contract check.
#include "json_reader.h"

#include <cstdlib>

namespace kolmun::testing {

namespace {

// Reads a JSON text into a JsonValue by recursive descent and checks such a value against a
// contract that is itself a JsonValue. Reader moves one cursor through the text; read() picks the
// form by what comes next, arrays and objects call it again for their parts, and a refusal travels
// up as nullopt. check and checkView call each other down the value, a field's kind naming a
// scalar, a list or another view, and collect mismatches with their path instead of stopping at
// the first.
class Reader {
public:
  explicit Reader(std::string_view text) : m_text(text) {}

  std::optional<JsonValue> whole() {
    // Blanks after the value are passed over, then the text must be at its end: "1 2" and "truex"
    // are refused here, since read() stops after the first value.
    std::optional<JsonValue> value = read();
    skipBlanks();
    return value && m_at == m_text.size() ? value : std::nullopt;
  }

private:
  void skipBlanks() {
    while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\n' ||
                                    m_text[m_at] == '\r' || m_text[m_at] == '\t')) {
      ++m_at;
    }
  }

  // Moves on only when the word matches, so calls can be tried one after another. Near the end
  // substr gives a shorter piece, which then compares unequal.
  bool take(std::string_view word) {
    if (m_text.substr(m_at, word.size()) != word) {
      return false;
    }
    m_at += word.size();
    return true;
  }

  std::optional<JsonValue> read() {
    skipBlanks();
    JsonValue value;
    if (take("null")) {
      return value;
    }
    if (take("true") || take("false")) {
      value.kind = JsonValue::Kind::Boolean;
      // The cursor stands just behind the word: the letter before the final e is u in true and s
      // in false.
      value.boolean = m_text[m_at - 1] == 'e' && m_text[m_at - 2] == 'u';
      return value;
    }
    if (m_at < m_text.size() && m_text[m_at] == '"') {
      value.kind = JsonValue::Kind::String;
      return readString(value.text) ? std::optional(value) : std::nullopt;
    }
    if (take("[")) {
      return readArray(value);
    }
    if (take("{")) {
      return readObject(value);
    }
    return readNumber(value);
  }

  bool readString(std::string& text) {
    ++m_at; // the opening quote
    while (m_at < m_text.size()) {
      const char c = m_text[m_at++];
      if (c == '"') {
        return true;
      }
      // JSON strings may not hold raw control characters. Without the cast, bytes of 0x80 and
      // above would be negative where char is signed, and UTF-8 text would be refused.
      if (static_cast<unsigned char>(c) < 0x20) {
        return false;
      }
      if (c != '\\') {
        text += c;
        continue;
      }
      if (m_at >= m_text.size()) {
        return false;
      }
      const char escaped = m_text[m_at++];
      if (escaped == 'u') {
        if (m_at + 4 > m_text.size()) {
          return false;
        }
        const long code = std::strtol(std::string(m_text.substr(m_at, 4)).c_str(), nullptr, 16);
        m_at += 4;
        if (code >= 0x80) {
          return false; // the bridge escapes control characters only
        }
        text += static_cast<char>(code);
      } else if (escaped == 'n') {
        text += '\n';
      } else if (escaped == '"' || escaped == '\\' || escaped == '/') {
        text += escaped;
      } else {
        return false;
      }
    }
    return false;
  }

  std::optional<JsonValue> readArray(JsonValue& value) {
    value.kind = JsonValue::Kind::Array;
    skipBlanks();
    if (take("]")) {
      return value;
    }
    do {
      std::optional<JsonValue> item = read();
      // After a comma a value must follow: in "[1,]" read() meets the bracket and gives nothing.
      if (!item) {
        return std::nullopt;
      }
      value.items.push_back(std::move(*item));
      skipBlanks();
    } while (take(","));
    return take("]") ? std::optional(value) : std::nullopt;
  }

  std::optional<JsonValue> readObject(JsonValue& value) {
    value.kind = JsonValue::Kind::Object;
    skipBlanks();
    if (take("}")) {
      return value;
    }
    do {
      skipBlanks();
      std::string name;
      if (m_at >= m_text.size() || m_text[m_at] != '"' || !readString(name)) {
        return std::nullopt;
      }
      skipBlanks();
      if (!take(":")) {
        return std::nullopt;
      }
      std::optional<JsonValue> member = read();
      // A name given twice is refused. The test has to come before the name is moved into names,
      // which stays in step with values.
      if (!member || value.member(name) != nullptr) {
        return std::nullopt;
      }
      value.names.push_back(std::move(name));
      value.values.push_back(std::move(*member));
      skipBlanks();
    } while (take(","));
    return take("}") ? std::optional(value) : std::nullopt;
  }

  // Takes whole numbers: of "1.5" it reads the 1, and the point left over makes the text fail
  // further up.
  std::optional<JsonValue> readNumber(JsonValue& value) {
    const std::size_t start = m_at;
    take("-");
    while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
      ++m_at;
    }
    if (m_at == start || (m_at == start + 1 && m_text[start] == '-')) {
      return std::nullopt;
    }
    value.kind = JsonValue::Kind::Number;
    value.number = std::strtod(std::string(m_text.substr(start, m_at - start)).c_str(), nullptr);
    return value;
  }

  std::string_view m_text;
  std::size_t m_at = 0;
};

void check(const JsonValue& contract, std::string_view kind, const JsonValue& value,
           const std::string& where, std::vector<std::string>& found);

void checkView(const JsonValue& contract, std::string_view view, const JsonValue& value,
               const std::string& where, std::vector<std::string>& found) {
  const JsonValue* fields = contract.member(view);
  if (fields == nullptr) {
    found.push_back(where + ": no view " + std::string(view) + " in the contract");
    return;
  }
  if (value.kind != JsonValue::Kind::Object) {
    found.push_back(where + ": not an object");
    return;
  }
  for (const std::string& name : value.names) {
    if (fields->member(name) == nullptr) {
      found.push_back(where + "." + name + ": not a field of " + std::string(view));
    }
  }
  for (std::size_t field = 0; field < fields->names.size(); ++field) {
    const std::string& name = fields->names[field];
    const JsonValue& kind = fields->values[field];
    // A field whose kind ends in ? may be absent. When it is there, "string?" is checked as
    // "string", so a null in its place is still a mismatch.
    const bool optional = kind.text.ends_with('?');
    const JsonValue* member = value.member(name);
    if (member == nullptr) {
      if (!optional) {
        found.push_back(where + "." + name + ": missing");
      }
      continue;
    }
    const std::string_view wanted =
        optional ? std::string_view(kind.text).substr(0, kind.text.size() - 1) : kind.text;
    check(contract, wanted, *member, where + "." + name, found);
  }
}

void check(const JsonValue& contract, std::string_view kind, const JsonValue& value,
           const std::string& where, std::vector<std::string>& found) {
  using Kind = JsonValue::Kind;
  const auto expect = [&](bool holds) {
    if (!holds) {
      found.push_back(where + ": not a " + std::string(kind));
    }
  };
  if (kind.starts_with('[')) {
    expect(value.kind == Kind::Array);
    // "[step]" without its brackets is "step", the kind of each item. A value that is no array has
    // no items, so it is reported once.
    for (std::size_t i = 0; i < value.items.size(); ++i) {
      check(contract, kind.substr(1, kind.size() - 2), value.items[i],
            where + "[" + std::to_string(i) + "]", found);
    }
  } else if (kind == "number") {
    expect(value.kind == Kind::Number);
  } else if (kind == "boolean") {
    expect(value.kind == Kind::Boolean);
  } else if (kind == "string" || kind == "step" || kind == "reason") {
    expect(value.kind == Kind::String);
  } else {
    // Any other kind is taken as the name of a view; one the contract does not have is reported
    // there.
    checkView(contract, kind, value, where, found);
  }
}

} // namespace

// Gives null for a value that is no object, as its names are empty. The pointer is valid while the
// object is unchanged.
const JsonValue* JsonValue::member(std::string_view name) const {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      return &values[i];
    }
  }
  return nullptr;
}

std::optional<JsonValue> parseJson(std::string_view text) {
  return Reader(text).whole();
}

std::vector<std::string> contractMismatches(const JsonValue& contract, std::string_view view,
                                            const JsonValue& value) {
  std::vector<std::string> found;
  checkView(contract, view, value, std::string(view), found);
  return found;
}

} // namespace kolmun::testing
