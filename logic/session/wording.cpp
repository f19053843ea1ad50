// The German sentences and words that the fronts show besides the results and messages.
#include "wording.h"

#include "lever_code.h"

#include <initializer_list>

namespace kolmun {

namespace {

// Turns pillar states, pull numbers, lever codes and the stage of a learning session into German
// sentences ready to show. The functions work from their arguments and fixed word tables and keep
// nothing here between calls, so they can be called in any order. Small helpers pick the word for
// a colour or a position and the name of a pillar, and the longer sentences are joined from
// fragments, with button captions taken from shared constants so that sentence and button agree.
// Fragments carry their own blanks and punctuation, so whoever rewords one must check its
// neighbours.
std::string_view colourWord(PillarState state, int pillar) {
  return COLOUR_WORDS[isGreen(state, pillar) ? 0 : 1];
}

// Index 0 is the raised position, as in POSITION_WORDS. A pillar may have no position to choose,
// so describeState asks choiceBit before it calls this.
std::string_view positionWord(PillarState state, int pillar) {
  return POSITION_WORDS[isUp(state, pillar) ? 0 : 1];
}

// A pillar's name as the subject of a sentence: "Nordost", "die Mitte".
std::string subject(int pillar, bool startsSentence) {
  // Pillar 1 is the middle one and the only one that takes an article. The others are looked up
  // directly by pillar number, without an offset.
  if (pillar != 1) {
    return std::string(PILLAR_NAMES[static_cast<std::size_t>(pillar)]);
  }
  return startsSentence ? "Die Mitte" : "die Mitte";
}

} // namespace

std::string flowingText(std::string_view text) {
  std::string flowing;
  // The result is at most as long as the input: a single break becomes one blank, and a run of two
  // or more shrinks to two.
  flowing.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') {
      flowing += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\n') {
      flowing += "\n\n";
      // Skips the rest of the run, so that three or more breaks also leave one empty line:
      // "a\n\n\nb" becomes "a\n\nb". The loop stops on the last break, and the for loop then steps
      // past it.
      while (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      // A lone break at the very end of the text also lands here and becomes a trailing blank.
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
    // Pillars without a position bit are described by colour alone.
    if (choiceBit(pillar, PillarAttribute::Position) != NO_BIT) {
      text += ' ';
      text += positionWord(state, pillar);
    }
  }
  return text;
}

// Compares the two states pillar by pillar and skips pillars that stay as they are, so equal
// states give an empty string.
std::string describeChange(PillarState before, PillarState after) {
  std::string text;
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    std::string change;
    if (isUp(before, pillar) != isUp(after, pillar)) {
      change = isUp(after, pillar) ? "hebt sich" : "senkt sich";
    }
    if (isGreen(before, pillar) != isGreen(after, pillar)) {
      // A pillar that does both gets one clause: "Nordost hebt sich und wird grün".
      change += change.empty() ? "" : " und ";
      change += isGreen(after, pillar) ? "wird grün"_cp1252 : "wird braun";
    }
    if (!change.empty()) {
      text += text.empty() ? "" : ", ";
      // For the first pillar that changes, text is still empty here, which makes the middle start
      // with a capital "Die"; later ones follow a comma.
      text += subject(pillar, text.empty()) + ' ' + change;
    }
  }
  return text;
}

std::string leverCaption(int lever) {
  return "Hebel " + std::to_string(lever);
}

std::string germanNumber(int number) {
  const std::string digits = std::to_string(number);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A point goes wherever the number of digits left is a multiple of three: for 1728 that is at
    // i = 1, with three left, giving "1.728". Without i > 0, 100 would become ".100". A minus sign
    // would count as a digit, hence the rule that the number is not negative.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      text += '.';
    }
    text += digits[i];
  }
  return text;
}

namespace {

// The parts one after the other: one function for every sentence made of several.
std::string joinText(std::initializer_list<std::string_view> parts) {
  // The parts are views and are copied here, so they need to live only until the call returns.
  std::string text;
  for (const std::string_view part : parts) {
    text += part;
  }
  return text;
}

// A caption as the sentences quote it: »Beobachtet«.
template <const std::string_view& caption>
constexpr std::string_view QUOTED = joined<wording_detail::OPEN, caption, wording_detail::CLOSE>;

} // namespace

