// Tests of the words and sentences that the fronts show: a state in words, counts, the learning
// panel's instruction.
#include "code_page.h"
#include "lever_code.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <vector>

namespace kolmun {
namespace {

// A state packs nine bits: bit 0 is the centre's colour, then each outer pillar has a colour bit
// followed by a position bit, in the order Nordwest, Nordost, Südost, Südwest. A set bit reads as
// Grün or Oben, a clear one as Braun or Unten. 378 is 256+64+32+16+8+2, so bit 7 is clear and bit
// 8 set, which gives Südwest Braun Oben.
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
  for (const auto& c : cases) {
    // The sentence comes back in Windows-1252 while the expected literals are UTF-8, so it is
    // converted first; without that, every umlaut would fail the comparison. The state is streamed
    // to tell which case failed.
    EXPECT_EQ(windows1252ToUtf8(describeState(c.state)), c.words) << c.state;
  }
}

TEST(FlowingText, LinesInAParagraphFlowParagraphsStay) {
  // Only line feeds are changed, so the text can go in and come out in the literal's own encoding,
  // with no conversion.
  EXPECT_EQ(flowingText("Der Hebel-Wirkungs-Code muß\n18 Zeichen umfassen"),
            "Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen");
  EXPECT_EQ(flowingText("ungültig.\n\nAchten Sie\ndarauf"), "ungültig.\n\nAchten Sie darauf");
  // A longer run of line feeds shrinks to the two that part paragraphs, so surplus blank lines are
  // dropped.
  EXPECT_EQ(flowingText("eins\n\n\nzwei"), "eins\n\nzwei");
  EXPECT_EQ(flowingText(""), "");
}

TEST(DescribeChange, SaysWhatAPullChangesPillarByPillar) {
  // The words follow from the bits that differ between the two states. 378 to 170 clears 16, 64
  // and 256, so three pillars sink, and sets 128, so Südwest also turns green: position is told
  // before colour, joined by "und". 3 to 1 clears only bit 1, the colour of Nordwest. Pillars
  // without a changed bit are left out.
  const struct {
    PillarState before;
    PillarState after;
    const char* words;
  } cases[] = {
      // Lever 2 of the factory table from b gu gu gu bu: three pillars rise, Nordwest untouched.
      {42, 378, "Nordost hebt sich, Südost hebt sich, Südwest hebt sich"},
      {378, 170, "Nordost senkt sich, Südost senkt sich, Südwest senkt sich und wird grün"},
      {170, KEY_STATE,
       "Die Mitte wird grün, Nordwest hebt sich, Nordost hebt sich, "
       "Südost hebt sich, Südwest hebt sich"},
      {3, 1, "Nordwest wird braun"},
      {2, 3, "Die Mitte wird grün"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows1252ToUtf8(describeChange(c.before, c.after)), c.words) << c.before;
  }
}

TEST(LeverSettingsStatus, GivesTheBrokenRuleFlowingOrThatOkTakesTheTable) {
  LeverTable table;
  // The table starts from a valid code, so the copied move further down is the only rule it
  // breaks.
  decodeLeverCode(DEFAULT_LEVER_CODE, table);
  EXPECT_EQ(windows1252ToUtf8(leverSettingsStatus(table)),
            "Die Hebeleinstellungen sind gültig: »OK« übernimmt sie.");
  // Two levers with the same move break a rule. The indices are the lever numbers themselves:
  // entries 2 and 3 are reported as "Hebel 2 und 3".
  table.move[3] = table.move[2];
  EXPECT_EQ(windows1252ToUtf8(leverSettingsStatus(table)),
            "Die Hebeleinstellungen sind ungültig.\n\nAchten Sie darauf, daß innerhalb der "
            "Bewegungen der Hebel 2 und 3 identische Einstellungen nicht erlaubt sind.");
}

TEST(LinkRefusal, NamesTheLinkedCodeShortenedAndTheCodeInUse) {
  // The reason arrives with a line break in its middle and must come out flowing, as its own
  // paragraph ahead of the linked code. An 18-character code is quoted in full.
  EXPECT_EQ(windows1252ToUtf8(linkRefusal("Dieser Hebel-Wirkungs-Code\nist ungültig."_cp1252,
                                          "zz9e98cw1c0k7k8w1w", DEFAULT_LEVER_CODE)),
            "Dieser Hebel-Wirkungs-Code ist ungültig.\n\nDer Link brachte den "
            "Hebel-Wirkungs-Code zz9e98cw1c0k7k8w1w. Es gilt weiter der Code "
            "9h9e98cw1c0k7k8w1w.");
  // A link can carry text of any length, so the quotation is cut: of these 100 characters 36
  // remain, followed by an ellipsis.
  const std::string longText(100, 'x');
  // Searching for "Code " directly before the 36 characters and the ellipsis directly after them
  // pins the exact cut; 35 or 37 characters would not match.
  EXPECT_NE(windows1252ToUtf8(linkRefusal("", longText, DEFAULT_LEVER_CODE))
                .find("Code " + std::string(36, 'x') + "…. Es gilt"),
            std::string::npos);
  // "#code=" with nothing after it.
  EXPECT_EQ(windows1252ToUtf8(linkRefusal("Der Hebel-Wirkungs-Code muß\n18 Zeichen umfassen"_cp1252,
                                          "", DEFAULT_LEVER_CODE)),
            "Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen\n\nDer Link brachte keinen "
            "Hebel-Wirkungs-Code. Es gilt weiter der Code 9h9e98cw1c0k7k8w1w.");
}

// The cases cover zero, which still needs a digit, three digits without a stop, and a number long
// enough for a second stop.
TEST(GermanNumber, GroupsThousandsWithAFullStop) {
  EXPECT_EQ(germanNumber(0), "0");
  EXPECT_EQ(germanNumber(288), "288");
  EXPECT_EQ(germanNumber(1728), "1.728");
  EXPECT_EQ(germanNumber(1234567), "1.234.567");
}

TEST(LearningInstruction, FirstWhatComesBeforeEverythingElse) {
  // Several conditions can hold at once, and the cases fix which one wins. Awaiting the start
  // beats a misfit, so the first case says nothing of pull 2. A correction beats a differing
  // picture, and a differing picture beats a single remaining candidate, which would otherwise
  // announce that the levers are known. A caveat weakens that announcement to "wohl", and
  // caveatElsewhere drops the explanation but keeps the "wohl".
  const struct {
    LearningSituation situation;
    const char* instruction;
  } cases[] = {
      {{.misfitPull = 2, .awaitingStart = true},
       "Stellen Sie oben ein, was die Säulen jetzt zeigen, und wählen Sie dann »Beginnen«."},
      {{.misfitPull = 2, .misreadingsOffered = true},
       "Nach Zug 2 passt keine Hebel-Tabelle mehr. Wahrscheinlich wurde eine Säule falsch "
       "abgelesen:"},
      {{.misfitPull = 1},
       "Nach Zug 1 passt keine Hebel-Tabelle mehr. Wahrscheinlich wurde eine Säule falsch "
       "abgelesen: Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug mit »Zurück« zurück, "
       "oder beginnen Sie mit »Neu ab hier« bei dem Säulenstatus, den Sie jetzt sehen."},
      {{.candidates = 288, .awaitedLever = 4, .correction = true, .differs = true},
       "Stellen Sie oben ein, was die Säulen nach Hebel 4 zeigten, und wählen Sie »Beobachtet«."},
      {{.candidates = 1, .awaitedLever = 4, .differs = true},
       "Nach Hebel 4 sehen die Säulen anders aus als im Bild. Stellen Sie oben ein, was sie "
       "zeigen, und wählen Sie »Beobachtet«: Kolmun ermittelt dann die Hebel."},
      {{.candidates = 1}, "Die Hebel sind ermittelt."},
      {{.candidates = 1, .caveat = Caveat::Guess},
       "Die Hebel sind wohl ermittelt: Das beruht auf der gewählten Korrektur. Ob sie stimmt, "
       "zeigen die Bilder der Schritte; sieht ein Schritt anders aus, wählen Sie dort »Sieht "
       "anders aus«."},
      {{.candidates = 1, .caveat = Caveat::EarlierGames},
       "Die Hebel sind wohl ermittelt: Das beruht auch auf einem früheren Spiel; sieht ein "
       "Schritt anders aus, wählen Sie dort »Sieht anders aus«."},
      {{.candidates = 1, .caveat = Caveat::EarlierGames, .caveatElsewhere = true},
       "Die Hebel sind wohl ermittelt."},
      {{.candidates = 288, .awaitedLever = 4}, "Ziehen Sie jetzt Hebel 4."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows1252ToUtf8(learningInstruction(c.situation)), c.instruction);
  }
  // With no table or just one left, the sentence stands alone even though the flag is true; only a
  // larger count gets the advice on what to do after the pull.
  EXPECT_EQ(candidatesText(0, true), "Keine Hebel-Tabelle passt.");
  EXPECT_EQ(candidatesText(1, true), "Eine Hebel-Tabelle passt.");
  EXPECT_EQ(windows1252ToUtf8(candidatesText(1728, true)),
            "Noch 1.728 Hebel-Tabellen möglich. Stellen Sie nach dem Zug oben ein, was die Säulen "
            "zeigen, und wählen Sie »Beobachtet«.");
  EXPECT_EQ(windows1252ToUtf8(candidatesText(72, false)), "Noch 72 Hebel-Tabellen möglich.");
}

// Where to look among the pictures: the pillars in which they differ, the centre first, and what
// to do when the pillars show none of them.
TEST(OutcomesHint, NamesThePillarsInWhichThePicturesDiffer) {
  const std::string otherwise =
      "Zeigen die Säulen etwas anderes, stellen Sie sie oben ein und wählen Sie »Beobachtet«.";
  // A pillar is named when any of its bits varies among the pictures. In the last case 1 is the
  // centre's colour, 2 the colour of Nordwest and 32 that of Südost, so Nordost and Südwest go
  // unmentioned. A single picture has nothing to differ from and leaves just the closing advice;
  // no pictures give no text at all.
  const struct {
    std::vector<PillarState> pictures;
    std::string hint;
  } cases[] = {
      {{}, ""},
      {{0}, otherwise},
      // Nordost's position and Südost's colour.
      {{0, 16, 32}, "Achten Sie auf Nordost und Südost. " + otherwise},
      {{0, 1, 2, 32}, "Achten Sie auf die Mitte, Nordwest und Südost. " + otherwise},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows1252ToUtf8(outcomesHint(c.pictures)), c.hint);
  }
}

