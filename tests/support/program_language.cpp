// Linked into every test executable: the tests run in the program's own Italian whatever
// the locale of the shell that starts them (ctest or a direct run). The tests of the
// other languages and of the locale set their own.
#include <stdlib.h>

namespace {

const bool ItalianInterface = [] { return ::setenv("LC_ALL", "C", 1) == 0; }();

}  // namespace
