// Tests of the words and sentences that the fronts show: a state in words, counts, the learning
// panel's instruction.
#include "code_page.h"
#include "wording.h"

#include <gtest/gtest.h>

namespace kolmun {
namespace {

// Checks the German texts letter for letter, as each function gives them for fixed inputs. Results
// with umlauts pass through windows1252ToUtf8 before they are compared with the UTF-8 literals;
// the plain ASCII ones have the same bytes in both encodings and are compared directly. The tests
// share no state.
TEST(DescribeState, NamesEveryPillarWithItsColourAndPosition) {
  const struct {
    PillarState state;
    const char* words;
  } cases[] = {
      {0, "Mitte Braun, Nordwest Braun Unten, Nordost Braun Unten, Südost Braun Unten, "
          "Südwest Braun Unten"},
      {KEY_STATE, "Mitte Grün, Nordwest Grün Oben, Nordost Grün Oben, Südost Grün Oben, "
                  "Südwest Grün Oben"},
      // b gu go go bo: each pillar's colour and position read from its own bits.
      {378, "Mitte Braun, Nordwest Grün Unten, Nordost Grün Oben, Südost Grün Oben, "
            "Südwest Braun Oben"},
  };
  // 378 is 256 + 64 + 32 + 16 + 8 + 2: the 2 without the 4 makes Nordwest green and down, the 256
  // without the 128 makes Südwest brown and up.
  for (const auto& c : cases) {
    EXPECT_EQ(windows1252ToUtf8(describeState(c.state)), c.words) << c.state;
  }
}

TEST(FlowingText, LinesInAParagraphFlowParagraphsStay) {
  EXPECT_EQ(flowingText("Der Hebel-Wirkungs-Code muß\n18 Zeichen umfassen"),
            "Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen");
  EXPECT_EQ(flowingText("ungültig.\n\nAchten Sie\ndarauf"), "ungültig.\n\nAchten Sie darauf");
  // A run of three breaks shrinks to the two that part paragraphs.
  EXPECT_EQ(flowingText("eins\n\n\nzwei"), "eins\n\nzwei");
  EXPECT_EQ(flowingText(""), "");
}

TEST(GermanNumber, GroupsThousandsWithAFullStop) {
  EXPECT_EQ(germanNumber(0), "0");
  EXPECT_EQ(germanNumber(288), "288");
  // Three digits are the longest number without a stop.
  EXPECT_EQ(germanNumber(1728), "1.728");
  EXPECT_EQ(germanNumber(1234567), "1.234.567");
}

TEST(LearningInstruction, AMisfitComesFirstThenTheFoundTableThenTheNextLever) {
  EXPECT_EQ(windows1252ToUtf8(learningInstruction(2, 0, 0)),
            "Nach Zug 2 passt keine Hebel-Tabelle mehr. Wahrscheinlich wurde eine Säule falsch "
            "abgelesen: Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug mit »Zurück« "
            "zurück.");
  // The middle argument, the number of tables left, picks the sentence: 0 names the pull in the
  // first argument, 1 needs neither of the others, 288 names the lever in the third.
  EXPECT_EQ(learningInstruction(0, 1, 0), "Die Hebel sind ermittelt.");
  EXPECT_EQ(learningInstruction(0, 288, 4), "Ziehen Sie jetzt Hebel 4.");
  EXPECT_EQ(candidatesText(0), "Keine Hebel-Tabelle passt.");
  EXPECT_EQ(candidatesText(1), "Eine Hebel-Tabelle passt.");
  EXPECT_EQ(windows1252ToUtf8(candidatesText(1728)),
            "Noch 1.728 Hebel-Tabellen möglich. Stellen Sie nach dem Zug oben ein, was die Säulen "
            "zeigen, und wählen Sie »Beobachtet«.");
}

} // namespace
} // namespace kolmun
