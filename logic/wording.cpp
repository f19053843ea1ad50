// The German sentences and words that the fronts show besides the results and messages.
#include "wording.h"

#include "lever_code.h"

namespace kolmun {

namespace {

// Index 0 of the word table belongs to green and index 1 to the other colour, so the order of the
// table's entries must not change.
std::string_view colourWord(PillarState state, int pillar) {
  return COLOUR_WORDS[isGreen(state, pillar) ? 0 : 1];
}

// As with the colours, the true case comes first: index 0 is up, index 1 is down.
std::string_view positionWord(PillarState state, int pillar) {
  return POSITION_WORDS[isUp(state, pillar) ? 0 : 1];
}

// A pillar's name as the subject of a sentence: "Nordost", "die Mitte".
std::string subject(int pillar, bool startsSentence) {
  // Pillar 1 is the centre, the one name that needs an article, and only an article has to change
  // its capital with its place in the sentence.
  if (pillar != 1) {
    return std::string(PILLAR_NAMES[static_cast<std::size_t>(pillar)]);
  }
  return startsSentence ? "Die Mitte" : "die Mitte";
}

} // namespace

// Undoes fixed line breaks so that a window can wrap the text itself. A single break becomes a
// space, while a run of two or more becomes exactly one blank line: "a\nb\n\n\nc" turns into "a
// b\n\nc".
std::string flowingText(std::string_view text) {
  std::string flowing;
  // The result is never longer than the input, since a run of breaks shrinks to two characters at
  // most, so this one allocation is enough.
  flowing.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      flowing += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\n') {
      flowing += "\n\n";
      // Stops on the last break of the run; the for loop's own step then moves past it to the next
      // character.
      while (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      flowing += ' ';
    }
  }
  return flowing;
}

std::string describeState(PillarState state) {
  std::string text;
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    text += pillar == 1 ? "" : ", ";
    text += PILLAR_NAMES[static_cast<std::size_t>(pillar)];
    text += ' ';
    text += colourWord(state, pillar);
    // A pillar without a position bit is described by its colour alone.
    if (choiceBit(pillar, PillarAttribute::Position) != NO_BIT) {
      text += ' ';
      text += positionWord(state, pillar);
    }
  }
  return text;
}

// Lists what a pull did, pillar by pillar, with the movement before the colour. States 0 and 1
// differ in the centre's colour alone and give "Die Mitte wird grün"; two equal states give an
// empty text.
std::string describeChange(PillarState before, PillarState after) {
  std::string text;
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    std::string change;
    if (isUp(before, pillar) != isUp(after, pillar)) {
      change = isUp(after, pillar) ? "hebt sich" : "senkt sich";
    }
    if (isGreen(before, pillar) != isGreen(after, pillar)) {
      change += change.empty() ? "" : " und ";
      change += isGreen(after, pillar) ? "wird grün"_cp1252 : "wird braun";
    }
    if (!change.empty()) {
      // The comma goes in only when text is already there, so the emptiness test in the next
      // statement still tells whether this is the first change and needs a capital.
      text += text.empty() ? "" : ", ";
      text += subject(pillar, text.empty()) + ' ' + change;
    }
  }
  return text;
}

// Texts here are in Windows-1252, so literals with characters beyond ASCII go through _cp1252;
// plain ASCII has the same bytes in both encodings and can stay as it is.
std::string quoted(std::string_view caption) {
  return std::string("»"_cp1252) + std::string(caption) + std::string("«"_cp1252);
}

std::string leverCaption(int lever) {
  return "Hebel " + std::to_string(lever);
}

// A dot goes before a digit when the number of digits left is a multiple of three: in 1728 that
// holds at index 1 with three left, giving "1.728". The test for i > 0 keeps 123 from starting
// with a dot.
std::string germanNumber(int number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += '.';
    }
    text += digits[i];
  }
  return text;
}

