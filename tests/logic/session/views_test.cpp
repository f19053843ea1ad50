// Every view's declared fields are its members, each once and in the order the record keeps
// them: a field named for the wrong member, or twice, would cross the boundary under the wrong
// name. (A field list that misses a member does not compile.)
#include "views.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

namespace kolmun {
namespace {

template <typename View> std::string misplacedFields() {
  View view{};
  using Fields = std::remove_cvref_t<decltype(ViewFields<View>::fields)>;
  constexpr std::size_t count = std::tuple_size_v<Fields>;
  const auto members = view_detail::membersOf<count>(view);
  std::string misplaced;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((static_cast<const void*>(&(view.*std::get<I>(ViewFields<View>::fields).member)) ==
              static_cast<const void*>(&std::get<I>(members))
          ? void()
          : void(misplaced += std::string(std::get<I>(ViewFields<View>::fields).name) + " ")),
     ...);
  }
  (std::make_index_sequence<count>{});
  return misplaced;
}

template <typename View> void expectFieldsInPlace() {
  EXPECT_EQ(misplacedFields<View>(), "") << ViewFields<View>::name;
}

template <typename... Views> void expectEveryFieldInPlace() {
  (expectFieldsInPlace<Views>(), ...);
}

TEST(Views, EachFieldIsItsOwnMemberInOrder) {
  expectEveryFieldInPlace<PillarLook, StateView, PullView, AnswerView, CodeCheckView, LinkView,
                          SettingsView, SettingsConfirmation, OutcomeView, LearningView, ScreenView,
                          PillarView, ListDefinitionView, LastingView>();
}

} // namespace
} // namespace kolmun
