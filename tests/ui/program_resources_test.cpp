// What Kolmun.exe's resources show and the core says as well, read from the built program: the
// items of the lever-settings lists, the pillars' captions and the words of their buttons.
#include "cstring.h"
#include "dialog_init_data.h"
#include "lever_lists.h"
#include "pillar_buttons.h"
#include "resource.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

// Finds Kolmun.exe in the folder of the running test, maps it as data and compares texts in its
// dialog resources with the words of the core. Dialog templates go through TemplateReader, which
// turns them into lists of TemplateControl; the list items go through readDialogInitData. The
// tests then look controls up by id and compare their texts, and for the radio buttons the caption
// of the group box around them as well. The spans from ProgramFile point into the mapped file, so
// it must stay open while they are read; a TemplateControl owns its text.
std::filesystem::path programPath() {
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  return std::filesystem::path(own).parent_path() / L"Kolmun.exe";
}

// Kolmun.exe opened for its resources only.
class ProgramFile {
public:
  // Mapped as a data file, the program is not run and its imports are not loaded. A failed load
  // leaves the handle null, which is why each test asserts isOpen() before it asks for bytes.
  ProgramFile()
      : m_module(LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ProgramFile() {
    if (m_module != nullptr) {
      FreeLibrary(m_module);
    }
  }
  ProgramFile(const ProgramFile&) = delete;
  ProgramFile& operator=(const ProgramFile&) = delete;

  bool isOpen() const { return m_module != nullptr; }
  // Empty when there is no such resource.
  std::span<const unsigned char> bytes(LPCWSTR type, int id) const {
    const HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
    if (found == nullptr) {
      return {};
    }
    const auto* data =
        static_cast<const unsigned char*>(LockResource(LoadResource(m_module, found)));
    return {data, SizeofResource(m_module, found)};
  }

private:
  HMODULE m_module;
};

// One control of a DIALOGEX template: what these tests compare of it.
struct TemplateControl {
  DWORD style = 0;
  RECT rect{}; // dialog units
  int id = 0;
  std::wstring text;
};

// Reads a DIALOGEX template: header, menu, class, caption and font, then the controls, each on a
// four-byte boundary.
class TemplateReader {
public:
  explicit TemplateReader(std::span<const unsigned char> data) : m_data(data) {}

  // Fields the tests do not need are still read or skipped at their exact size, since what follows
  // is found by the position alone. The checks do not stop the reading: a template cut short gives
  // the controls read so far and a failed test.
  std::vector<TemplateControl> controls() {
    m_position = 0;
    EXPECT_EQ(word(), 1) << "not an extended template";
    EXPECT_EQ(word(), 0xFFFF) << "not an extended template";
    skip(8); // help ID, extended style
    const DWORD style = doubleWord();
    const int count = word();
    skip(8);         // x, y, width, height
    nameOrOrdinal(); // menu
    nameOrOrdinal(); // class
    text();          // caption
    // The font fields are in the template only when this style bit is set; skipping them without
    // it would eat into the first control.
    if ((style & DS_SETFONT) != 0) {
      skip(6); // points, weight, italic, character set
      text();
    }
    std::vector<TemplateControl> result;
    for (int index = 0; index < count && !m_failed; ++index) {
      // Rounds up to the next multiple of four, counted from the start of the template: 45 becomes
      // 48, 48 stays 48.
      m_position = (m_position + 3) & ~std::size_t{3};
      TemplateControl control;
      skip(8); // help ID, extended style
      control.style = doubleWord();
      const auto x = static_cast<short>(word());
      const auto y = static_cast<short>(word());
      const auto width = static_cast<short>(word());
      const auto height = static_cast<short>(word());
      control.rect = {x, y, x + width, y + height};
      // The template stores the id in 32 bits; the low half taken as signed turns 0xFFFFFFFF into
      // -1, the value of IDC_STATIC.
      control.id = static_cast<short>(doubleWord() & 0xFFFF);
      nameOrOrdinal(); // class
      control.text = nameOrOrdinal().value_or(L"");
      skip(word()); // creation data
      result.push_back(control);
    }
    EXPECT_FALSE(m_failed) << "the template ends early";
    return result;
  }

private:
  // Failure sticks: with 2 bytes left, a skip of 4 sets m_failed and parks the position at the
  // end, where further words read as 0.
  void skip(std::size_t bytes) {
    m_failed = m_failed || m_data.size() - m_position < bytes;
    m_position = m_failed ? m_data.size() : m_position + bytes;
  }
  int word() {
    std::uint16_t value = 0;
    if (m_data.size() - m_position >= sizeof value) {
      std::memcpy(&value, m_data.data() + m_position, sizeof value);
    }
    skip(sizeof value);
    return value;
  }
  DWORD doubleWord() {
    // The low word comes first in the data. It gets a statement of its own because C++ does not
    // fix which operand of | is evaluated first.
    const auto low = static_cast<DWORD>(word());
    return low | static_cast<DWORD>(word()) << 16;
  }
  std::wstring text() {
    std::wstring result;
    while (!m_failed) {
      const int character = word();
      if (character == 0) {
        break;
      }
      result += static_cast<wchar_t>(character);
    }
    return result;
  }
  // A text, or nothing for an ordinal or an empty field.
  std::optional<std::wstring> nameOrOrdinal() {
    // The first word decides: 0 is an empty field, 0xFFFF announces an ordinal in the next word,
    // which must be consumed too. Any other value is already the first character of a text, so the
    // position goes back two bytes before text() reads it.
    const int first = word();
    if (first == 0) {
      return std::nullopt;
    }
    if (first == 0xFFFF) {
      word();
      return std::nullopt;
    }
    m_position -= 2;
    return text();
  }

