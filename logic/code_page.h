// The system's texts are single-byte Windows-1252; the command line and the web page speak UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kolmun {

// Every byte maps to one code point; the five bytes that Windows-1252 leaves unassigned keep their
// C1 control code points, so no byte is lost.
std::string windows1252ToUtf8(std::string_view text);

// The other way, for text typed in a UTF-8 front end: a character that Windows-1252 cannot hold,
// or a malformed sequence, becomes '?', never a look-alike letter, so that a check refuses it.
std::string utf8ToWindows1252(std::string_view text);

} // namespace kolmun
