// Must not compile: a UTF-16 surrogate (U+D800) encoded on its own is no UTF-8.
#include "code_page.h"

using kolmun::operator""_cp1252;

constexpr std::string_view LONE_SURROGATE = "\xed\xa0\x80"_cp1252;
