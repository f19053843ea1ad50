// libFuzzer target: a game's record read back from the browser's storage, which is
// outside input. A record refused changes nothing; one accepted resumes to a session that writes
// the same record and that every step of the panel can go on from.
#include "code_page.h"
#include "session.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The page keeps the record as UTF-8; the bridge hands the core its Windows-1252 form.
  const std::string record =
      kolmun::utf8ToWindows1252(std::string_view(reinterpret_cast<const char*>(data), size));

  kolmun::Session session;
  session.beginLearning(37);
  session.observe(289);
  const std::string before = session.screen().learning.record;
  const std::optional<kolmun::ScreenView> resumed = session.resumeLearning(record);
  if (!resumed) {
    require(session.screen().learning.record == before);
    return 0;
  }
  require(resumed->learning.record == record);
  kolmun::Session again;
  require(again.resumeLearning(resumed->learning.record).has_value());
  require(again.screen().learning.record == record);

  // Whatever the record held, the panel's steps go on from it.
  const int seed = size > 0 ? data[size - 1] : 0;
  session.observe(seed * 2 % kolmun::STATE_COUNT);
  session.takeOffer(0);
  session.undo();
  session.setPillars(seed);
  session.compute();
  session.looksDifferent(1);
  session.observe((seed * 7 + 1) % kolmun::STATE_COUNT);
  session.takeLearnedCode();
  return 0;
}
