// Prints what the page needs before the core is loaded, the lasting view: run at build time, so
// that the page can draw itself while its WebAssembly module is still on the way. With
// --contract, prints instead the fields of every view that crosses to the page, for the tests
// that check the page's readers against them.
#include "json_view.h"

#include <cstdio>
#include <string_view>

// puts ends the text with a line break, which also hands it on: the runtime writes a line once it
// is whole.
int main(int argc, char** argv) {
  const bool contract = argc > 1 && std::string_view(argv[1]) == "--contract";
  const std::string text =
      contract ? kolmun::web::pageContract() : kolmun::web::JsonWriter::of(kolmun::lastingView());
  return std::puts(text.c_str()) >= 0 ? 0 : 1;
}