// The first case that applies decides, so the order matters: a missing start comes before a
// misfit, a misfit before a correction, and a correction before a difference from the picture. The
// count of candidates is looked at last.
std::string learningInstruction(const LearningSituation& situation) {
  if (situation.awaitingStart) {
    return std::string(
               "Stellen Sie oben ein, was die Säulen jetzt zeigen, und wählen Sie dann "_cp1252) +
           quoted(BEGIN_WORD) + ".";
  }
  if (situation.misfitPull > 0) {
    // With offers, the offered corrections follow the colon; without, what the player can do.
    const std::string_view whatToDo =
        situation.misreadingsOffered
            ? ""
            : " Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug mit "_cp1252;
    std::string text = "Nach Zug " + std::to_string(situation.misfitPull) +
                       std::string(" passt keine Hebel-Tabelle mehr. Wahrscheinlich wurde eine "
                                   "Säule falsch abgelesen:"_cp1252) +
                       std::string(whatToDo);
    // Without offers the sentence is still open after "mit" and is finished here with the two ways
    // out, undoing the pull or starting again.
    if (!situation.misreadingsOffered) {
      text += quoted(UNDO_WORD) + std::string(" zurück, oder beginnen Sie mit "_cp1252) +
              quoted(RESTART_WORD) +
              std::string(" bei dem Säulenstatus, den Sie jetzt sehen."_cp1252);
    }
    return text;
  }
  const std::string lever = std::to_string(situation.awaitedLever);
  if (situation.correction) {
    return std::string("Stellen Sie oben ein, was die Säulen nach Hebel "_cp1252) + lever +
           std::string(" zeigten, und wählen Sie "_cp1252) + quoted(OBSERVE_WORD) + ".";
  }
  if (situation.differs) {
    return std::string("Nach Hebel "_cp1252) + lever +
           std::string(" sehen die Säulen anders aus als im Bild. Stellen Sie oben ein, was sie "
                       "zeigen, und wählen Sie "_cp1252) +
           quoted(OBSERVE_WORD) + ": Kolmun ermittelt dann die Hebel.";
  }
  // One table left is either certain or rests on a guess, and the wording has to keep the two
  // apart: "ermittelt" against "wohl ermittelt".
  if (situation.candidates == 1) {
    if (!situation.guessed) {
      return "Die Hebel sind ermittelt.";
    }
    // The caveat once on screen: beside the answer whose pictures test the guess, if one shows.
    return situation.caveatElsewhere
               ? "Die Hebel sind wohl ermittelt."
               : "Die Hebel sind wohl ermittelt: " + std::string(GUESS_CAVEAT);
  }
  return "Ziehen Sie jetzt Hebel " + lever + ".";
}

namespace {

// Ends with a space because readingRefusal appends its next sentence directly.
constexpr std::string_view UNCHANGED_STATE =
    "Der Säulenstatus ist noch derselbe wie vor dem Zug, doch jeder Hebel bewegt Säulen. "_cp1252;

} // namespace

std::string readingRefusal(ReadingOutcome outcome, const AwaitedPull& awaited) {
  const std::string lever = std::to_string(awaited.lever);
  // A reading is refused because it looks like a slip; a player sure of it records it anyway.
  const std::string insist =
      std::string(" Stimmt die Eingabe doch, wählen Sie "_cp1252) + quoted(INSIST_WORD) + ".";
  // Begins with a comma because it continues a clause; insist starts a sentence of its own and
  // therefore comes last.
  const std::string choose =
      std::string(", und wählen Sie dann "_cp1252) + quoted(OBSERVE_WORD) + ".";
  // Tested before the correction and difference flags, so a reading equal to the picture gets this
  // text whatever they say.
  if (outcome == ReadingOutcome::SameAsPicture) {
    return std::string("Das ist das Bild aus der Antwort. Stellen Sie oben ein, was die Säulen "
                       "nach Hebel "_cp1252) +
           lever + " wirklich zeigen" + choose + insist;
  }
  // Any outcome other than SameAsPicture is worded as an unchanged state from here on, so callers
  // must pass only outcomes that refuse the reading.
  const std::string unchanged(UNCHANGED_STATE);
  // In these two cases the pull has already been made, so the text asks for the reading alone and
  // not for the pull again.
  if (awaited.correction || awaited.differs) {
    return unchanged + std::string("Stellen Sie oben ein, was die Säulen nach Hebel "_cp1252) +
           lever + " zeigen" + choose + insist;
  }
  // A second tap, or a tap before the pull: the player may never have read which lever.
  return unchanged + "Ziehen Sie jetzt Hebel " + lever +
         std::string(", falls noch nicht geschehen. Stellen Sie danach oben ein, was die Säulen "
                     "zeigen"_cp1252) +
         choose + insist;
}

std::string pullCaption(int number) {
  return "Zug " + std::to_string(number);
}

// Position 0 is the start and position n the state after pull n. The bit is read from the
// corrected state, so the sentence tells what the pillar probably showed: for state 42 and bit 3,
// 42 >> 3 is 5, whose lowest bit is 1, so set is true.
std::string misreadingSentence(int position, int bit, PillarState corrected) {
  const ReadingPlace place =
      position == 0 ? ReadingPlace{} : ReadingPlace{ReadingPlace::AfterPull, position};
  return readingChangeSentence(
      place, {.position = position, .bit = bit, .set = ((corrected >> bit) & 1) != 0});
}

