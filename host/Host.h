// The host program borvik2005: how a person runs the system without a
// screen. It builds the program catalogue once, loads the plug-ins once and
// keeps them, and drives them through the parameter document:
//
//   programs                      the catalogue
//   list FOLDER                   what each file of a folder is and the positions each
//                                 takes loads or values from (changes nothing)
//   calc [--force] FOLDER|FILE... calculates positions and builds their result documents,
//                                 with the verdict of each position's checks; the
//                                 positions others take loads or values from go first
//   convert FOLDER|FILE...        brings position files of older modules up to date
//   new FILE PROGRAM/MODULE       a new position made by the module's plug-in (HostNew.cpp)
//   show FILE --png DIR           each page of the position's input dialog and preview
//                                 window painted into a PNG (HostShow.cpp)
//   edit FILE                     the position in its plug-in's windows on the display,
//                                 saved on OK (HostEdit.cpp)
//
// Except in `edit`, nobody answers the dialogs: before each position the UI driver is reset
// and given the host's answers (see host/Host.cpp). Paths from the command
// line are used as given (relative ones against the current folder); no
// shell sees them and nothing read from a file is called as an address.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Exit codes.
enum HostExitCode {
  kHostOk = 0,            // every position went through
  kHostPositionFailed = 1,  // some position failed; the others were still done
  kHostUsage = 2,         // usage error or a path that does not exist
  kHostNoPrograms = 3,    // no program descriptions, or no plug-in loads
  kHostChecksNotMet = 4,  // every position calculated, some check not met
};

enum class HostCommand { kNone, kHelp, kPrograms, kList, kCalc, kConvert, kNew, kShow, kEdit };

// A parsed command line.
struct HostArgs {
  HostCommand command = HostCommand::kNone;
  bool verbose = false;   // -v: print what the help-text callback gets
  bool force = false;     // calc --force
  std::string pngDir;     // show --png DIR
  std::vector<std::string> paths;
};

// Parses the arguments after the program name. On a usage error returns
// false with the reason in `error`.
bool ParseHostArgs(const std::vector<std::string>& args, HostArgs& parsed, std::string& error);

// The help text `--help` prints.
const char* HostUsageText();

// `new` and `show` (the catalogue and plug-ins come with the host run that
// calls them). Exit codes as above.
int HostNewPosition(const std::string& file, const std::string& programModule, std::ostream& out,
                    std::ostream& err);
int HostShowPosition(const std::string& file, const std::string& pngDir, std::ostream& out, std::ostream& err);

// `edit`: opens the display through `openDisplay` (RunHost gives the X
// display of $DISPLAY; null with the reason in `why` when there is none).
class CQorDisplay;
using HostDisplayOpener = std::function<std::unique_ptr<CQorDisplay>(std::string* why)>;
int HostEditPosition(const std::string& file, const HostDisplayOpener& openDisplay, std::ostream& out,
                     std::ostream& err);
// The lock file `edit` keeps beside a position while it is open: beside the
// file itself, a link resolved, so that every name of the file has one lock.
std::string HostEditLockPath(const std::string& file);

// Runs the host on parsed or raw arguments; reports go to `out`, usage
// errors, path errors and positions that failed to `err`. Returns the exit code. The catalogue and the plug-ins
// come from the program folder (the parent of the exe folder).
int RunHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