// A reading refused names the lever: to pull, when it may not have been pulled yet; whose outcome
// to give, when it was.
TEST(ReadingRefusal, SaysWhatToDoWithTheLeverAndHowToInsist) {
  const std::string unchanged =
      "Der Säulenstatus ist noch derselbe wie vor dem Zug, doch jeder Hebel bewegt Säulen. ";
  // A refused reading can be recorded all the same, by a step of its own.
  const std::string insist = " Stimmt die Eingabe doch, wählen Sie »Trotzdem eintragen«.";
  // Either correction or differs means that the lever was already pulled, so the text must not
  // tell the player to pull it again; only the case with neither flag does. SameAsPicture has its
  // own opening, since there the reading repeats the picture the player had said was wrong.
  const struct {
    ReadingOutcome outcome;
    AwaitedPull awaited;
    std::string refusal;
  } cases[] = {
      {ReadingOutcome::StateUnchanged,
       {.lever = 5},
       unchanged +
           "Ziehen Sie jetzt Hebel 5, falls noch nicht geschehen. Stellen Sie danach "
           "oben ein, was die Säulen zeigen, und wählen Sie dann »Beobachtet«." +
           insist},
      {ReadingOutcome::StateUnchanged,
       {.lever = 6, .correction = true},
       unchanged +
           "Stellen Sie oben ein, was die Säulen nach Hebel 6 zeigen, und wählen Sie "
           "dann »Beobachtet«." +
           insist},
      {ReadingOutcome::StateUnchanged,
       {.lever = 6, .differs = true},
       unchanged +
           "Stellen Sie oben ein, was die Säulen nach Hebel 6 zeigen, und wählen Sie "
           "dann »Beobachtet«." +
           insist},
      {ReadingOutcome::SameAsPicture,
       {.lever = 3, .differs = true},
       "Das ist das Bild aus der Antwort. Stellen Sie oben ein, was die Säulen nach Hebel 3 "
       "wirklich zeigen, und wählen Sie dann »Beobachtet«." +
           insist},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows1252ToUtf8(readingRefusal(c.outcome, c.awaited)), c.refusal);
  }
}

