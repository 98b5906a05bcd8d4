// Command lines and paths: a command line is split by the Windows rules, and
// the arguments, quoted again, split back to themselves; paths are converted
// to the Linux form and back, inside the scratch folder and as given;
// wildcards are matched.
#include <windows.h>

#include "qorfuzz.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fuzz_cmdline {

// One argument quoted so that the Windows rules give it back.
std::string Quote(const std::string& arg) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') out.append(backslashes * 2 + 1, '\\');
    else out.append(backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

}  // namespace fuzz_cmdline

QOR_FUZZ_TARGET(cmdline) {
  if (size > 8192) return 0;
  QorFuzzScratch scratch;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string line = text.c_str();   // the command line as a C string

  std::vector<std::string> args = QorSplitCommandLine(line.c_str());
  std::string again = "prog";
  for (size_t i = 1; i < args.size(); ++i) again += " " + Quote(args[i]);
  std::vector<std::string> back = QorSplitCommandLine(again.c_str());
  if (back.size() != (args.empty() ? 1 : args.size()) || back[0] != "prog") QOR_FUZZ_FAIL();
  for (size_t i = 1; i < args.size(); ++i)
    if (back[i] != args[i]) QOR_FUZZ_FAIL();

  // Paths: as given, and below the scratch folder where case matching looks
  // at real entries.
  std::filesystem::create_directories(scratch.Os("Mixed/Case"));
  for (const std::string& path : {line, scratch.Win(line), scratch.Win("mixed\\CASE\\") + line}) {
    std::string os = QorToOsPath(path.c_str());
    (void)QorToOsPathAsWritten(path.c_str());
    (void)QorFromOsPath(os);
  }
  size_t split = line.find('|');
  if (split != std::string::npos)
    (void)QorWildcardMatch(line.substr(0, split).c_str(), line.substr(split + 1).c_str());
  return 0;
}
