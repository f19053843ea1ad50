// Prints what the page needs before the core is loaded (kolmun_page_data): run at build time, so
// that the page can draw itself while its WebAssembly module is still on the way.
#include "core_api.h"

#include <cstdio>

// puts ends the text with a line break, which also hands it on: the runtime writes a line once it
// is whole.
int main() {
  return std::puts(kolmun_page_data()) >= 0 ? 0 : 1;
}