std::string learningInstruction(const LearningSituation& situation) {
  // The order of the checks is their priority: several fields may be set at once, and the first
  // that applies decides the sentence.
  if (situation.awaitingStart) {
    return joinText(
        {"Stellen Sie oben ein, was die Säulen jetzt zeigen, und wählen Sie dann "_cp1252,
         QUOTED<BEGIN_WORD>, "."});
  }
  // Pulls count from 1, so 0 means that no pull contradicts the tables.
  if (situation.misfitPull > 0) {
    const std::string pull = std::to_string(situation.misfitPull);
    const std::string_view misfit =
        " passt keine Hebel-Tabelle mehr. Wahrscheinlich wurde eine Säule falsch abgelesen:"_cp1252;
    // With offers, the offered corrections follow the colon; without, what the player can do.
    if (situation.misreadingsOffered) {
      return joinText({"Nach Zug ", pull, misfit});
    }
    return joinText({"Nach Zug ", pull, misfit,
                     " Prüfen Sie den Säulenstatus oben und nehmen Sie den Zug mit "_cp1252,
                     QUOTED<UNDO_WORD>, " zurück, oder beginnen Sie mit "_cp1252,
                     QUOTED<RESTART_WORD>, " bei dem Säulenstatus, den Sie jetzt sehen."_cp1252});
  }
  const std::string lever = std::to_string(situation.awaitedLever);
  if (situation.correction) {
    if (situation.pictures) {
      return joinText(
          {"Wählen Sie das Bild, das die Säulen nach Hebel "_cp1252, lever, " zeigten."});
    }
    return joinText({"Stellen Sie oben ein, was die Säulen nach Hebel "_cp1252, lever,
                     " zeigten, und wählen Sie "_cp1252, QUOTED<OBSERVE_WORD>, "."});
  }
  if (situation.differs) {
    if (situation.pictures) {
      return joinText({"Nach Hebel ", lever,
                       " sehen die Säulen anders aus als im Bild. Wählen Sie das Bild, das sie "
                       "zeigen: Kolmun ermittelt dann die Hebel."_cp1252});
    }
    return joinText({"Nach Hebel ", lever,
                     " sehen die Säulen anders aus als im Bild. Stellen Sie oben ein, was sie "
                     "zeigen, und wählen Sie "_cp1252,
                     QUOTED<OBSERVE_WORD>, ": Kolmun ermittelt dann die Hebel."});
  }
  // "wohl" in the sentence, and the caveat once on screen: beside the answer whose pictures test
  // it, if one shows, else here.
  const std::string_view caveat = situation.caveatElsewhere           ? std::string_view()
                                  : situation.caveat == Caveat::Guess ? GUESS_CAVEAT
                                                                      : EARLIER_GAMES_CAVEAT;
  if (situation.wayCertain) {
    // None has to be dealt with before caveat is used: the choice above yields the earlier-games
    // text for everything but Guess, None included.
    if (situation.caveat == Caveat::None) {
      return std::string(WAY_CERTAIN);
    }
    // WAY_CERTAIN begins with WAY_STANDS, so cutting at that length puts " wohl" right after the
    // verb: "Der Weg steht wohl fest: ...". The cut stays right if WAY_STANDS is reworded, as long
    // as WAY_CERTAIN still starts with it.
    const std::size_t stands = wording_detail::WAY_STANDS.size();
    return joinText({WAY_CERTAIN.substr(0, stands), " wohl", WAY_CERTAIN.substr(stands),
                     caveat.empty() ? "" : " ", caveat});
  }
  if (situation.candidates == 1) {
    if (situation.caveat == Caveat::None) {
      return "Die Hebel sind ermittelt.";
    }
    // The sentence ends in a full stop when the caveat stands elsewhere, and in a colon when the
    // caveat follows here.
    return caveat.empty() ? "Die Hebel sind wohl ermittelt."
                          : joinText({"Die Hebel sind wohl ermittelt: ", caveat});
  }
  return joinText({"Ziehen Sie jetzt Hebel ", lever, "."});
}

