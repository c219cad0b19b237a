#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
  // Straight to stderr, unbuffered: the log's sinks may be what is broken.
  std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
