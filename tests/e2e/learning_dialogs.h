// Shared ground of the tests of "Hebel ermitteln" and "Schritt für Schritt": the game's levers as
// the tests model them, the dialogs' captions, and reading what the dialogs show.
#pragma once

#include "kolmun_program.h"
#include "list_view.h"

#include <array>
#include <string>
#include <vector>

namespace kolmun::e2e {

inline const std::wstring LEARN_CAPTION = L"Hebel ermitteln";
inline const std::wstring WALKTHROUGH_CAPTION = L"Schritt für Schritt";
inline constexpr int KEY_STATE = 511;

// The levers of the game as a lever-effect code describes them, pulled the way the game pulls
// them (README, "The lever settings and the lever-effect code"): each lever is two base-36 digits
// whose value sums, per pillar, 4^(k-1) for moving outer pillar k and half that (1 for the centre)
// for recolouring it. A pull moves its pillars; lever 1 recolours its pillar every time, the
// others recolour an outer pillar only if it stood up before the pull, the centre only if
// Nordwest was green. A state has bit 0 for the centre's colour and, for outer pillar k, bit 2k-3
// for its colour and bit 2k-2 for its position.
class LeverGame {
public:
  explicit LeverGame(const std::string& code) {
    for (int lever = 1; lever <= 9; ++lever) {
      const auto index = static_cast<std::size_t>(2 * (lever - 1));
      m_values[static_cast<std::size_t>(lever)] = 36 * digit(code[index]) + digit(code[index + 1]);
    }
  }

  int pull(int state, int lever) const {
    const int value = m_values[static_cast<std::size_t>(lever)];
    int after = state;
    for (int pillar = 1; pillar <= 5; ++pillar) {
      if (pillar > 1 && (value & (1 << positionBit(pillar))) != 0) {
        after ^= 1 << positionBit(pillar);
      }
      if ((value & (1 << colourBit(pillar))) != 0 && (lever == 1 || recolourable(state, pillar))) {
        after ^= 1 << colourBit(pillar);
      }
    }
    return after;
  }

  // The state after the pulls of a result text ("5 3 1 "), from the start.
  int play(int start, const std::wstring& levers) const {
    int state = start;
    for (wchar_t lever : levers) {
      if (lever >= L'1' && lever <= L'9') {
        state = pull(state, lever - L'0');
      }
    }
    return state;
  }

  static int colourBit(int pillar) { return pillar == 1 ? 0 : 2 * pillar - 3; }
  static int positionBit(int pillar) { return 2 * pillar - 2; }

private:
  static int digit(char character) {
    return character <= '9' ? character - '0' : character - 'a' + 10;
  }
  static bool recolourable(int state, int pillar) {
    const int gate = pillar == 1 ? colourBit(2) : positionBit(pillar);
    return (state & (1 << gate)) != 0;
  }

  std::array<int, 10> m_values{};
};

// The pillars in words, as the test reads its model's state.
inline std::wstring stateInWords(int state) {
  const wchar_t* const names[] = {L"", L"Mitte", L"Nordwest", L"Nordost", L"Südost", L"Südwest"};
  std::wstring words;
  for (int pillar = 1; pillar <= 5; ++pillar) {
    words += pillar == 1 ? L"" : L", ";
    words += names[pillar];
    words += (state >> LeverGame::colourBit(pillar) & 1) != 0 ? L" Grün" : L" Braun";
    if (pillar > 1) {
      words += (state >> LeverGame::positionBit(pillar) & 1) != 0 ? L" Oben" : L" Unten";
    }
  }
  return words;
}

// The lever that an instruction "Ziehen Sie jetzt Hebel 6." asks for; 0 when it asks for none.
inline int askedLever(const std::wstring& instruction) {
  const std::wstring ask = L"Ziehen Sie jetzt Hebel ";
  const std::size_t at = instruction.find(ask);
  return at == std::wstring::npos ? 0 : instruction[at + ask.size()] - L'0';
}

// The list's rows, each as its cells joined by " | ".
inline std::vector<std::wstring> listRows(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::wstring> rows;
  for (int row = 0; row < listRowCount(list); ++row) {
    std::wstring joined;
    for (const std::wstring& cell : listRow(list, row)) {
      joined += (joined.empty() ? L"" : L" | ") + cell;
    }
    rows.push_back(joined);
  }
  return rows;
}

inline bool isShown(HWND dialog, int id) {
  return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

// A start from which the first pull asked for can show twelve pictures, as many as any can.
inline constexpr int TWELVE_PICTURES_START = 437;

// The names of the pictures "Hebel ermitteln" shows of what the pull awaited can give, in their
// order: what the pull changes, and the pillars after it in words.
inline std::vector<std::wstring> outcomeNames(HWND learning) {
  std::vector<std::wstring> names;
  for (int id = IDC_LEARN_OUTCOME_FIRST; id <= IDC_LEARN_OUTCOME_LAST && isShown(learning, id);
       ++id) {
    names.push_back(windowText(GetDlgItem(learning, id)));
  }
  return names;
}

// The picture that shows the state, by its name; 0 when none does.
inline int outcomeButton(HWND learning, int state) {
  const std::wstring after = L"; danach: " + stateInWords(state);
  for (int id = IDC_LEARN_OUTCOME_FIRST; id <= IDC_LEARN_OUTCOME_LAST && isShown(learning, id);
       ++id) {
    if (windowText(GetDlgItem(learning, id)).ends_with(after)) {
      return id;
    }
  }
  return 0;
}

} // namespace kolmun::e2e
