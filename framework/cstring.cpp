// CString and the Windows-1252 conversions at the Win32 boundary.
#include "cstring.h"

namespace {

constexpr UINT TEXT_CODE_PAGE = 1252;

// A character that Windows-1252 lacks becomes '?', never the system's best fit: 'ą' would turn
// into 'a' and a full-width '９' into '9', and a typed code full of them would be accepted.
constexpr DWORD NO_LOOK_ALIKES = WC_NO_BEST_FIT_CHARS;
constexpr char UNMAPPABLE[] = "?";

} // namespace

std::wstring widenText(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(TEXT_CODE_PAGE, 0, text.data(), length, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(TEXT_CODE_PAGE, 0, text.data(), length, wide.data(), wideLength);
  return wide;
}

std::string narrowText(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  const int narrowLength = WideCharToMultiByte(TEXT_CODE_PAGE, NO_LOOK_ALIKES, text.data(), length,
                                               nullptr, 0, UNMAPPABLE, nullptr);
  std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
  WideCharToMultiByte(TEXT_CODE_PAGE, NO_LOOK_ALIKES, text.data(), length, narrow.data(),
                      narrowLength, UNMAPPABLE, nullptr);
  return narrow;
}

bool CString::LoadString(UINT id) {
  // With a buffer length of 0, LoadStringW hands out a pointer into the resource itself.
  const wchar_t* resource = nullptr;
  const int length =
      LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&resource), 0);
  if (length <= 0 || resource == nullptr) {
    m_text.clear();
    return false;
  }
  m_text = narrowText(std::wstring_view(resource, static_cast<std::size_t>(length)));
  return true;
}
