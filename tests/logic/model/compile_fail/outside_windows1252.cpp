// Must not compile: 'ą' has no byte in Windows-1252 (see tests/CMakeLists.txt).
#include "code_page.h"

using kolmun::operator""_cp1252;

constexpr std::string_view POLISH_A = "ą"_cp1252;
