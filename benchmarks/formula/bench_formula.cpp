// Reads a CDouble holding "2*a+b" (two parser variables) 1,000,000 times:
// every read rewrites and evaluates the formula. Beside it, muparser sets
// the same expression and evaluates it each time. Prints both times and the
// ratio.
#include <CDouble.h>
#include <QORParser.h>

#include <muParser.h>

#include <chrono>
#include <cstdio>

int main() {
  const int kReads = 1000000;
  CQORParser parser;
  parser.AddVariable("a", "erste", "m", 1.5);
  parser.AddVariable("b", "zweite", "m", 2.25);
  CDouble number("2*a+b");
  number.m_pParser = &parser;

  double sum = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kReads; ++i) sum += number.GetValue();
  double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  double a = 1.5, b = 2.25, sumMu = 0;
  mu::Parser mu;
  mu.DefineVar("a", &a);
  mu.DefineVar("b", &b);
  start = std::chrono::steady_clock::now();
  for (int i = 0; i < kReads; ++i) {
    mu.SetExpr("2*a+b");
    sumMu += mu.Eval();
  }
  double theirs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (sum != sumMu) {
    std::printf("results differ: %.17g against %.17g\n", sum, sumMu);
    return 1;
  }
  std::printf("CDouble::GetValue      %d reads: %.3f s (%.0f ns each)\n", kReads, ours, ours * 1e9 / kReads);
  std::printf("muparser SetExpr+Eval  %d times: %.3f s (%.0f ns each)\n", kReads, theirs, theirs * 1e9 / kReads);
  std::printf("ratio CDouble / muparser: %.2f\n", ours / theirs);
  return 0;
}
