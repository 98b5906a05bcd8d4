// The settings object, the sketch colour set and the support information.
#include "RegSettings.h"

#include "DrawingColors.h"
#include "FileSystem.h"
#include "HostPaths.h"
#include "OutsidePrograms.h"
#include "Registry.h"

#include <BrowseForFolder.h>

#include <linguor.h>
#include <qorrtfx.h>
#include <qrdom.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

// Room for any setting the report library keeps (paths are not cut short).
constexpr int kReportSettingSize = 4096;

// The single shared settings object lives in this function-local static. GetGlobal creates it on
// first use, and DestroyGlobal and the test reset both clear it, so the next GetGlobal reads the
// registry afresh.
std::unique_ptr<CRegSettings>& GlobalSettings() {
  static std::unique_ptr<CRegSettings> settings;
  return settings;
}

// The registered lambda drops the global instance. Its destructor then saves only when
// m_bSaveOnDestroy is set.
QorTestResetRegistrar g_resetSettings([] { GlobalSettings().reset(); });

// The German text itself is the lookup key passed to LOC_Translate, together with this file's
// fixed domain and context names.
CString Translate(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "RegSettings", text));
}

// KeyPath("Base", "Sub") gives "Base\\Sub". A null or empty subkey returns the base key unchanged,
// which is why callers pass "" for values stored directly under the base key.
CString KeyPath(const char* baseKey, const char* subkey) {
  CString path(baseKey);
  if (subkey && *subkey) path += CString("\\") + subkey;
  return path;
}

// The text of a value below HKEY_CURRENT_USER; false when it is missing.
bool ReadText(const CString& keyPath, const char* name, CString& text) {
  // Reads open the key with full access, as writes do. A failed open and a missing value both
  // return false, so callers fall back to their defaults.
  CRegistry reg;
  reg.Connect(HKEY_CURRENT_USER, NULL);
  return reg.Open(keyPath, KEY_ALL_ACCESS) && reg.GetStringValue(name, text);
}

// Reads a number as "%d" reads it: blanks, a sign, the leading digits;
// beyond the range of int it saturates.
bool ParseInt(const CString& text, int& value) {
  const char* start = text;
  char* end = nullptr;
  errno = 0;
  // strtoll skips leading blanks and stops at the first non-digit, so "  -12abc" gives -12.
  long long number = strtoll(start, &end, 10);
  // No digits were consumed, for example in an empty or alphabetic text. Reporting false lets the
  // caller keep its default.
  if (end == start) return false;
  // A value beyond int saturates rather than wrapping: "99999999999" becomes INT_MAX.
  value = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
  return true;
}

// The default is stored first, so a missing key, missing value or unparsable text all leave def in
// *out.
void ReadInt(const CString& keyPath, const char* name, int* out, int def) {
  *out = def;
  CString text;
  int value = 0;
  if (ReadText(keyPath, name, text) && ParseInt(text, value)) *out = value;
}

// Opens an existing key with full access, as every reader of a setting does.
bool OpenForReading(CRegistry& reg, const CString& keyPath) {
  reg.Connect(HKEY_CURRENT_USER, NULL);
  return reg.Open(keyPath, KEY_ALL_ACCESS);
}

// Opens the key with full access, creating it when it is missing.
bool OpenOrCreate(CRegistry& reg, const CString& keyPath) {
  reg.Connect(HKEY_CURRENT_USER, NULL);
  // Create runs only when Open fails, so an existing key is reused as is.
  return reg.Open(keyPath, KEY_ALL_ACCESS) || reg.Create(keyPath);
}

void WriteText(const CString& keyPath, const char* name, const CString& text) {
  CRegistry reg;
  // When the key can neither be opened nor created, the user sees an error box and the value is
  // not written.
  if (!OpenOrCreate(reg, keyPath)) {
    CString message;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The translated format takes the value name first and the key path second. A null name is
    // shown as empty.
    message.Format(Translate("Fehler beim Anlegen des Registry-Schlüssels '%s' in '%s'"), name ? name : "",
                   keyPath.GetString());
#pragma GCC diagnostic pop
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
    return;
  }
  reg.SetStringValue(name, text);
}

