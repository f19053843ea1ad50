// Texts that the compiler joins from constants of their own, so that a word which several
// sentences quote (a button's caption) is written once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace kolmun {

namespace joined_text_detail {

template <const std::string_view&... parts> struct Joined {
  static constexpr std::size_t SIZE = (parts.size() + ... + 0);
  static constexpr std::array<char, SIZE + 1> CHARS = [] {
    std::array<char, SIZE + 1> out{}; // ends with NUL, as every literal does
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(at)),
      at += parts.size()),
     ...);
    return out;
  }();
};

} // namespace joined_text_detail

// The parts one after the other, each a constant string_view.
template <const std::string_view&... parts>
inline constexpr std::string_view joined{joined_text_detail::Joined<parts...>::CHARS.data(),
                                         joined_text_detail::Joined<parts...>::SIZE};

} // namespace kolmun
