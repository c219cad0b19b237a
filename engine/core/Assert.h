#pragma once
// Checks of what a caller promised: a programmer's error, never bad content or input (those are
// reported and survived; see Log.h). On in Debug builds, the sanitizer build among them, where a
// broken promise stops the program at once with the place and the promise; off in Release
// (NDEBUG), where they cost nothing and the code behaves as it did without them.
//
//   SUGAR_ASSERT(index < table.size(), "colour index outside the table");
//   SUGAR_ASSERT(handle, "dereferenced an empty handle");
namespace engine::detail {

// Writes "assertion failed: <message> (<condition>) at <file>:<line>" to stderr and aborts.
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine::detail

#ifdef NDEBUG
#define SUGAR_ASSERTS_ON 0
// sizeof keeps the condition unevaluated but still "used", so Release warns of nothing.
#define SUGAR_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define SUGAR_ASSERTS_ON 1
#define SUGAR_ASSERT(condition, message)                                                            \
  ((condition) ? static_cast<void>(0)                                                              \
               : ::engine::detail::assertionFailed(#condition, message, __FILE__, __LINE__))
#endif
