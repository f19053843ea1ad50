// Throw helpers and operator new of the C++ library for Kolmun.exe, built without exceptions.
// Where the library would throw, the program ends, as an exception that nothing catches would end
// it. These stand in for the library's own versions, which throw and so would bring in all of
// exception handling; should the program come to need another one, linking fails on the
// library's copy of these.
#include <cstdlib>
#include <new>

namespace std {

void __throw_bad_alloc() {
  std::abort();
}

void __throw_bad_array_new_length() {
  std::abort();
}

void __throw_length_error(const char* /*what*/) {
  std::abort();
}

void __throw_logic_error(const char* /*what*/) {
  std::abort();
}

// What std::string's position-checked members call.
void __throw_out_of_range_fmt(const char* /*format*/, ...) {
  std::abort();
}

} // namespace std

// Only the plain form is used; the others would come from the library and call this one.
void* operator new(std::size_t size) {
  if (void* memory = std::malloc(size != 0 ? size : 1)) {
    return memory;
  }
  std::abort();
}
