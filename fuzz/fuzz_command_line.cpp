// Fuzz target: the command line, one argument per NUL-separated piece of the input; an error is
// always one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args = {"sugarspin"};
  std::string piece;
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(piece);
      piece.clear();
    } else {
      piece += static_cast<char>(data[i]);
    }
  }
  args.push_back(piece);
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const app::ParseResult r = app::parseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (r.error.find('\n') != std::string::npos) __builtin_trap();
  return 0;
}
