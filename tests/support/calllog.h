// Reads back the call log of the sketch controls: every logged line
// "Op(args)" (with " refused" appended when the control refused the
// arguments) turned into its operation, its numbers and its quoted texts,
// and a few views on a list of such calls.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// One logged call: the operation, every number among its arguments in
// order (points of a list included), its quoted texts and whether the
// control refused it.
struct LoggedCall {
  std::string op;
  std::vector<double> n;
  std::vector<std::string> texts;
  bool refused = false;
};

using LoggedCalls = std::vector<LoggedCall>;

inline LoggedCall ParseCall(const std::string& line) {
  LoggedCall call;
  const size_t open = line.find('(');
  call.op = line.substr(0, open);
  if (open == std::string::npos) return call;
  size_t close = line.rfind(')');
  if (close == std::string::npos || close < open) close = line.size();
  call.refused = close < line.size() && line.compare(close + 1, std::string::npos, " refused") == 0;
  size_t i = open + 1;
  while (i < close) {
    const char ch = line[i];
    if (ch == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) end = line.size();
      call.texts.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (ch == '-' || ch == '+' || ch == '.' || (ch >= '0' && ch <= '9')) {
      char* end = nullptr;
      const double v = std::strtod(line.c_str() + i, &end);
      const size_t used = static_cast<size_t>(end - (line.c_str() + i));
      if (used == 0) {
        ++i;
        continue;
      }
      call.n.push_back(v);
      i += used;
    } else {
      ++i;
    }
  }
  return call;
}

inline LoggedCalls ParseCalls(const std::vector<std::string>& lines) {
  LoggedCalls calls;
  calls.reserve(lines.size());   // a sketch logs thousands: no moves of the parsed calls
  for (const std::string& line : lines) calls.push_back(ParseCall(line));
  return calls;
}

// The calls of one operation, in order.
inline LoggedCalls CallsOf(const LoggedCalls& calls, const std::string& op) {
  LoggedCalls found;
  for (const LoggedCall& c : calls)
    if (c.op == op) found.push_back(c);
  return found;
}

// The first text of every call of one operation, in order.
inline std::vector<std::string> TextsOf(const LoggedCalls& calls, const std::string& op) {
  std::vector<std::string> texts;
  for (const LoggedCall& c : calls)
    if (c.op == op && !c.texts.empty()) texts.push_back(c.texts[0]);
  return texts;
}

// A drawing call (Draw... or ExtrudeOutline) with the style and element
// code in force: the colour of the last SetStyle (the fill colour for a
// fill pass, whose fill style is not 3), its fill style and the code of
// the last SetElementCode.
struct DrawnCall {
  std::string op;
  std::vector<double> n;
  std::vector<std::string> texts;
  long colour = -1;
  int fillStyle = -1;
  long code = 0;
};

inline std::vector<DrawnCall> DrawnCalls(const LoggedCalls& calls) {
  std::vector<DrawnCall> drawn;
  long colour = -1, code = 0;
  int fillStyle = -1;
  for (const LoggedCall& c : calls) {
    if (c.op == "SetStyle" && !c.n.empty()) {
      colour = static_cast<long>(c.n[0]);
      fillStyle = c.n.size() > 2 && c.texts.empty() ? static_cast<int>(c.n[2]) : -1;
    } else if (c.op == "SetElementCode" && !c.n.empty()) {
      code = static_cast<long>(c.n[0]);
    } else if (c.op.rfind("Draw", 0) == 0 || c.op == "ExtrudeOutline") {
      drawn.push_back({c.op, c.n, c.texts, colour, fillStyle, code});
    }
  }
  return drawn;
}
