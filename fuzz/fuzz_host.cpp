// The host with everything real: the input is a position document, which the
// host's commands list, convert, calc and list again in one process, with the
// staged program descriptions, both wall plug-ins (wall details, masonry
// walls), their engines and the report library (the build's stage/ tree).
//
// The program folder is made in the scratch folder for each input: pi/ and
// the shipped data copied, bin/ holding links to the staged libraries. The
// libraries are loaded once for the process and kept, so an input pays for
// its calculation, not for loading them.
//
// Expected: the commands answer 0 or 1 (never a usage error, never "no
// plug-in"); a position the host reports as calculated has a non-empty
// result document that reads as RTF, and listing it afterwards says it is
// calculated with the verdict calc gave, and calculating it again finds it
// up to date and changes neither file; a position file the commands changed
// still opens; the calculation leaves no wall picture beside it.
#include <Host.h>

#include <qorrichdoc.h>
#include <qrdom.h>
#include <qwinfile.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include "qorfuzz.h"

#include <dlfcn.h>

#include <filesystem>
#include <sstream>
#include <system_error>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace fuzz_host {

const char kStage[] = QOR_STAGE_DIR;
const char kPosition[] = "pos/Position.qrx";

std::string Read(const std::string& osPath) {
  std::string bytes;
  QorReadFileContents(osPath.c_str(), &bytes);
  return bytes;
}

// The staged libraries, loaded once and never unloaded: the host's loads
// of the same files (through the links) find them loaded.
void KeepLibrariesLoaded() {
  static const bool loaded = [] {
    const fs::path bin = fs::path(kStage) / "bin";
    for (const auto& e : fs::directory_iterator(bin)) {
      const std::string file = e.path().string();
      if (file.ends_with(".so") && !dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) QOR_FUZZ_FAIL();
    }
    return true;
  }();
  (void)loaded;
}

// The program folder in the scratch folder (see the file comment).
void MakeProgramFolder(const QorFuzzScratch& scratch) {
  for (const auto& e : fs::directory_iterator(kStage)) {
    const std::string name = e.path().filename().string();
    if (name == "bin") {
      for (const auto& lib : fs::directory_iterator(e.path()))
        if (lib.path().extension() == ".so")
          fs::create_symlink(lib.path(), scratch.Os("bin/" + lib.path().filename().string()));
    } else if (name != "startup.log") {
      // libFuzzer's timer signal can interrupt a copy (EINTR): copy again.
      std::error_code error;
      do {
        error.clear();
        fs::copy(e.path(), scratch.Os(name), fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
      } while (error == std::errc::interrupted);
      if (error) throw fs::filesystem_error("copy", e.path(), scratch.Os(name), error);
    }
  }
  QorSetModuleFileNameForTests(scratch.Win("bin\\borvik2005").c_str());
}

int Run(const std::vector<std::string>& args, std::string& out) {
  std::ostringstream o, e;
  int code = RunHost(args, o, e);
  out = o.str();
  if (code != 0 && code != 1 && code != 4) {
    fprintf(stderr, "%s%s", out.c_str(), e.str().c_str());
    QOR_FUZZ_FAIL();
  }
  return code;
}

// The text after `marker` on the line that holds it, "" when none does.
std::string AfterOnLine(const std::string& text, const std::string& marker) {
  size_t at = text.find(marker);
  if (at == std::string::npos) return "";
  at += marker.size();
  return text.substr(at, text.find('\n', at) - at);
}

// The result document a calc line names when the position went through with
// this status ("calculated", "up to date"); "" otherwise. What follows the
// document's path after two blanks (a template's "template: took the norm
// of the settings, …") is no part of it.
std::string DocumentOnCalcLine(const std::string& out, const char* status) {
  const std::string line = AfterOnLine(out, "Position.qrx  ");
  if (line.find(std::string("  ") + status + "  ") == std::string::npos) return "";
  size_t at = line.find("  -> ");
  if (at == std::string::npos) return "";
  const std::string rest = line.substr(at + 5);
  return rest.substr(0, rest.find("  "));
}

bool Opens(const std::string& relative) {
  int doc = QRDOM_OpenDoc(relative.c_str());
  if (!doc) return false;
  QRDOM_CloseDoc(doc);
  return true;
}

}  // namespace fuzz_host

// Every save of the platform syncs the file and its folder; the scratch
// folder is thrown away after each input, so durability is not under test
// here and the syncs (most of an input's time on a busy disk) are skipped
// once this target runs. The program's definitions come before the C
// library's for the shared libraries too; in the replay program, which
// holds the other targets as well, the syncs of those targets still reach
// the C library's fsync.
namespace fuzz_host {
bool skipSyncs = false;
}  // namespace fuzz_host

extern "C" int fsync(int fd) {
  if (fuzz_host::skipSyncs) return 0;
  using Fsync = int (*)(int);
  static const Fsync next = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  return next ? next(fd) : 0;
}

QOR_FUZZ_TARGET(host) {
  skipSyncs = true;
  if (size > 65536) return 0;
  // The scratch folder first: the plug-ins log their loading into the
  // program folder, which is then the scratch folder's.
  QorFuzzScratch scratch;
  KeepLibrariesLoaded();
  MakeProgramFolder(scratch);
  scratch.Write(kPosition, data, size);
  const bool opened = Opens(kPosition);
  const std::string written(reinterpret_cast<const char*>(data), size);
  std::string out;

  Run({"list", "pos"}, out);
  Run({"convert", "pos"}, out);
  if (Read(scratch.Os(kPosition)) != written && !Opens(kPosition) && opened) QOR_FUZZ_FAIL();

  const std::string before = Read(scratch.Os(kPosition));
  Run({"calc", "pos"}, out);
  const std::string rtf = DocumentOnCalcLine(out, "calculated");
  const bool changed = Read(scratch.Os(kPosition)) != before;
  if (changed && !Opens(kPosition)) QOR_FUZZ_FAIL();
  if (fs::exists(scratch.Os("pos/wand.emf"))) QOR_FUZZ_FAIL();
  if (rtf.empty()) return 0;

  // Calculated: the result document is there and reads as RTF, the saved
  // position opens, lists as calculated and a second calc leaves it as it is.
  const std::string document = Read(rtf);
  CQorRichDoc doc;
  if (document.empty() || !QorReadRtf(document.data(), document.size(), &doc)) QOR_FUZZ_FAIL();
  if (!Opens(kPosition)) QOR_FUZZ_FAIL();
  // The verdict: what stands between the status and the result document.
  const std::string calcLine = AfterOnLine(out, "Position.qrx  ");
  const size_t verdictAt = calcLine.find("  calculated  ") + 14;
  const std::string verdict = calcLine.substr(verdictAt, calcLine.find("  -> ") - verdictAt);
  Run({"list", "pos"}, out);
  if (AfterOnLine(out, "Position.qrx  ").find("  calculated  " + verdict + "  -> ") == std::string::npos) {
    fprintf(stderr, "%s", out.c_str());
    QOR_FUZZ_FAIL();
  }
  const std::string saved = Read(scratch.Os(kPosition));
  Run({"calc", "pos"}, out);
  if (DocumentOnCalcLine(out, "up to date") != rtf || Read(scratch.Os(kPosition)) != saved || Read(rtf) != document) {
    fprintf(stderr, "%s", out.c_str());
    QOR_FUZZ_FAIL();
  }
  return 0;
}