// A missing value leaves the member untouched, so it keeps whatever it held before the read.
void ReadDword(CRegistry& reg, const char* name, int& value) {
  DWORD dw = 0;
  if (reg.GetDWORDValue(name, &dw)) value = static_cast<int>(dw);
}

// A report-library setting, or the preset when the library has none.
CString ReportSetting(const char* key, const CString& preset) {
  // The buffer is zero-filled and sized to kReportSettingSize, matching the size passed to the
  // library in the "gets/" command.
  std::vector<char> buffer(kReportSettingSize, '\0');
  CString command = CString("gets/") + key;
  // When the library reports no such setting, the caller's preset is returned unchanged.
  if (!QORRTFX_Settings(command, buffer.data(), kReportSettingSize)) return preset;
  return CString(buffer.data());
}

void SetReportSetting(const char* key, const CString& text) {
  CString command = CString("sets/") + key;
  // Writes use the "sets/" command with a size of 0. The const_cast exists only because the
  // library takes a non-const buffer.
  QORRTFX_Settings(command, const_cast<char*>(text.GetString()), 0);
}

bool IsLinkToFolder(const CString& path) {
  struct stat st;
  // lstat does not follow the link, so S_ISLNK sees the link itself even when the entry was
  // reported as a folder.
  return lstat(QorToOsPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The preset for report setting CustomerN is entry N, for N from 0 to 4.
const char* const kCustomerDefaults[5] = {"Firma", "Straße", "PLZ Ort", "Telefon", "E-Mail"};

}  // namespace

// ---------------------------------------------------------------- object

CRegSettings::CRegSettings() : m_strBaseKey(QOR_SETTINGS_BASE_KEY) {
  // startup.log in the program folder gets one marker line after each construction stage, so the
  // last marker written shows how far construction got.
  CString log = GetProgramDir() + "\\startup.log";
  WriteLogLine(log, "CRegSettings():29");

  // Both paths start as docjoin.exe next to the executable. m_strLister may be replaced below by
  // the report library's "Lister" setting.
  m_strLister = m_strDocJoin = GetExeDir() + "\\docjoin.exe";
  WriteLogLine(log, "CRegSettings():50");

  // Construction only reads: a missing key reads as an empty one, so it is
  // not created, and nothing is written back (a run of the host leaves the
  // registry as it found it).
  {
    CRegistry reg;
    if (OpenForReading(reg, QOR_STARTSYS_KEY)) {
      m_strProjectDir = reg.GetStringWithDefault("ProjectDir", "");
      m_strLastProject = reg.GetStringWithDefault("LastProject2005", "");
      m_strUserName = reg.GetStringWithDefault("Name", "");
      m_strUserMatDoc = reg.GetStringWithDefault("usermatdoc", "");
      // A missing value leaves m_createPosWithVText at its initial value.
      ReadDword(reg, "CreatePosWithVText", m_createPosWithVText);
      m_strDefaultNorm = reg.GetStringWithDefault("defaultNorm", "");
    }
    // "DIN" is used both when the key is missing and when the stored norm is empty.
    if (m_strDefaultNorm.IsEmpty()) m_strDefaultNorm = "DIN";
  }
  WriteLogLine(log, "CRegSettings():66");

  {
    CRegistry reg;
    if (OpenForReading(reg, m_strBaseKey)) {
      reg.GetMultiStringValue("projectLRU", &m_recentProjects);
      ReadDword(reg, "dispFlags", m_dispFlags);
      const char* rect[4] = {"mainWinRectX1", "mainWinRectY1", "mainWinRectX2", "mainWinRectY2"};
      for (int i = 0; i < 4; ++i) ReadDword(reg, rect[i], m_mainWinRect[i]);
      ReadDword(reg, "mainSplitterPos", m_splitterPos[0]);
      ReadDword(reg, "leftSplitterPos", m_splitterPos[1]);
      DWORD leftTop = 0;
      // leftTopSplitterPos decides whether all three splitter positions are trusted. If
      // mainSplitterPos=300 exists but leftTopSplitterPos does not, the positions become 200, 540
      // and 210.
      if (reg.GetDWORDValue("leftTopSplitterPos", &leftTop)) {
        m_splitterPos[2] = static_cast<int>(leftTop);
      } else {
        m_splitterPos[0] = 200;
        m_splitterPos[1] = 540;
        m_splitterPos[2] = 210;
      }
      ReadDword(reg, "animFlag", m_animFlag);
      ReadDword(reg, "posListCol", m_posListCol);
    }
    int showInfo = 1;
    // The info-screen flag is stored as decimal text rather than a DWORD, and is read through
    // GetInt. Any number other than 0, or a missing value, shows the screen.
    GetInt("", "bShowInfoScreen", &showInfo, 1);
    m_bShowInfoScreen = showInfo != 0;
  }
  WriteLogLine(log, "CRegSettings():86");

  // Report-library settings override the presets set above. A missing setting keeps the preset.
  m_strLister = ReportSetting("Lister", m_strLister);
  for (int i = 0; i < 5; ++i) {
    CString key;
    key.Format("Customer%d", i);
    m_strCustomer[i] = ReportSetting(key, kCustomerDefaults[i]);
  }
  m_strTemplate = ReportSetting("Vorlage", GetCommonDataDir() + "\\Standard Vorlage.rtf");
  WriteLogLine(log, "CRegSettings():121");

  // A nonzero handle means the document opened. progVersion falls back to the member's current
  // value, and the document is closed after the single read.
  if (int doc = QRDOM_OpenDoc(GetProgramDir() + "\\pi\\Werkhaus.pi")) {
    m_progVersion = QRDOM_GetDoubleWithDefault(QRDOM_GetRootElement(doc), "progVersion", m_progVersion, 0);
    QRDOM_CloseDoc(doc);
  }
}

CRegSettings::~CRegSettings() {
  // Saving happens only when m_bSaveOnDestroy is set, including when DestroyGlobal or the test
  // reset destroys the global instance.
  if (m_bSaveOnDestroy) Save();
}

CRegSettings& CRegSettings::GetGlobal() {
  std::unique_ptr<CRegSettings>& settings = GlobalSettings();
  // The first call constructs the object, which reads the registry and the report settings.
  if (!settings) settings = std::make_unique<CRegSettings>();
  return *settings;
}

void CRegSettings::DestroyGlobal() { GlobalSettings().reset(); }

// ---------------------------------------------------------------- typed

void CRegSettings::GetIntSetting(const char* subkey, const char* name, int* out, int def) {
  // This uses the fixed QOR_SETTINGS_BASE_KEY instead of m_strBaseKey, so it never touches the
  // object's state.
  ReadInt(KeyPath(QOR_SETTINGS_BASE_KEY, subkey), name, out, def);
}

void CRegSettings::GetInt(const char* subkey, const char* name, int* out, int def) const {
  ReadInt(KeyPath(m_strBaseKey, subkey), name, out, def);
}

void CRegSettings::GetDouble(const char* subkey, const char* name, double* out, double def) const {
  *out = def;
  CString text;
  // Doubles are stored as text. Text that does not begin with a number keeps def, for example
  // "abc" keeps def while "2.5x" gives 2.5.
  if (!ReadText(KeyPath(m_strBaseKey, subkey), name, text)) return;
  const char* start = text;
  char* end = nullptr;
  double value = strtod(start, &end);
  if (end != start) *out = value;
}

void CRegSettings::GetString(const char* subkey, const char* name, CString* out, const char* def,
                             const char* baseKey) const {
  // A non-null baseKey replaces m_strBaseKey for this one read. Any read failure assigns def.
  if (!ReadText(KeyPath(baseKey ? baseKey : m_strBaseKey.GetString(), subkey), name, *out)) *out = def;
}

void CRegSettings::SetInt(const char* subkey, const char* name, int value) const {
  CString text;
  // Ints are written as decimal text, the form ParseInt reads back.
  text.Format("%d", value);
  WriteText(KeyPath(m_strBaseKey, subkey), name, text);
}

void CRegSettings::SetDouble(const char* subkey, const char* name, double value) const {
  CString text;
  // Seventeen significant digits are enough for a double to round-trip, so GetDouble returns the
  // same value that was stored.
  text.Format("%.17g", value);
  WriteText(KeyPath(m_strBaseKey, subkey), name, text);
}

void CRegSettings::SetString(const char* subkey, const char* name, const char* text, const char* baseKey) const {
  // WriteText creates the key when it is missing.
  WriteText(KeyPath(baseKey ? baseKey : m_strBaseKey.GetString(), subkey), name, text);
}

// ---------------------------------------------------------------- placeholders

void CRegSettings::ExpandRegistryRefs(CString* text) const {
  if (!text) return;
  // Only the first "[$...]" reference is handled. If there is no opening or no closing bracket,
  // the text is left unchanged.
  int open = text->Find("[$");
  if (open < 0) return;
  int close = text->Find(']', open + 2);
  if (close < 0) return;
  CString inner = text->Mid(open + 2, close - open - 2);
  // Removing the inner text leaves the marker "[$]", which is filled in at the end of this method.
  // For "x[$HLM\\Soft\\App\\Dir]y" the text becomes "x[$]y", the key is "Soft\\App" under
  // HKEY_LOCAL_MACHINE, and the value name is "Dir".
  if (!inner.IsEmpty()) text->Replace(inner, "");

  // Only the "HLM\\" prefix selects the local-machine hive. "HCU\\" or no prefix reads from the
  // current user.
  HKEY root = inner.Find("HLM\\") >= 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  inner.Replace("HLM\\", "");
  inner.Replace("HCU\\", "");
  int slash = inner.ReverseFind('\\');
  CString keyPath = slash >= 0 ? inner.Left(slash) : CString();
  CString valueName = slash >= 0 ? inner.Mid(slash + 1) : inner;

  CString value;
  CRegistry reg;
  reg.Connect(root, NULL);
  // An unreadable key or value expands to empty text, so the marker still disappears.
  if (!reg.Open(keyPath, KEY_READ) || !reg.GetStringValue(valueName, value)) value.Empty();
  text->Replace("[$]", value);
}

// ---------------------------------------------------------------- host settings

void CRegSettings::Save() {
  {
    CRegistry reg;
    reg.Connect(HKEY_CURRENT_USER, NULL);
    // Save opens existing keys only. If a key is missing, its values are skipped, unlike SetInt
    // and the report settings below.
    if (reg.Open(QOR_STARTSYS_KEY, KEY_ALL_ACCESS)) {
      reg.SetStringValue("ProjectDir", m_strProjectDir);
      reg.SetStringValue("LastProject2005", m_strLastProject);
      reg.SetStringValue("Name", m_strUserName);
      reg.SetStringValue("defaultNorm", m_strDefaultNorm);
      reg.SetDWORDValue("CreatePosWithVText", static_cast<DWORD>(m_createPosWithVText));
    }
  }
  {
    CRegistry reg;
    reg.Connect(HKEY_CURRENT_USER, NULL);
    if (reg.Open(m_strBaseKey, KEY_ALL_ACCESS)) {
      reg.SetDWORDValue("dispFlags", static_cast<DWORD>(m_dispFlags));
      reg.SetMultiStringValue("projectLRU", m_recentProjects);
      const char* rect[4] = {"mainWinRectX1", "mainWinRectY1", "mainWinRectX2", "mainWinRectY2"};
      for (int i = 0; i < 4; ++i) reg.SetDWORDValue(rect[i], static_cast<DWORD>(m_mainWinRect[i]));
      reg.SetDWORDValue("mainSplitterPos", static_cast<DWORD>(m_splitterPos[0]));
      reg.SetDWORDValue("leftSplitterPos", static_cast<DWORD>(m_splitterPos[1]));
      reg.SetDWORDValue("leftTopSplitterPos", static_cast<DWORD>(m_splitterPos[2]));
      reg.SetDWORDValue("animFlag", static_cast<DWORD>(m_animFlag));
      reg.SetDWORDValue("posListCol", static_cast<DWORD>(m_posListCol));
    }
  }
  // The flag is saved as text through SetInt, the form the constructor reads with GetInt.
  SetInt("", "bShowInfoScreen", m_bShowInfoScreen ? 1 : 0);
  SetReportSetting("Lister", m_strLister);
  for (int i = 0; i < 5; ++i) {
    CString key;
    key.Format("Customer%d", i);
    SetReportSetting(key, m_strCustomer[i]);
  }
  SetReportSetting("Vorlage", m_strTemplate);
}

CString CRegSettings::GetProjectDir() {
  CFileSystem fs;
  // The stored folder is used first, then the local-machine value, then the user's choice, and
  // finally the documents folder.
  if (!m_strProjectDir.IsEmpty() && fs.FileExists(m_strProjectDir)) return m_strProjectDir;
  CRegistry reg;
  reg.Connect(HKEY_LOCAL_MACHINE, NULL);
  // If this key does not open, m_strProjectDir keeps the value that failed the check above, so the
  // check below fails again.
  if (reg.Open(QOR_STARTSYS_KEY, KEY_ALL_ACCESS)) m_strProjectDir = reg.GetStringWithDefault("ProjectDir", "");
  if (!m_strProjectDir.IsEmpty() && fs.FileExists(m_strProjectDir)) return m_strProjectDir;
  // Neither folder exists: the user chooses one; cancelling takes the
  // documents folder, made when missing.
  CProjectBrowser browser(Translate("Wählen Sie bitte das Verzeichnis, unter dem Ihre Projekte abgelegt werden sollen"),
                          "");
  if (browser.SelectFolder()) {
    m_strProjectDir = browser.GetFolderPath();
  } else {
    char documents[MAX_PATH] = "";
    // The buffer starts empty, so a failed call gives an empty path, and no folder is created for
    // it.
    SHGetFolderPathA(NULL, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, NULL, SHGFP_TYPE_CURRENT, documents);
    m_strProjectDir = documents;
    if (!m_strProjectDir.IsEmpty() && !fs.FileExists(m_strProjectDir)) fs.MakeDirectoryTree(m_strProjectDir);
  }
  return m_strProjectDir;
}

void CRegSettings::MakeProjectPath(CString* name) const {
  // A separator is always inserted, so a project folder ending in "\\" produces a doubled
  // separator.
  if (name) *name = m_strProjectDir + "\\" + *name;
}

BOOL CRegSettings::StripProjectDir(CString* path) const {
  if (!path) return FALSE;
  CString folder = m_strProjectDir;
  folder.TrimRight('\\');
  // The project folder "C:\\P\\" is trimmed to "C:\\P". The path "c:\\p\\a.prj" matches without
  // regard to case and becomes "a.prj". The folder itself and "C:\\Px\\a" are refused.
  if (folder.IsEmpty() || path->GetLength() <= folder.GetLength() || (*path)[folder.GetLength()] != '\\' ||
      path->Left(folder.GetLength()).CompareNoCase(folder) != 0)
    return FALSE;
  *path = path->Mid(folder.GetLength() + 1);
  return TRUE;
}

void CRegSettings::AddRecentProject(const char* path) {
  CString entry(path);
  // Walking backwards means RemoveAt never shifts an entry that has not been checked yet, so every
  // case-insensitive duplicate is removed before the path goes to the front. The list has no
  // length limit.
  for (INT_PTR i = m_recentProjects.GetSize() - 1; i >= 0; --i)
    if (m_recentProjects[i].CompareNoCase(entry) == 0) m_recentProjects.RemoveAt(i);
  m_recentProjects.InsertAt(0, entry);
}

int CRegSettings::GetRecentProjects(CStringArray* out) const {
  if (out) out->Copy(m_recentProjects);
  // The count is returned even when out is null.
  return static_cast<int>(m_recentProjects.GetSize());
}

// ---------------------------------------------------------------- support

void CRegSettings::CollectSupportFiles(CStringArray* files) {
  if (!files) return;
  std::vector<char> buffer(kReportSettingSize, '\0');
  // The template path comes from the report library's "vorlage" setting. It is always the first
  // entry, followed by the material document and the user profile.
  QORRTFX_Settings("vorlage", buffer.data(), kReportSettingSize);
  files->Add(CString(buffer.data()));
  files->Add(m_strUserMatDoc);
  CString userProfile;
  // The user profile is read from a fixed key. If it is missing, userProfil.qzw in the program
  // folder is used.
  if (!ReadText("Software\\QOR\\StartSys", "userProfil", userProfile))
    userProfile = GetProgramDir() + "\\userProfil.qzw";
  files->Add(userProfile);

  int addInfo = 1;
  GetInt("", "bAddInfo", &addInfo, 1);
  if (!addInfo) return;
  AfxMessageBox(Translate("Es werden zunächst einige Systeminformationen ermittelt.\nDies kann einen Moment dauern."),
                MB_OK | MB_ICONINFORMATION);
  // regedit writes both exports under relative names, that is into the current folder, and those
  // same relative names are added to the list.
  RunProcessAndWait("regedit.exe /e localMachine.reg HKEY_LOCAL_MACHINE\\SOFTWARE\\QOR", SW_HIDE);
  RunProcessAndWait("regedit.exe /e currentUser.reg HKEY_CURRENT_USER\\SOFTWARE\\QOR", SW_HIDE);
  files->Add("localMachine.reg");
  files->Add("currentUser.reg");
  // There is no Windows folder, so there is no "qor.ini" in it to send.
  CStringArray lines;
  ListFilesRecursive(GetProgramDir(), &lines);
  CString listing;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) listing += lines[i] + "\n";
  CFile out;
  // modeCreate truncates an existing version.dat. A failed write aborts the file. The name is
  // added even when opening failed.
  if (out.Open("version.dat", CFile::modeCreate | CFile::modeWrite)) {
    try {
      out.Write(listing.GetString(), static_cast<UINT>(listing.GetLength()));
      out.Close();
    } catch (CException* e) {
      e->Delete();
      out.Abort();
    }
  }
  files->Add("version.dat");
}

