// CString: the windows' text type, Windows-1252 bytes, converted at the Win32 boundary.
#pragma once

#include "win32.h"

#include <compare>
#include <string>
#include <string_view>

// Texts of the program are single-byte Windows-1252, whatever the system's ANSI code page. They
// cross into Win32 only through these two conversions, always with code page 1252, so that
// umlauts come out exactly on every system. A character that Windows-1252 lacks narrows to '?'.
std::wstring widenText(std::string_view text);
std::string narrowText(std::wstring_view text);

class CString {
public:
  CString() = default;
  CString(const char* text) : m_text(text != nullptr ? text : "") {}
  CString(std::string_view text) : m_text(text) {}
  CString(std::string text) : m_text(std::move(text)) {}

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }

  // The text of a string resource of the program file; false (and empty) when there is none.
  bool LoadString(UINT id);

  const char* GetString() const { return m_text.c_str(); }
  operator std::string_view() const { return m_text; }
  // The bytes themselves, for code that works on std::string (the logic, the settings file).
  std::string& str() { return m_text; }
  const std::string& str() const { return m_text; }

  friend bool operator==(const CString&, const CString&) = default;
  friend auto operator<=>(const CString&, const CString&) = default;

private:
  std::string m_text;
};
