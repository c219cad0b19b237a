// Shared test entry: keeps the engine's log quiet so test output shows only test results.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps a little of its parsed configuration and caches for good (a known leak of the
// library, not of ours); every binary that draws texts, the in-process game sessions too, meets it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// GCC 12's sanitizer runtime follows each __tls_get_addr to learn a thread's dynamic TLS blocks
// (the thread-locals of a library opened later: the OpenGL driver's LLVM). A block that begins
// 16 bytes past a page is taken for a glibc 2.19 block and its size read from the two words before
// it, which today are the allocator's own chunk header: the leak check at exit is then handed a
// range that is no memory, and its tracer dies ("Tracer caught signal 11") after every test has
// passed. Where the block lands follows the run's allocations (its paths, the code before it), so
// a change or another folder can make one test fail every time. Without the interceptor the
// blocks are still searched: glibc allocates them with malloc and the thread's vector holds them.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::log::setQuiet(true);
  return RUN_ALL_TESTS();
}