void ListFilesRecursive(const CString& folder, CStringArray* lines) {
  if (!lines) return;
  // Each folder line precedes its own files, and subfolders are listed only after all of the
  // folder's files.
  lines->Add(folder);
  CStringArray folders;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(folder + "\\*", &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    CString name(data.cFileName);
    // A continue inside the do-while still reaches FindNextFileA, so skipping "." and ".." does
    // not end the loop.
    if (name == "." || name == "..") continue;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // Links to folders are not followed, so a link cannot loop the listing or leave the tree.
      if (!IsLinkToFolder(folder + "\\" + name)) folders.Add(folder + "\\" + name);
      continue;
    }
    FILETIME local;
    SYSTEMTIME st;
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToSystemTime(&local, &st);
    CString time, size, line;
    // Times are local, in day/month/two-digit-year order, for example "07/03/24 09:05:00".
    time.Format("%02d/%02d/%02d %02d:%02d:%02d", st.wDay, st.wMonth, st.wYear % 100, st.wHour, st.wMinute,
                st.wSecond);
    // The two 32-bit halves are combined into one 64-bit size.
    size.Format("%llu", (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    // The time is left-aligned in 18 columns and the size right-aligned in 9, so names line up for
    // sizes up to nine digits.
    line.Format("\t%-18s%9s %s", time.GetString(), size.GetString(), name.GetString());
    lines->Add(line);
  } while (FindNextFileA(find, &data));
  FindClose(find);
  for (INT_PTR i = 0; i < folders.GetSize(); ++i) ListFilesRecursive(folders[i], lines);
}

COLORREF GetScaleColor(double minimum, double maximum, int classes, double value, BOOL grey, int* classIndex) {
  // The value is first clamped into the range, whichever bound is larger.
  value = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
  int k = 0;
  if (classes > 1 && maximum > minimum) {
    // Class width is range/classes, rounded to the nearest class. With min 0, max 10 and 5 classes
    // the width is 2: value 3 gives floor(2.0)=2, and value 9 gives 5, which is clamped to 4.
    k = SaturatingDoubleToInt(std::floor((value - minimum) / ((maximum - minimum) / classes) + 0.5));
    k = std::clamp(k, 0, classes - 1);
  }
  if (classIndex) *classIndex = k;
  // Dividing by classes-1 lets the last class reach the top of the scale. With a single class, an
  // empty range or classes below 2, k stays 0.
  int steps = classes > 1 ? classes - 1 : 1;
  if (grey) {
    // Grey runs from level 64 for k=0 to 234 for k=steps.
    int level = 64 + k * 170 / steps;
    return RGB(level, level, level);
  }
  // Four stretches of 64 steps each, ending exactly in cyan, green, yellow
  // and red.
  int v = k * 255 / steps;
  // With 5 classes, k=0,1,2,3,4 gives v=0,63,127,191,255, which yields blue, cyan, green, yellow
  // and red.
  if (v < 64) return RGB(0, v * 255 / 63, 255);
  if (v < 128) return RGB(0, 255, 255 - (v - 64) * 255 / 63);
  if (v < 192) return RGB((v - 128) * 255 / 63, 255, 0);
  return RGB(255, 255 - (v - 192) * 255 / 63, 0);
}

// ---------------------------------------------------------------- colours

SColorSet::SColorSet()
    : colors{RGB(50, 94, 111), RGB(58, 110, 135), RGB(75, 131, 162), RGB(160, 90, 90), RGB(76, 76, 76),
             RGB(128, 128, 128), RGB(192, 192, 192), RGB(138, 102, 53), RGB(180, 133, 69),
             RGB(196, 155, 101), RGB(90, 90, 255), RGB(132, 85, 30), RGB(132, 85, 30) | 0x01000000} {}

void SColorSet::LoadFromSettings() {
  // A colour changes only when its setting holds a number; a missing one
  // (a fresh installation) keeps the preset, whose entries sharing a
  // setting differ among themselves.
  const CString keyPath = KeyPath(QOR_SETTINGS_BASE_KEY, "");
  // One setting may set several entries at once. Text that is missing or not a number leaves every
  // listed entry at its preset.
  auto load = [&keyPath, this](const char* name, std::initializer_list<int> entries) {
    CString text;
    int value = 0;
    if (!ReadText(keyPath, name, text) || !ParseInt(text, value)) return;
    for (int entry : entries) colors[entry] = static_cast<COLORREF>(value);
  };
  load("rgb6", {1, 2, 3});
  load("rgb7", {4, 5, 6});
  load("rgb9", {7});
  load("rgb5", {8, 9});
  load("rgb4", {10});
  load("rgb8", {11});
  // Entry 12 is overwritten with this fixed value on every load, whatever the constructor or the
  // settings put there.
  colors[12] = 18765188;

  // The drawing colours that do not follow a position keep their built-in
  // values; the others follow entries 2, 5, 6 and 8 (table entries 3, 6, 7
  // and 9).
  for (int entry : {17, 22, 23, 24}) DrawingColors[entry] = GetDefaultDrawingColor(entry);
  // These drawing colours are assigned directly, without the one-place shift CopyToDrawingColors
  // applies.
  DrawingColors[14] = DrawingColors[16] = colors[6];
  DrawingColors[15] = colors[5];
  DrawingColors[18] = DrawingColors[19] = colors[2];
  DrawingColors[20] = DrawingColors[21] = colors[8];
}

void SColorSet::CopyToDrawingColors() const {
  // colors[i] goes to DrawingColors[i + 1], so DrawingColors needs kCount + 1 entries, and entry 0
  // is never written here.
  for (int i = 0; i < kCount; ++i) DrawingColors[i + 1] = colors[i];
}
