// Formulas as a person types them: evaluated by a parser with a parent chain
// of variables, and taken as a formula number (decimal commas allowed).
// Evaluating never changes the parser's variables.
#include <CDouble.h>
#include <QORParser.h>
#include <windows.h>

#include "qorfuzz.h"

#include <cstring>
#include <string>

namespace fuzz_formula {

double Value(CQORParser& parser, const char* name) {
  void* p = nullptr;
  if (!parser.m_Variables.Lookup(name, p)) QOR_FUZZ_FAIL();
  return static_cast<ParserVariable*>(p)->value;
}

}  // namespace fuzz_formula

QOR_FUZZ_TARGET(formula) {
  if (size > 4096) return 0;   // a formula is a line of text
  QorFuzzScratch scratch;
  std::string text(reinterpret_cast<const char*>(data), size);   // cut at a NUL, as a C string is

  CQORParser parent;
  parent.AddVariable("a", "A", "m", 2.5);
  parent.AddVariable("Gruppe\\b", "B", "kN", -4);
  CQORParser parser;
  parser.m_pParent = &parent;
  parser.AddVariable("c", "C", "", 1e300);
  parser.AddVariable("a", "own a", "", 7);

  double result = 0;
  (void)parser.Evaluate(text.c_str(), &result);
  if (Value(parent, "a") != 2.5 || Value(parent, "b") != -4 || Value(parser, "c") != 1e300 ||
      Value(parser, "a") != 7 || parser.m_Variables.GetCount() != 2 || parent.m_Variables.GetCount() != 2)
    QOR_FUZZ_FAIL();

  CDouble number(0.0, &parser);
  number.SetText(text.c_str());
  (void)number.GetValue();
  (void)std::strlen(number.GetText());
  CDouble copy(number);
  (void)(copy == number);   // not asserted: a formula may roll dice
  CDouble formula(text.c_str());
  (void)formula.GetValue();
  return 0;
}