TEST(MisreadingSentence, SaysWhenWhichPillarStoodOrWasColouredHow) {
  // Reading 0 is the start and reading n the one after pull n. The bit picks the pillar and
  // whether position or colour is meant, and its value in the corrected state picks the word: bit
  // 2 is the position of Nordwest, so corrected 4 gives "oben" and 0 gives "unten"; bit 7 clear
  // gives Südwest "braun".
  const struct {
    int reading;
    int bit;
    PillarState corrected;
    const char* sentence;
  } cases[] = {
      {2, 2, 4, "Nach Zug 2 stand Nordwest wohl oben."},
      {2, 2, 0, "Nach Zug 2 stand Nordwest wohl unten."},
      {0, 0, 1, "Zu Beginn war die Mitte wohl grün."},
      {1, 0, 1, "Nach Zug 1 war die Mitte wohl grün."},
      {3, 7, 0, "Nach Zug 3 war Südwest wohl braun."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(windows1252ToUtf8(misreadingSentence(c.reading, c.bit, c.corrected)), c.sentence);
  }
}

// A later chain of pulls starts before a pull; a reading brought back says it is as entered.
TEST(ReadingChangeSentence, NamesThePlaceAndWhetherTheReadingComesBack) {
  // Here the new value comes as a flag instead of a whole state: bit 4 is the position of Nordost,
  // and set makes it "oben".
  EXPECT_EQ(windows1252ToUtf8(
                readingChangeSentence({ReadingPlace::BeforePull, 6}, {.bit = 4, .set = true})),
            "Vor Zug 6 stand Nordost wohl oben.");
  // A default place means the start, and set left out means a clear bit, hence "braun". The
  // entered flag turns the tentative "wohl" into "doch" and adds that this is what was typed in.
  EXPECT_EQ(windows1252ToUtf8(readingChangeSentence({}, {.bit = 0, .entered = true})),
            "Zu Beginn war die Mitte doch braun, wie eingegeben.");
}

} // namespace
} // namespace kolmun
