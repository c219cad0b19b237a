// Decimal numbers from text: the whole text must be one finite number in from_chars' own form,
// whichever standard library reads it (the web build's has its own reader for this).
#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* text;
  bool taken;
  double value;
};

TEST(NumberText, TakesWholeFiniteDecimalsOnly) {
  const Case cases[] = {
      {"1.5", true, 1.5},      {"-0.25", true, -0.25}, {".5", true, 0.5},     {"3", true, 3},
      {"1e3", true, 1000},     {"2.", true, 2},        {"", false, 0},        {" 1", false, 0},
      {"1 ", false, 0},        {"+1", false, 0},       {"0x10", false, 0},    {"1e", false, 0},
      {"1,5", false, 0},       {"inf", false, 0},      {"nan", false, 0},     {"1e999", false, 0},
      {"-", false, 0},         {"abc", false, 0},
  };
  for (const Case& c : cases) {
    double d = -7;
    float f = -7;
    EXPECT_EQ(engine::parseFiniteDouble(c.text, d), c.taken) << '"' << c.text << '"';
    EXPECT_EQ(engine::parseFiniteFloat(c.text, f), c.taken) << '"' << c.text << '"';
    if (c.taken) {
      EXPECT_DOUBLE_EQ(d, c.value) << c.text;
      EXPECT_FLOAT_EQ(f, static_cast<float>(c.value)) << c.text;
    } else {
      EXPECT_EQ(d, -7) << "a refused text leaves the number as it was: " << c.text;
      EXPECT_EQ(f, -7) << c.text;
    }
  }
}

}  // namespace