// The bit selects both the pillar and the attribute. Colour takes "war" and position takes
// "stand"; set means green or up. Bit 0, set and not entered, after pull 2 gives "Nach Zug 2 war
// die Mitte wohl grün."
std::string readingChangeSentence(ReadingPlace place, const ReadingChange& change) {
  const PillarChoice& choice = PILLAR_CHOICES[static_cast<std::size_t>(change.bit)];
  const bool colour = choice.attribute == PillarAttribute::Colour;
  std::string text;
  switch (place.kind) {
  case ReadingPlace::Start:
    text = "Zu Beginn";
    break;
  case ReadingPlace::AfterPull:
    text = "Nach Zug " + std::to_string(place.pull);
    break;
  case ReadingPlace::BeforePull:
    text = "Vor Zug " + std::to_string(place.pull);
    break;
  }
  text += colour ? " war " : " stand ";
  // The place always opens the sentence, so the subject takes its lower-case article.
  text += subject(choice.pillar, false);
  text += change.entered ? " doch " : " wohl ";
  text += colour ? (change.set ? "grün"_cp1252 : "braun") : (change.set ? "oben" : "unten");
  return text + (change.entered ? ", wie eingegeben." : ".");
}

// None and one have sentences of their own because the grammar differs; from two on the count is
// grouped, as in "Noch 1.728 Hebel-Tabellen möglich."
std::string candidatesText(int candidates) {
  if (candidates == 0) {
    return "Keine Hebel-Tabelle passt.";
  }
  if (candidates == 1) {
    return "Eine Hebel-Tabelle passt.";
  }
  return "Noch " + germanNumber(candidates) +
         std::string(" Hebel-Tabellen möglich. Stellen Sie nach dem Zug oben ein, was die Säulen "
                     "zeigen, und wählen Sie "_cp1252) +
         quoted(OBSERVE_WORD) + ".";
}

std::string leverSettingsStatus(const LeverTable& table) {
  const LeverSettingsRule rule = validateLeverSettings(table);
  if (rule == LeverSettingsRule::Satisfied) {
    return std::string("Die Hebeleinstellungen sind gültig: »OK« übernimmt sie."_cp1252);
  }
  // The rule's message can carry line breaks, which are flowed here as in linkRefusal.
  return flowingText(leverSettingsRuleMessage(rule));
}

std::string linkRefusal(std::string_view refusal, std::string_view linkedCode,
                        std::string_view codeInUse) {
  // A link can carry anything; a screenful of it would hide the message.
  constexpr std::size_t SHOWN = 2 * LEVER_CODE_LENGTH;
  // A code of exactly SHOWN characters is still given whole; a longer one keeps its first SHOWN
  // characters and gets the ellipsis, which is the single byte 0x85 in Windows-1252.
  const std::string shown = linkedCode.size() <= SHOWN
                                ? std::string(linkedCode)
                                : std::string(linkedCode.substr(0, SHOWN)) + "\x85"; // …
  // An empty code gets its own sentence, as otherwise nothing would stand between "Code" and the
  // full stop.
  const std::string brought = linkedCode.empty()
                                  ? std::string("Der Link brachte keinen Hebel-Wirkungs-Code.")
                                  : "Der Link brachte den Hebel-Wirkungs-Code " + shown + ".";
  return flowingText(refusal) + "\n\n" + brought + " Es gilt weiter der Code " +
         std::string(codeInUse) + ".";
}

// Both codes appear whole, without the cut that linkRefusal makes.
std::string sharedCodeQuestion(std::string_view linkedCode, std::string_view codeInUse) {
  return "Dieser Link bringt den Hebel-Wirkungs-Code " + std::string(linkedCode) +
         std::string(" mit. »Übernehmen« rechnet ab jetzt mit ihm und behält ihn, »Verwerfen« "
                     "bleibt beim bisherigen Code "_cp1252) +
         std::string(codeInUse) + ".";
}

// Counterpart of answeredWithCode: while levers are being learned, the two sentences tell the
// player which table an answer was computed with.
std::string answeredWithLearnedCode(std::string_view code) {
  return std::string("Diese Antwort gilt für die ermittelten Hebel, Hebel-Wirkungs-Code "_cp1252) +
         std::string(code) + ". " + quoted(TAKE_CODE_WORD) + std::string(" behält ihn."_cp1252);
}

std::string answeredWithCode(std::string_view code) {
  return std::string("Diese Antwort gilt für den eingestellten Hebel-Wirkungs-Code "_cp1252) +
         std::string(code) +
         std::string(", nicht für die Hebel, die gerade ermittelt werden."_cp1252);
}

} // namespace kolmun
