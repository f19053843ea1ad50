// Kolmun's own texts, settings files and pillar buttons, as the end-to-end tests and tools see
// them.
#pragma once

#include "driver.h"
#include "resource.h"

#include <algorithm>
#include <array>
#include <string>

namespace kolmun::e2e {

inline const std::wstring MAIN_CAPTION = L"Kolmun";
inline const std::wstring INFO_CAPTION = L"Info über Kolmun";
inline const std::wstring CREDIT_LINE = fromCp1252(KOLMUN_CREDIT_LINE);
inline const std::wstring KEY_STATE_TEXT = L"Dies ist bereits der Schlüsselzustand...";
inline const std::wstring NO_ANSWER_TEXT = L"Keine Hebelfolge mit höchstens 15 Zügen möglich.";

inline const std::string FACTORY_CODE = "9h9e98cw1c0k7k8w1w";
// The factory table with lever 4 no longer recolouring pillar 5: nothing can turn it green.
inline const std::string CODE_WITHOUT_PILLAR_5_COLOUR = "9h9e989c1c0k7k8w1w";

// A settings file as the program writes it: one length byte, then the characters.
inline Bytes settingsFile(const std::string& code) {
  Bytes bytes(code.size() + 1);
  bytes[0] = static_cast<unsigned char>(code.size());
  std::copy(code.begin(), code.end(), bytes.begin() + 1);
  return bytes;
}

// The nine radio pairs: the first button's ID and the pillar-state bit that it sets.
struct RadioPair {
  int firstId;
  int bit;
};
inline constexpr std::array<RadioPair, 9> RADIO_PAIRS{{
    {IDC_CENTRE_GREEN, 0},
    {IDC_NORTHWEST_GREEN, 1},
    {IDC_NORTHWEST_UP, 2},
    {IDC_NORTHEAST_GREEN, 3},
    {IDC_NORTHEAST_UP, 4},
    {IDC_SOUTHEAST_GREEN, 5},
    {IDC_SOUTHEAST_UP, 6},
    {IDC_SOUTHWEST_GREEN, 7},
    {IDC_SOUTHWEST_UP, 8},
}};

// The pillar state the buttons show, or -1 if a pair has none or both of its buttons pressed.
inline int shownPillarState(HWND main) {
  int state = 0;
  for (const RadioPair& pair : RADIO_PAIRS) {
    const bool first = isChecked(main, pair.firstId);
    const bool second = isChecked(main, pair.firstId + 1);
    if (first == second) {
      return -1;
    }
    state |= first ? 1 << pair.bit : 0;
  }
  return state;
}

// Clicks, pair by pair, the button that the state's bit asks for; false if a click went unanswered.
inline bool enterPillarState(HWND main, int state) {
  bool answered = true;
  for (const RadioPair& pair : RADIO_PAIRS) {
    const bool first = (state >> pair.bit & 1) != 0;
    answered = click(main, first ? pair.firstId : pair.firstId + 1) && answered;
  }
  return answered;
}

} // namespace kolmun::e2e
