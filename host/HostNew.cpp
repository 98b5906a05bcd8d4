// `new FILE PROGRAM/MODULE`: a new position of a module, made by its plug-in
// ("CreateEmptyDoc") with the plug-in's defaults, saved as FILE. Nothing is
// written when FILE exists, the module is unknown or the folder refuses.
#include "Host.h"
#include "HostWindows.h"

#include <qrdom.h>
#include <qwinpath.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// Whether a file can be made in `folder`: a probe file is made and removed.
bool FolderTakesFiles(const std::string& folder, std::string& why) {
  std::string probe = folder + "/.borvik2005-new." + std::to_string(getpid());
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}

}  // namespace

int HostNewPosition(const std::string& file, const std::string& programModule, std::ostream& out,
                    std::ostream& err) {
  size_t slash = programModule.find('/');
  if (slash == std::string::npos || slash == 0 || slash + 1 == programModule.size()) {
    err << "error: " << programModule << ": give the program and module as PROGRAM/MODULE, e.g. WAND/M5\n";
    return kHostUsage;
  }
  std::string prog = programModule.substr(0, slash), module = programModule.substr(slash + 1);
  for (char& c : prog) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (char& c : module) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string why;
  CProgDB::ProgEntry* entry = HostPlugInProgram(prog.c_str(), module.c_str(), why);
  if (!entry) {
    err << "error: " << why << " (borvik2005 programs lists them); nothing written\n";
    return kHostUsage;
  }
  if (file.find('\\') != std::string::npos) {
    err << "error: " << file << ": a path holding \"\\\" cannot be used\n";
    return kHostUsage;
  }
  struct stat st;
  if (lstat(file.c_str(), &st) == 0) {
    err << "error: " << file << " exists; new never replaces a file\n";
    return kHostPositionFailed;
  }
  std::string folder = HostParentFolder(file);
  struct stat dir;
  if (stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
    err << "error: " << folder << ": no such folder\n";
    return kHostUsage;
  }
  if (!FolderTakesFiles(folder, why)) {
    err << "error: cannot write into " << folder << ": " << why << "; nothing written\n";
    return kHostPositionFailed;
  }

  // The main dialog learns the program and module from a document that
  // names them; the plug-in then makes the new position with its defaults.
  int keyDoc = QRDOM_CreateDoc("");
  int root = keyDoc ? QRDOM_GetRootElement(keyDoc) : 0;
  if (root) {
    QRDOM_SetString(root, "progname", prog.c_str());
    QRDOM_SetString(root, "modulename", module.c_str());
  }
  int doc = 0;
  std::string error;
  {
    CHostWindows windows(*entry);
    if (!windows.Ok()) {
      error = windows.Error();
    } else if (!root || entry->SetData(windows.Main(), keyDoc) != 1) {
      error = "the plug-in took no document";
    } else if (!(doc = entry->CreateEmptyDoc(windows.Main()))) {
      error = "the plug-in made no new position";
    }
  }
  bool saved = false;
  if (doc) {
    // Saved under its absolute path, by which the replacement notes why it failed.
    const std::string absolute = HostAbsolutePath(file);
    std::string win = QorFromOsPath(absolute);
    // The file may have come meanwhile: it is never replaced.
    if (lstat(file.c_str(), &st) == 0) error = file + " exists; new never replaces a file";
    else if (!(saved = QRDOM_SaveDocAs(doc, win.c_str()) != FALSE))
      error = "cannot save " + file + HostWhyNotWritten(absolute, absolute, "the position file");
    QRDOM_CloseDoc(doc);
  }
  if (keyDoc) QRDOM_CloseDoc(keyDoc);
  if (!saved) {
    err << "error: " << error << "; nothing written\n";
    return kHostPositionFailed;
  }
  out << file << "  " << prog << "/" << module << "  new position with the plug-in's defaults\n";
  return kHostOk;
}
