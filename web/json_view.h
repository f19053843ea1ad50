// The session's views as JSON, written from their one declaration of fields (views.h), and the
// contract that the same declaration gives: each view's fields and their kinds, which the page's
// readers are checked against. Texts go in as Windows-1252 and come out as UTF-8, flowing: a page
// has any width, so the line breaks inside a paragraph that message boxes keep become blanks.
#pragma once

#include "code_page.h"
#include "views.h"
#include "wording.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kolmun::web {

template <typename T> inline constexpr bool IS_VIEW = requires {
  ViewFields<T>::fields;
};
template <typename T> inline constexpr bool IS_OPTIONAL = false;
template <typename T> inline constexpr bool IS_OPTIONAL<std::optional<T>> = true;
template <typename T> inline constexpr bool IS_VECTOR = false;
template <typename T> inline constexpr bool IS_VECTOR<std::vector<T>> = true;
template <typename T, std::size_t N> inline constexpr bool IS_VECTOR<std::array<T, N>> = true;

class JsonWriter {
public:
  template <typename View> static std::string of(const View& view) {
    JsonWriter writer;
    writer.write(view);
    return std::move(writer.text_);
  }

private:
  void write(int value) { text_ += std::to_string(value); }
  void write(bool value) { text_ += value ? "true" : "false"; }
  void write(LearningStep step) { writeText(LEARNING_STEP_NAMES[static_cast<std::size_t>(step)]); }
  void write(AnswerHidden hidden) {
    writeText(ANSWER_HIDDEN_NAMES[static_cast<std::size_t>(hidden)]);
  }
  void write(const std::string& windows1252) {
    writeText(windows1252ToUtf8(flowingText(windows1252)));
  }
  template <typename Items>
  requires IS_VECTOR<Items>
  void write(const Items& items) {
    using T = typename Items::value_type;
    text_ += '[';
    for (const T& item : items) {
      text_ += text_.back() == '[' ? "" : ",";
      write(item);
    }
    text_ += ']';
  }
  // An optional field that holds nothing is left out.
  template <typename View>
  requires IS_VIEW<View>
  void write(const View& view) {
    text_ += '{';
    forEachField(view, [&](std::string_view name, const auto& value) {
      if constexpr (IS_OPTIONAL<std::decay_t<decltype(value)>>) {
        if (value) {
          writeKey(name);
          write(*value);
        }
      } else {
        writeKey(name);
        write(value);
      }
    });
    text_ += '}';
  }

  void writeKey(std::string_view name) {
    text_ += text_.back() == '{' ? "\"" : ",\"";
    text_ += name;
    text_ += "\":";
  }

  void writeText(std::string_view utf8) {
    text_ += '"';
    for (const char c : utf8) {
      if (c == '"' || c == '\\') {
        text_ += '\\';
        text_ += c;
      } else if (c == '\n') {
        text_ += "\\n";
      } else if (static_cast<unsigned char>(c) < 0x20) {
        constexpr char HEX[] = "0123456789abcdef";
        text_ += "\\u00";
        text_ += HEX[(c >> 4) & 0xF];
        text_ += HEX[c & 0xF];
      } else {
        text_ += c;
      }
    }
    text_ += '"';
  }

  std::string text_;
};

// The kind of a field as the contract names it: "number", "boolean", "string", "step" (a
// LearningStep's name), "reason" (an AnswerHidden's name), a view's name, or one of these in
// brackets for an array; a trailing "?" marks a field that may be left out.
template <typename T> std::string kindOf() {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int32_t>) {
    return "number";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, LearningStep>) {
    return "step";
  } else if constexpr (std::is_same_v<T, AnswerHidden>) {
    return "reason";
  } else if constexpr (IS_OPTIONAL<T>) {
    return kindOf<typename T::value_type>() + "?";
  } else if constexpr (IS_VECTOR<T>) {
    return "[" + kindOf<typename T::value_type>() + "]";
  } else {
    static_assert(IS_VIEW<T>, "every field is of a kind the contract names");
    return std::string(ViewFields<T>::name);
  }
}

// The contract of the views: {"AnswerView":{"text":"string",...},...}.
template <typename... Views> std::string contractOf() {
  std::string text = "{";
  const auto addView = [&]<typename View>(const View*) {
    text += text.back() == '{' ? "\"" : ",\"";
    text += ViewFields<View>::name;
    text += "\":{";
    std::apply(
        [&](const auto&... fields) {
          ((text += (text.back() == '{' ? "\"" : ",\"") + std::string(fields.name) + "\":\"" +
                    kindOf<std::decay_t<decltype(View{}.*fields.member)>>() + "\""),
           ...);
        },
        ViewFields<View>::fields);
    text += '}';
  };
  (addView(static_cast<const Views*>(nullptr)), ...);
  return text + "}";
}

// Every view that crosses to the page.
inline std::string pageContract() {
  return contractOf<PillarLook, StateView, PullView, AnswerView, CodeCheckView, LinkView,
                    SettingsView, SettingsConfirmation, OutcomeView, LearningView, PillarView,
                    ListDefinitionView, LastingView, ScreenView>();
}

} // namespace kolmun::web
