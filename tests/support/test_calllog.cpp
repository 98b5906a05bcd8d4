// The call-log reader the sketch tests build on: operations, numbers in
// every notation the log writes, quoted texts that hold digits or
// brackets, the refused mark, and lines that are cut short.
#include <calllog.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CallLogReader, ReadsOperationNumbersTextsAndTheRefusedMark) {
  struct Case {
    const char* line;
    const char* op;
    std::vector<double> n;
    std::vector<std::string> texts;
    bool refused;
  } cases[] = {
      {"SetStyle(4210880, 0, 3, 1)", "SetStyle", {4210880, 0, 3, 1}, {}, false},
      {"DrawLine(-1.5, .25, +2, 1e+06)", "DrawLine", {-1.5, 0.25, 2, 1e6}, {}, false},
      {"DrawText(10, 20, \"12 kN (max)\", 0)", "DrawText", {10, 20, 0}, {"12 kN (max)"}, false},
      {"DrawPolygon(2, [0 0, 1 -1]) refused", "DrawPolygon", {2, 0, 0, 1, -1}, {}, true},
      {"SetTitle(\"a\", \"b 2\")", "SetTitle", {}, {"a", "b 2"}, false},
      {"EndScene()", "EndScene", {}, {}, false},
      {"EndScene", "EndScene", {}, {}, false},
      {"DrawLine(1, 2", "DrawLine", {1, 2}, {}, false},
      {"DrawText(1, \"open", "DrawText", {1}, {"open"}, false},
      {"Clear() refusedX", "Clear", {}, {}, false},
  };
  for (const Case& c : cases) {
    const LoggedCall call = ParseCall(c.line);
    EXPECT_EQ(call.op, c.op) << c.line;
    EXPECT_EQ(call.n, c.n) << c.line;
    EXPECT_EQ(call.texts, c.texts) << c.line;
    EXPECT_EQ(call.refused, c.refused) << c.line;
  }
}

TEST(CallLogReader, DrawnCallsCarryTheStyleAndCodeInForce) {
  const LoggedCalls calls = ParseCalls({
      "DrawLine(0, 0, 1, 1)",
      "SetStyle(255, 0, 5, 1)",
      "SetElementCode(7)",
      "DrawPolygon(1, [0 0])",
      "SetStyle(65280, 10, \"Arial\")",
      "ExtrudeOutline(1, 0, 0, 0, 0, 1)",
      "SetElementCode(0)",
      "DefineOutline(1)",
      "DrawText(0, 0, \"x\")",
  });
  const std::vector<DrawnCall> drawn = DrawnCalls(calls);
  ASSERT_EQ(drawn.size(), 4u);
  struct Want {
    const char* op;
    long colour;
    int fillStyle;
    long code;
  } want[] = {{"DrawLine", -1, -1, 0}, {"DrawPolygon", 255, 5, 7}, {"ExtrudeOutline", 65280, -1, 7},
              {"DrawText", 65280, -1, 0}};
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].op, want[i].op) << i;
    EXPECT_EQ(drawn[i].colour, want[i].colour) << i;
    EXPECT_EQ(drawn[i].fillStyle, want[i].fillStyle) << i;
    EXPECT_EQ(drawn[i].code, want[i].code) << i;
  }
  EXPECT_EQ(drawn[3].texts, std::vector<std::string>{"x"});
  EXPECT_EQ(CallsOf(calls, "SetStyle").size(), 2u);
  EXPECT_EQ(TextsOf(calls, "SetStyle"), std::vector<std::string>{"Arial"});
}