  std::span<const unsigned char> m_data;
  std::size_t m_position = 0;
  bool m_failed = false;
};

std::wstring wide(std::string_view cp1252) {
  return widenText(cp1252);
}

bool isGroupBox(const TemplateControl& control) {
  return (control.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

LONG area(const RECT& rect) {
  return (rect.right - rect.left) * (rect.bottom - rect.top);
}

// The caption of the smallest group box around the control: the one that names its pillar.
std::wstring groupCaption(const std::vector<TemplateControl>& controls,
                          const TemplateControl& inside) {
  const TemplateControl* group = nullptr;
  for (const TemplateControl& control : controls) {
    // Boxes can be nested, so the smallest wins: of two around the control with areas 4000 and
    // 30000, the one of 4000 gives the caption. On equal areas the earlier one in the template
    // stays.
    if (isGroupBox(control) && contains(control.rect, inside.rect) &&
        (group == nullptr || area(control.rect) < area(group->rect))) {
      group = &control;
    }
  }
  return group != nullptr ? group->text : L"<no group box>";
}

// The result points into the vector and is valid while that is unchanged; it is null when no
// control has the id. Of several with the same id, the first is given.
const TemplateControl* findControl(const std::vector<TemplateControl>& controls, int id) {
  for (const TemplateControl& control : controls) {
    if (control.id == id) {
      return &control;
    }
  }
  return nullptr;
}

const kolmun::PillarChoice& choiceOf(const PillarButtons& pair) {
  for (std::size_t bit = 0; bit < SELECTION_FIELDS.size(); ++bit) {
    if (SELECTION_FIELDS[bit] == pair.choice) {
      return kolmun::PILLAR_CHOICES[bit];
    }
  }
  // A function that returns a value cannot use ASSERT_*, so the failure is recorded and the first
  // choice is returned to let the test go on.
  ADD_FAILURE() << "button " << pair.firstId << " exchanges no choice of the core";
  return kolmun::PILLAR_CHOICES[0];
}

TEST(ProgramResourcesTest, LeverSettingsListsHoldTheItemsTheCoreGives) {
  const ProgramFile program;
  ASSERT_TRUE(program.isOpen()) << programPath();
  std::map<int, std::vector<std::string>> itemsById;
  readDialogInitData(
      program.bytes(MAKEINTRESOURCEW(RT_DIALOG_INIT_DATA), IDD_LEVER_SETTINGS),
      [&](std::uint16_t id, std::string_view item) { itemsById[id].emplace_back(item); });
  for (const LeverListControl& list : LEVER_LIST_CONTROLS) {
    SCOPED_TRACE("control " + std::to_string(list.id));
    std::vector<std::string> core;
    for (const kolmun::PillarListItem& item : kolmun::pillarListItems(list.lever, list.kind)) {
      core.emplace_back(item.text);
    }
    // The items must agree in order as well as in wording. A control without items gets an empty
    // list from operator[], which differs from a core list that has some. The erase below leaves
    // over what belongs to no lever's list.
    EXPECT_EQ(itemsById[list.id], core);
    itemsById.erase(list.id);
  }
  EXPECT_TRUE(itemsById.empty()) << "items for a control that is no list of a lever";
}

TEST(ProgramResourcesTest, PillarGroupsAndButtonsSayWhatTheCoreSays) {
  const ProgramFile program;
  ASSERT_TRUE(program.isOpen()) << programPath();
  for (const int dialog : {IDD_PILLAR_STATUS, IDD_LEARN_LEVERS}) {
    SCOPED_TRACE("dialog " + std::to_string(dialog));
    const std::vector<TemplateControl> controls =
        TemplateReader(program.bytes(RT_DIALOG, dialog)).controls();
    for (const PillarButtons& pair : PILLAR_BUTTONS) {
      SCOPED_TRACE("radio pair " + std::to_string(pair.firstId));
      const kolmun::PillarChoice& choice = choiceOf(pair);
      const auto& words = choice.attribute == kolmun::PillarAttribute::Colour
                              ? kolmun::COLOUR_WORDS
                              : kolmun::POSITION_WORDS;
      const TemplateControl* first = findControl(controls, pair.firstId);
      // The second button of a pair has the id after the first's, and words[0] and words[1] follow
      // the same order.
      const TemplateControl* second = findControl(controls, pair.firstId + 1);
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(first->text, wide(words[0]));
      EXPECT_EQ(second->text, wide(words[1]));
      const std::wstring pillar =
          wide(kolmun::PILLAR_NAMES[static_cast<std::size_t>(choice.pillar)]);
      EXPECT_EQ(groupCaption(controls, *first), pillar);
      EXPECT_EQ(groupCaption(controls, *second), pillar);
    }
  }
}

// Buttons whose word the core's sentences name: "... wählen Sie dort »Sieht anders aus«".
TEST(ProgramResourcesTest, ButtonsTheCoreNamesCarryItsWords) {
  const ProgramFile program;
  ASSERT_TRUE(program.isOpen()) << programPath();
  const struct {
    int dialog;
    int id;
    std::string_view word;
  } buttons[] = {
      {IDD_WALKTHROUGH, IDC_LOOKS_DIFFERENT, kolmun::LOOKS_DIFFERENT_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_CORRECT, kolmun::CORRECT_WORD},
      {IDD_PILLAR_STATUS, IDC_COMPUTE, kolmun::COMPUTE_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_BEGIN, kolmun::BEGIN_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_OBSERVE, kolmun::OBSERVE_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_UNDO, kolmun::UNDO_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_RESTART, kolmun::RESTART_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_TAKE, kolmun::TAKE_CODE_WORD},
      {IDD_LEARN_LEVERS, IDC_LEARN_INSIST, kolmun::INSIST_WORD},
  };
  for (const auto& button : buttons) {
    const std::vector<TemplateControl> controls =
        TemplateReader(program.bytes(RT_DIALOG, button.dialog)).controls();
    const TemplateControl* control = findControl(controls, button.id);
    ASSERT_NE(control, nullptr) << button.id;
    std::wstring text = control->text;
    // An ampersand in a caption marks the access key and is not part of the word: "Zur&ück" reads
    // "Zurück".
    std::erase(text, L'&');
    EXPECT_EQ(text, wide(button.word));
  }
}

} // namespace
