// The page's bridge as the page meets it: every entry point of core_api.h called, each JSON text
// parsed as the page parses it and held against the contract of the view that core_api.h names
// for it.
#include "core_api.h"
#include "core_entry_points.h"
#include "json_reader.h"
#include "json_view.h"
#include "lever_choice.h"
#include "lever_code.h"
#include "lever_learning.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace kolmun {
namespace {

using testing::JsonValue;

const JsonValue& contract() {
  static const JsonValue parsed = *testing::parseJson(web::pageContract());
  return parsed;
}

std::string viewOf(std::string_view entryPoint) {
  for (const auto& [name, view] : CORE_ENTRY_POINTS) {
    if (name == entryPoint) {
      return std::string(view);
    }
  }
  return {};
}

// Parses a JSON result and checks it against its entry point's view; gives it for more checks.
JsonValue expectView(std::string_view entryPoint, const char* json) {
  const std::optional<JsonValue> parsed = testing::parseJson(json);
  EXPECT_TRUE(parsed.has_value()) << entryPoint << " gave no JSON: " << json;
  if (!parsed) {
    return {};
  }
  EXPECT_EQ(testing::contractMismatches(contract(), viewOf(entryPoint), *parsed),
            std::vector<std::string>{})
      << entryPoint << ": " << json;
  return *parsed;
}

std::string textOf(const JsonValue& view, std::string_view field) {
  const JsonValue* member = view.member(field);
  return member != nullptr ? member->text : std::string("<missing>");
}

// The calls of a player's visit, in an order that reaches every view with something in it: a
// factory-code answer, codes typed and linked, the lever settings, a learning session that
// misreads once, is mended, finds the table and takes it.
TEST(Bridge, EveryEntryPointGivesTheFieldsOfItsView) {
  std::set<std::string> called;
  const auto json = [&](std::string_view name, const char* text) {
    called.insert(std::string(name));
    return expectView(name, text);
  };
  const auto plain = [&](std::string_view name) { called.insert(std::string(name)); };

  plain("kolmun_use_kept_code");
  EXPECT_STREQ(kolmun_use_kept_code("9h9e98cw1c0k7k8w1w"), "");
  plain("kolmun_code");
  EXPECT_STREQ(kolmun_code(), "9h9e98cw1c0k7k8w1w");
  plain("kolmun_prepare_planner_part");
  EXPECT_GT(kolmun_prepare_planner_part(1), 0);
  plain("kolmun_prepare_planner");
  kolmun_prepare_planner();
  EXPECT_EQ(kolmun_prepare_planner_part(1), 0);

  json("kolmun_set_pillars", kolmun_set_pillars(42));
  const JsonValue asked = json("kolmun_compute", kolmun_compute());
  const JsonValue& answer = *asked.member("answer");
  EXPECT_EQ(textOf(answer, "text"), "2 4 1 ");
  ASSERT_EQ(answer.member("steps")->items.size(), 3U);
  EXPECT_EQ(textOf(answer.member("steps")->items[0], "change"),
            "Nordost hebt sich, Südost hebt sich, Südwest hebt sich");

  EXPECT_EQ(textOf(json("kolmun_check_code", kolmun_check_code(" 9H9E 98CW 1C0K 7K8W 1W")), "code"),
            "9h9e98cw1c0k7k8w1w");
  // A refusal in flowing text: the message box's line break became a blank.
  EXPECT_EQ(textOf(json("kolmun_check_link", kolmun_check_link("9h")), "refusal"),
            "Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen\n\nDer Link brachte den "
            "Hebel-Wirkungs-Code 9h. Es gilt weiter der Code 9h9e98cw1c0k7k8w1w.");

  json("kolmun_settings_open", kolmun_settings_open());
  json("kolmun_settings_show", kolmun_settings_show("9h9e98a8400k7k8w1w"));
  const JsonValue chosen = json("kolmun_settings_choose", kolmun_settings_choose(6, 0, "2,4"));
  EXPECT_EQ(textOf(chosen, "code"), "9h9e98a8401w7k8w1w");
  EXPECT_TRUE(chosen.member("broken")->boolean);
  EXPECT_NE(textOf(json("kolmun_settings_confirm", kolmun_settings_confirm()), "refusal"), "");

  json("kolmun_learn_begin", kolmun_learn_begin(37));
  // Lever 6 led to 289; lever 4, pulled after it, awaits its reading again (the learning would ask
  // for another lever, the player's report pulled that one).
  json("kolmun_learn_resume", kolmun_learn_resume("37 6>289| 4>373"));
  const JsonValue misread = json("kolmun_learn_observe", kolmun_learn_observe(369));
  EXPECT_EQ(misread.member("learning")->member("offers")->items.size(), 2U);
  const JsonValue undone = json("kolmun_learn_undo", kolmun_learn_undo());
  EXPECT_EQ(undone.member("pillars")->member("state")->number, 369);
  kolmun_learn_observe(369);
  const JsonValue mended = json("kolmun_learn_take_offer", kolmun_learn_take_offer(0));
  EXPECT_EQ(mended.member("pillars")->member("state")->number, 373);
  EXPECT_EQ(textOf(*mended.member("learning"), "nextStep"), "observe");

  // A text that is no record: null, and the session stays as it was.
  plain("kolmun_learn_resume");
  EXPECT_STREQ(kolmun_learn_resume("not a record"), "null");
  // The reading as entered, beside the correction chosen among two offers.
  EXPECT_EQ(textOf(*json("kolmun_screen", kolmun_screen()).member("learning"), "record"),
            "37 6>289 4>369| #2=373?");
  json("kolmun_learn_resume", kolmun_learn_resume("37 6>289 4>373|"));
  json("kolmun_learn_restart", kolmun_learn_restart());

  // A whole session on the table of a player's report, the game pulling what the panel asks for:
  // once it asks for none, the answer is certain, and shown, though the code is not known yet.
  const std::string game = "9h5w9e380c78280k8w";
  const LeverTable table = decodedLeverCode(game);
  PillarState state = 37;
  kolmun_learn_begin(state);
  const auto learning = [&] {
    return *expectView("kolmun_screen", kolmun_screen()).member("learning");
  };
  for (int pulls = 0; pulls < 12; ++pulls) {
    const int lever = static_cast<int>(learning().member("awaitedLever")->number);
    if (lever == 0) {
      break;
    }
    state = applyLever(state, lever, table);
    kolmun_learn_observe(state);
  }
  const JsonValue certain = learning();
  EXPECT_NE(textOf(certain, "answer"), "");
  EXPECT_FALSE(certain.member("take")->boolean);
  // Pulled on until one table is left, the code is offered.
  LeverLearning tellingApart(37);
  state = 37;
  while (tellingApart.candidateCount() > 1) {
    const int lever = suggestLever(state, tellingApart.candidates());
    state = applyLever(state, lever, table);
    tellingApart.observe(lever, state);
  }
  kolmun_learn_resume(tellingApart.record().c_str());
  const JsonValue found = learning();
  EXPECT_EQ(textOf(found, "code"), game);
  EXPECT_TRUE(found.member("take")->boolean);
  const JsonValue taken = json("kolmun_learn_take_code", kolmun_learn_take_code());
  EXPECT_EQ(textOf(taken, "keep"), game);
  EXPECT_EQ(textOf(*taken.member("learning"), "record"), "");
  EXPECT_STREQ(kolmun_code(), game.c_str());

  // The answer from where the pillars stand, its second row looking otherwise.
  kolmun_set_pillars(state ^ 1);
  kolmun_compute();
  const JsonValue differs = json("kolmun_looks_different", kolmun_looks_different(2));
  EXPECT_TRUE(differs.member("learning")->member("observe")->boolean);

  // The whole screen: the pillars as set, the answer that follows them once asked for, its ticks,
  // and a refused reading recorded as the player insists.
  json("kolmun_reset", kolmun_reset());
  EXPECT_EQ(textOf(json("kolmun_take_code", kolmun_take_code(game.c_str())), "keep"), game);
  EXPECT_FALSE(json("kolmun_set_pillars", kolmun_set_pillars(42)).member("answered")->boolean);
  EXPECT_TRUE(json("kolmun_compute", kolmun_compute()).member("answered")->boolean);
  const JsonValue ticked = json("kolmun_tick", kolmun_tick(1, 1));
  EXPECT_TRUE(ticked.member("answer")->member("steps")->items.at(0).member("done")->boolean);
  EXPECT_EQ(json("kolmun_screen", kolmun_screen()).member("answer")->member("nextRow")->number, 2);
  kolmun_learn_begin(37);
  kolmun_learn_observe(37);
  EXPECT_EQ(json("kolmun_learn_insist", kolmun_learn_insist())
                .member("learning")
                ->member("pulls")
                ->items.size(),
            1U);

  std::set<std::string> declared;
  for (const auto& [name, view] : CORE_ENTRY_POINTS) {
    declared.insert(std::string(name));
  }
  EXPECT_EQ(called, declared);
}

} // namespace
} // namespace kolmun