// Every outcome other than SameAsPicture gets the text about an unchanged state, so this is meant
// only for readings that were refused.
std::string readingRefusal(ReadingOutcome outcome, const AwaitedPull& awaited) {
  const std::string lever = std::to_string(awaited.lever);
  const std::string_view unchanged =
      "Der Säulenstatus ist noch derselbe wie vor dem Zug, doch jeder Hebel bewegt Säulen. "_cp1252;
  const std::string_view setWhatThePillarsShow =
      "Stellen Sie oben ein, was die Säulen nach Hebel "_cp1252;
  const std::string_view choose = ", und wählen Sie dann "_cp1252;
  // A reading is refused because it looks like a slip; a player sure of it records it anyway.
  const std::string_view insist = ". Stimmt die Eingabe doch, wählen Sie "_cp1252;
  if (outcome == ReadingOutcome::SameAsPicture) {
    return joinText({"Das ist das Bild aus der Antwort. ", setWhatThePillarsShow, lever,
                     " wirklich zeigen", choose, QUOTED<OBSERVE_WORD>, insist, QUOTED<INSIST_WORD>,
                     "."});
  }
  // Here the pull has already been made, so the text asks only for a new reading and not for the
  // lever to be pulled.
  if (awaited.correction || awaited.differs) {
    return joinText({unchanged, setWhatThePillarsShow, lever, " zeigen", choose,
                     QUOTED<OBSERVE_WORD>, insist, QUOTED<INSIST_WORD>, "."});
  }
  // A second tap, or a tap before the pull: the player may never have read which lever.
  return joinText({unchanged, "Ziehen Sie jetzt Hebel ", lever,
                   ", falls noch nicht geschehen. Stellen Sie danach oben ein, was die Säulen "
                   "zeigen"_cp1252,
                   choose, QUOTED<OBSERVE_WORD>, insist, QUOTED<INSIST_WORD>, "."});
}

std::string pullCaption(int number) {
  return "Zug " + std::to_string(number);
}

std::string misreadingSentence(int reading, int bit, PillarState corrected) {
  // Reading n is the one after pull n; reading 0 precedes all pulls and so carries no pull number.
  const ReadingPlace place =
      reading == 0 ? ReadingPlace{} : ReadingPlace{ReadingPlace::AfterPull, reading};
  // The corrected state already holds the right value, so the bit is read from it as it stands: a
  // set bit means green or up.
  return readingChangeSentence(
      place, {.reading = reading, .bit = bit, .set = ((corrected >> bit) & 1) != 0});
}

std::string readingChangeSentence(ReadingPlace place, const ReadingChange& change) {
  // The bit number doubles as the index into PILLAR_CHOICES, which tells the pillar and whether
  // the bit is its colour or its position.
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
  // The attribute picks both verb and adjective, so the two must change together: "war ... grün"
  // for a colour, "stand ... oben" for a position.
  text += colour ? " war " : " stand ";
  text += subject(choice.pillar, false);
  // "doch" with "wie eingegeben" returns to what the player entered; "wohl" marks a correction
  // that is only probable.
  text += change.entered ? " doch " : " wohl ";
  text += colour ? (change.set ? "grün"_cp1252 : "braun") : (change.set ? "oben" : "unten");
  return text + (change.entered ? ", wie eingegeben." : ".");
}

std::string candidatesText(int candidates, bool pullAwaited, bool pictures) {
  // Zero and one return early, so the plural below is right and no advice about a pull follows
  // them, even if pullAwaited is set.
  if (candidates == 0) {
    return "Keine Hebel-Tabelle passt.";
  }
  if (candidates == 1) {
    return "Eine Hebel-Tabelle passt.";
  }
  std::string text =
      joinText({"Noch ", germanNumber(candidates), " Hebel-Tabellen möglich."_cp1252});
  // Beside a way certain under all of them, no pull is asked for: the answer's rows come next.
  if (pullAwaited && pictures) {
    text += " Wählen Sie nach dem Zug das Bild, das die Säulen zeigen."_cp1252;
  } else if (pullAwaited) {
    text += joinText(
        {" Stellen Sie nach dem Zug oben ein, was die Säulen zeigen, und wählen Sie "_cp1252,
         QUOTED<OBSERVE_WORD>, "."});
  }
  return text;
}

