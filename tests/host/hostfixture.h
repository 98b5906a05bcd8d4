// The fixture of the host program's tests (test_host and its
// test_host_*.cpp): the host library on a program folder of the test's own
// (bin/ with the test plug-in, the test engine and the report library; pi/
// with descriptions), and the staged program run as a process.
#pragma once

#include <Host.h>

#include <BaseData.h>
#include <ProgDB.h>
#include <RegSettings.h>

#include <qorrichdoc.h>
#include <qrdom.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include "hostprocess.h"
#include "qortest.h"
#include "wandtestposition.h"

#include <gtest/gtest.h>

#include <qwinfileerrors.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace hostfixture {

namespace fs = std::filesystem;

using hosttest::BuildDir;
using hosttest::ExitCodeOf;
using hosttest::RunProcess;
using hosttest::SpawnProcess;
using hosttest::SpawnProcessAs;

typedef std::map<std::string, std::string> Attrs;

inline int CountOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The examples of one wall plug-in: masonry-wall positions (modules M1, M2)
// for Murcheck, the others for Murdetail.
inline std::vector<fs::path> ExamplesOfPlugin(bool masonryWall) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(QOR_EXAMPLES_DIR)) {
    if (e.path().extension() != ".qrx") continue;
    int doc = QRDOM_OpenDoc(QorFromOsPath(e.path().string()).c_str());
    const char* module = doc ? QRDOM_GetString(QRDOM_GetRootElement(doc), "modulename") : nullptr;
    std::string code = module ? module : "";
    QRDOM_CloseDoc(doc);
    if ((code == "M1" || code == "M2") == masonryWall) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class Host : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    for (const char* d : {"bin", "pi", "pos"}) fs::create_directories(m_dir.Os(d));
    Link(QorTestBinDir() + "/HostTestPlugin.so", "bin/HostTestPlugin.so");
    Link(QorTestBinDir() + "/BaseDataEngine.so", "bin/BaseDataEngine.so");
    Link(BuildDir() + "/stage/bin/qorrtfx.so", "bin/qorrtfx.so");
    QorSetModuleFileNameForTests(m_dir.Win("bin\\borvik2005").c_str());
    Describe("T1", "HostTestPlugin.dll");
    // A module whose plug-in is present but no library: it does not load.
    QorWriteFile(m_dir.Os("bin/Broken.so"), "not a library");
    Describe("T2", "Broken.dll");
  }

  void Link(const std::string& target, const std::string& relative) {
    fs::create_symlink(target, m_dir.Os(relative));
  }

  void Describe(const char* module, const char* library) {
    int doc = QRDOM_CreateDoc(m_dir.Win(std::string("pi\\htst_") + module + ".pi").c_str());
    int root = QRDOM_GetRootElement(doc);
    for (const auto& [name, value] :
         Attrs{{"shortProgName", "HTST"}, {"shortModuleName", module}, {"progName", "Testwand"},
               {"progType", "0"}, {"progVersion", "2.0"}, {"bModularisieren", "1"}, {"iconName", "IDI_WAND"}})
      QRDOM_SetString(root, name.c_str(), value.c_str());
    int iface = QRDOM_AddChildElement(root, "interface");
    for (const auto& [name, value] :
         Attrs{{"DLLName", library}, {"ProcName", "interfaceFunc"}, {"calcDLLName", "BaseDataEngine.dll"},
               {"calcProcName", "BDEngine"}, {"rtfDLLName", "qorrtfx.dll"},
               {"rtfProcName", "QORRTFX_ResultDocument"}})
      QRDOM_SetString(iface, name.c_str(), value.c_str());
    QRDOM_AddChildElement(root, "icon");
    QRDOM_SetInt(QRDOM_AddChildElement(root, "additionalFiles"), "num", 0);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }

  // A position of the test program in pos/; `input` steers the plug-in and
  // the engine (see the fixtures).
  void Position(const std::string& name, Attrs input = {}, const char* prog = "HTST", const char* module = "T1") {
    int doc = QRDOM_CreateDoc(m_dir.Win("pos\\" + name).c_str());
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", prog);
    QRDOM_SetString(root, "modulename", module);
    QRDOM_SetString(root, "version", "2.0");
    QRDOM_AddChildElement(root, "info");
    int in = QRDOM_AddChildElement(root, "input");
    if (!input.count("printout")) input["printout"] = "{\\rtf1 Nachweis erbracht\\par}";
    for (const auto& [n, v] : input) {
      if (n == "vereinfacht") {
        QRDOM_SetInt(QRDOM_AddChildElement(in, "nago"), "vereinfacht", atoi(v.c_str()));
        continue;
      }
      if (n == "abbruch" || n == "noResult" || n == "throw") QRDOM_SetInt(in, n.c_str(), atoi(v.c_str()));
      else QRDOM_SetString(in, n.c_str(), v.c_str());
    }
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }

  int Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = RunHost(args, out, err);
    m_out = out.str();
    m_err = err.str();
    return code;
  }

  std::string Pos(const std::string& name) { return m_dir.Os("pos/" + name); }

  // pos/Wand.qrx (the test plug-in's position) with a new printout, made to
  // stop (SIGSTOP) once, after its next calculation has written the result
  // document and before the position is saved, while the file `once`
  // exists (created here); returns the position file's bytes as saved.
  std::string StopTheNextCalculationOnce(const std::string& once) {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\Wand.qrx").c_str());
    int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
    QRDOM_SetString(input, "printout", "{\\rtf1 Neue Fassung\\par}");
    QRDOM_SetString(input, "stopAfterCalcOnce", once.c_str());
    EXPECT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
    const std::string position = QorReadFile(Pos("Wand.qrx"));
    QorWriteFile(once, "");
    return position;
  }

  // The staged program in the test's program folder (a copy, so that the
  // program folder is the test's), beside the test plug-in and every
  // library of the stage; returns its path.
  std::string StageHost() {
    std::string stage = BuildDir() + "/stage/bin";
    for (const auto& e : fs::directory_iterator(stage)) {
      std::string name = e.path().filename();
      if (name.size() > 3 && name.find(".so") != std::string::npos && !fs::exists(m_dir.Os("bin/" + name)))
        Link(e.path(), "bin/" + name);
    }
    fs::copy_file(stage + "/borvik2005", m_dir.Os("bin/borvik2005"));
    return m_dir.Os("bin/borvik2005");
  }

  // Sets an int of a position's "input" (or of "info") and saves it.
  void SetInput(const std::string& name, const char* attr, int value, const char* element = "input") {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + name).c_str());
    ASSERT_NE(doc, 0);
    QRDOM_SetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), element), attr, value);
    ASSERT_TRUE(QRDOM_SaveDoc(doc));
    QRDOM_CloseDoc(doc);
  }
  int Info(const std::string& name, const char* attr) {
    int doc = QRDOM_OpenDoc(m_dir.Win("pos\\" + name).c_str());
    int value = QRDOM_GetInt(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "info"), attr);
    QRDOM_CloseDoc(doc);
    return value;
  }
  // The line of a file in the output or the errors ("" when none).
  std::string LineOf(const std::string& name) {
    std::istringstream in(m_out + m_err);
    for (std::string line; std::getline(in, line);)
      if (line.find(name + "  ") != std::string::npos) return line;
    return "";
  }

  std::string m_out, m_err;
};

}  // namespace hostfixture

namespace test_host_sources {

// Adds load-transfer rows (active unless told) to a position of pos/.
inline void AddLoadRows(const std::string& winPath, std::vector<std::pair<const char*, bool>> rows) {
  int doc = QRDOM_OpenDoc(winPath.c_str());
  ASSERT_NE(doc, 0);
  const int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
  const int list = QRDOM_AddChildElement(input, "lastUebernahme");
  for (const auto& [position, active] : rows) {
    const int lu = QRDOM_AddChildElement(list, "lu");
    QRDOM_SetString(lu, "position", position);
    QRDOM_SetString(lu, "auflager", "A");
    QRDOM_SetInt(lu, "aktiv", active ? 1 : 0);
  }
  ASSERT_TRUE(QRDOM_SaveDoc(doc));
  QRDOM_CloseDoc(doc);
}

}  // namespace test_host_sources
