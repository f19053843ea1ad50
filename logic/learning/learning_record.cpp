// A learning as the short text that a front keeps across a restart, and back.
#include "lever_learning.h"

#include <algorithm>

namespace kolmun {

std::string LeverLearning::record() const {
  std::string text = std::to_string(readings_.front().entered);
  const auto append = [&text](const Pull& pull) {
    text += ' ' + std::to_string(pull.lever) + '>' + std::to_string(pull.after);
  };
  for (int p = 1; p < readingCount(); ++p) {
    if (at(p).lever == 0) {
      text += " @" + std::to_string(at(p).entered);
    } else {
      append({0, at(p).lever, at(p).entered});
    }
  }
  text += '|';
  std::for_each(undone_.rbegin(), undone_.rend(), append);
  for (int p = 0; p < readingCount(); ++p) {
    if (at(p).corrected) {
      text += " #" + std::to_string(p) + '=' + std::to_string(*at(p).corrected);
      text += at(p).guessed ? "?" : "";
    }
  }
  if (expected_) {
    text += " ~" + std::to_string(expected_->lever) + '>' + std::to_string(expected_->picture);
  }
  return text;
}

namespace {

// A whole number 0..999 at the front of the text, taken off it.
std::optional<int> takeNumber(std::string_view& text) {
  int value = 0;
  std::size_t digits = 0;
  for (; digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9';
       ++digits) {
    value = 10 * value + (text[digits] - '0');
  }
  if (digits == 0) {
    return std::nullopt;
  }
  text.remove_prefix(digits);
  return value;
}

bool takeText(std::string_view& text, std::string_view wanted) {
  if (!text.starts_with(wanted)) {
    return false;
  }
  text.remove_prefix(wanted.size());
  return true;
}

// "lever>state" at the front of the text, taken off it.
std::optional<Pull> takePull(std::string_view& text) {
  const auto lever = takeNumber(text);
  const bool arrow = takeText(text, ">");
  const auto after = takeNumber(text);
  if (!lever || !arrow || !after || !isLever(*lever) || !isState(*after)) {
    return std::nullopt;
  }
  return Pull{0, *lever, *after};
}

} // namespace

std::optional<LeverLearning> LeverLearning::fromRecord(std::string_view record) {
  const std::string_view whole = record;
  const auto start = takeNumber(record);
  if (!start || !isState(*start)) {
    return std::nullopt;
  }
  LeverLearning learning(*start);
  // The entered readings first, then the corrections, then the candidates from them all.
  while (takeText(record, " ")) {
    if (takeText(record, "@")) {
      const auto state = takeNumber(record);
      if (!state || !isState(*state)) {
        return std::nullopt;
      }
      learning.readings_.push_back({.entered = *state});
    } else if (const auto pull = takePull(record)) {
      learning.readings_.push_back({.entered = pull->after, .lever = pull->lever});
      ++learning.pulls_;
    } else {
      return std::nullopt;
    }
  }
  if (!takeText(record, "|")) {
    return std::nullopt;
  }
  std::vector<Pull> undone; // in the order they were made
  while (record.starts_with(" ") && record.size() > 1 && record[1] >= '0' && record[1] <= '9') {
    takeText(record, " ");
    const auto pull = takePull(record);
    if (!pull) {
      return std::nullopt;
    }
    undone.push_back(*pull);
  }
  while (takeText(record, " #")) {
    const auto index = takeNumber(record);
    const bool equals = takeText(record, "=");
    const auto state = takeNumber(record);
    if (!index || !equals || !state || !isState(*state) || *index >= learning.readingCount() ||
        *state == learning.entered(*index)) {
      return std::nullopt;
    }
    Reading& corrected = learning.at(*index);
    corrected.corrected = *state;
    corrected.guessed = takeText(record, "?");
  }
  if (takeText(record, " ~")) {
    const auto pull = takePull(record);
    if (!pull) {
      return std::nullopt;
    }
    learning.expected_ = Expected{pull->lever, pull->after};
  }
  if (!record.empty()) {
    return std::nullopt;
  }
  // No chain starts where the pillars already stood. A pull may leave them as they were: the
  // player insisted on such a reading, and the record keeps what he said.
  for (int p = 1; p < learning.readingCount(); ++p) {
    if (learning.at(p).lever == 0 && learning.reading(p) == learning.reading(p - 1)) {
      return std::nullopt;
    }
  }
  PillarState before = learning.current();
  for (const Pull& pull : undone) {
    learning.undone_.insert(learning.undone_.begin(), {before, pull.lever, pull.after});
    before = pull.after;
  }
  learning.narrowFrom(1);
  // Only the text that the learning writes back stands for it: no leading zeros, no correction
  // that repeats the reading entered, no chain that starts where the pillars already stood.
  if (learning.record() != whole) {
    return std::nullopt;
  }
  return learning;
}

} // namespace kolmun