std::string outcomesHint(std::span<const PillarState> pictures) {
  // Must come first, since front() on an empty span is undefined.
  if (pictures.empty()) {
    return {};
  }
  PillarState differing = 0;
  for (const PillarState picture : pictures) {
    // Collects the bits in which some picture differs from the first. That covers all pairs,
    // because two pictures that differ from each other cannot both equal the first. For 001, 011
    // and 101 the result is 110.
    differing |= picture ^ pictures.front();
  }
  std::array<int, PILLAR_COUNT> pillars{};
  int named = 0;
  for (int pillar = 1; pillar <= PILLAR_COUNT; ++pillar) {
    const int colour = choiceBit(pillar, PillarAttribute::Colour);
    const int position = choiceBit(pillar, PillarAttribute::Position);
    // NO_BIT must be ruled out before the shift, as it is not a bit number. A pillar counts once,
    // whether its colour, its position or both differ.
    if ((differing >> colour & 1) != 0 ||
        (position != NO_BIT && (differing >> position & 1) != 0)) {
      pillars[static_cast<std::size_t>(named++)] = pillar;
    }
  }
  std::string text;
  for (int i = 0; i < named; ++i) {
    // Testing i == 0 first lets a single pillar follow the opening directly; three are listed as
    // "A, B und C".
    text += i == 0 ? "Achten Sie auf " : i + 1 == named ? " und " : ", ";
    text += subject(pillars[static_cast<std::size_t>(i)], false);
  }
  // With one picture, or only equal ones, nothing is named and the hint consists of the advice
  // alone.
  text += named > 0 ? ". " : "";
  return joinText({text,
                   "Zeigen die Säulen etwas anderes, stellen Sie sie oben ein und "
                   "wählen Sie "_cp1252,
                   QUOTED<OBSERVE_WORD>, "."});
}

std::string leverSettingsStatus(const LeverTable& table) {
  const LeverSettingsRule rule = validateLeverSettings(table);
  if (rule == LeverSettingsRule::Satisfied) {
    return std::string("Die Hebeleinstellungen sind gültig: »OK« übernimmt sie."_cp1252);
  }
  // Rule messages may be broken into lines for message boxes; a status line needs them flowing.
  return flowingText(leverSettingsRuleMessage(rule));
}

std::string linkRefusal(std::string_view refusal, std::string_view linkedCode,
                        std::string_view codeInUse) {
  // A link can carry anything; a screenful of it would hide the message.
  constexpr std::size_t SHOWN = 2 * LEVER_CODE_LENGTH;
  // A code of exactly SHOWN characters is still shown whole; only a longer one is cut and gets the
  // ellipsis, a single byte in Windows-1252.
  const std::string shown = linkedCode.size() <= SHOWN
                                ? std::string(linkedCode)
                                : std::string(linkedCode.substr(0, SHOWN)) + "\x85"; // …
  const std::string brought = linkedCode.empty()
                                  ? std::string("Der Link brachte keinen Hebel-Wirkungs-Code.")
                                  : "Der Link brachte den Hebel-Wirkungs-Code " + shown + ".";
  return flowingText(refusal) + "\n\n" + brought + " Es gilt weiter der Code " +
         std::string(codeInUse) + ".";
}

std::string keptCodeRefusal(std::string_view refusal, std::string_view codeInUse) {
  std::string rule = flowingText(refusal);
  // Another sentence follows, so a missing full stop is added. The test for empty protects back(),
  // which is undefined on an empty string.
  if (!rule.empty() && rule.back() != '.') {
    rule += '.';
  }
  return joinText({"Der gespeicherte Hebel-Wirkungs-Code ist nicht zu gebrauchen. ", rule,
                   " Es gilt der Code ", codeInUse, ", bis ein anderer übernommen wird."_cp1252});
}

std::string sharedCodeQuestion(std::string_view linkedCode, std::string_view codeInUse) {
  // The linked code is inserted at full length here, without the cut that linkRefusal makes.
  return "Dieser Link bringt den Hebel-Wirkungs-Code " + std::string(linkedCode) +
         std::string(" mit. »Übernehmen« rechnet ab jetzt mit ihm und behält ihn, »Verwerfen« "
                     "bleibt beim bisherigen Code "_cp1252) +
         std::string(codeInUse) + ".";
}

std::string answeredWithLearnedCode(std::string_view code, bool offered) {
  const std::string_view found =
      "Diese Antwort gilt für die ermittelten Hebel, Hebel-Wirkungs-Code "_cp1252;
  // The button is named only when the code can be taken over; otherwise the sentence just says
  // which code answered.
  if (!offered) {
    return joinText({found, code, "."});
  }
  return joinText({found, code, ". ", QUOTED<TAKE_CODE_WORD>, " behält ihn."_cp1252});
}

std::string answeredWithCode(std::string_view code) {
  // Names the code that was set, because the answer on screen could be mistaken for one about the
  // levers still being learnt.
  return joinText({"Diese Antwort gilt für den eingestellten Hebel-Wirkungs-Code "_cp1252, code,
                   ", nicht für die Hebel, die gerade ermittelt werden."_cp1252});
}

} // namespace kolmun
