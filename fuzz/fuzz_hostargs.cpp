// The host program's command line: the input, split at NUL bytes, is an
// argument vector. The parser must accept or refuse it without harm, and
// what it accepts must be a complete command; the host then runs it in the
// scratch folder, whose program folder holds no descriptions.
#include <Host.h>

#include "qorfuzz.h"

#include <sstream>
#include <string>
#include <vector>

QOR_FUZZ_TARGET(hostargs) {
  if (size > 4096) return 0;
  std::vector<std::string> args;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty() || args.empty()) args.push_back(current);

  HostArgs parsed;
  std::string error;
  bool ok = ParseHostArgs(args, parsed, error);
  if (ok == !error.empty()) QOR_FUZZ_FAIL();
  if (ok) {
    switch (parsed.command) {
      case HostCommand::kNone: QOR_FUZZ_FAIL();
      case HostCommand::kPrograms: if (!parsed.paths.empty()) QOR_FUZZ_FAIL(); break;
      case HostCommand::kList: if (parsed.paths.size() != 1) QOR_FUZZ_FAIL(); break;
      case HostCommand::kCalc:
      case HostCommand::kConvert: if (parsed.paths.empty()) QOR_FUZZ_FAIL(); break;
      case HostCommand::kNew: if (parsed.paths.size() != 2) QOR_FUZZ_FAIL(); break;
      case HostCommand::kShow: if (parsed.paths.size() != 1 || parsed.pngDir.empty()) QOR_FUZZ_FAIL(); break;
      case HostCommand::kEdit: if (parsed.paths.size() != 1) QOR_FUZZ_FAIL(); break;
      default: break;
    }
    for (const std::string& p : parsed.paths)
      if (p.empty()) QOR_FUZZ_FAIL();
  }
  if (parsed.force && parsed.command != HostCommand::kCalc && ok) QOR_FUZZ_FAIL();
  if (!parsed.pngDir.empty() && parsed.command != HostCommand::kShow && ok) QOR_FUZZ_FAIL();

  QorFuzzScratch scratch;
  std::ostringstream out, err;
  int code = RunHost(args, out, err);
  if (code < 0 || code > 4) QOR_FUZZ_FAIL();
  if (!ok && code != 2) QOR_FUZZ_FAIL();
  return 0;
}
