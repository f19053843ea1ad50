// Must not compile: '9' in an overlong form is no UTF-8, and no disguised character may pass.
#include "code_page.h"

using kolmun::operator""_cp1252;

constexpr std::string_view OVERLONG_NINE = "\xe0\x80\xb9"_cp1252;
