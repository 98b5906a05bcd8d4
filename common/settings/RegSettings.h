// The settings object: the current user's program settings below
// HKEY_CURRENT_USER, read with defaults at the moment of use, and the
// settings of the host and of the report library read at construction.
//
// Typed settings live below the product's key "software\QOR\Borvik2005"
// (the base key; a subkey such as "Pagix" lies below it) and are stored as
// text: integers "%d", doubles "%.17g" (they read back exactly). A missing
// value, or one whose text does not start with a number, reads as the
// caller's default.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

#define QOR_SETTINGS_BASE_KEY "software\\QOR\\Borvik2005"
#define QOR_STARTSYS_KEY "software\\QOR\\StartSYS"

class CRegSettings {
 public:
  // Reads the host's settings (StartSYS and the base key), the report
  // library's settings and the program version, writing checkpoints to
  // "<program folder>\startup.log".
  CRegSettings();
  virtual ~CRegSettings();
  CRegSettings(const CRegSettings&) = delete;
  CRegSettings& operator=(const CRegSettings&) = delete;

  // The plug-in's settings object: built on first use (the plug-in builds
  // it at its place among the global objects); tests get a new one after
  // each reset.
  static CRegSettings& GetGlobal();
  // Destroys the settings object (the plug-in's unload); the next
  // GetGlobal builds a new one.
  static void DestroyGlobal();

  // Typed settings of the base key (or, with baseKey, of another key below
  // HKEY_CURRENT_USER) + "\" + subkey; an empty subkey is the key itself.
  // Reads open the key without creating it; *out receives the default first.
  void GetInt(const char* subkey, const char* name, int* out, int def) const;
  void GetInt(const char* subkey, const char* name, int& out, int def) const { GetInt(subkey, name, &out, def); }
  void GetDouble(const char* subkey, const char* name, double* out, double def) const;
  void GetString(const char* subkey, const char* name, CString* out, const char* def,
                 const char* baseKey = NULL) const;
  // Writes open or create the key; when neither works a message names the
  // value and the key, and nothing is written.
  void SetInt(const char* subkey, const char* name, int value) const;
  void SetDouble(const char* subkey, const char* name, double value) const;
  void SetString(const char* subkey, const char* name, const char* text, const char* baseKey = NULL) const;

  // GetInt without a settings object (same base key).
  static void GetIntSetting(const char* subkey, const char* name, int* out, int def);

  // Replaces the first registry placeholder "[$HLM\key\value]" or
  // "[$HCU\key\value]" (HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER; without
  // either, HKEY_CURRENT_USER) by that string value, "" when it is missing.
  void ExpandRegistryRefs(CString* text) const;
  void ExpandRegistryRefs(CString& text) const { ExpandRegistryRefs(&text); }

  // Writes the host's and the report library's settings back. Only the
  // destructor calls it, when m_bSaveOnDestroy is set.
  void Save();

  // Project folder and recent projects.
  CString GetProjectDir();
  void MakeProjectPath(CString* name) const;
  BOOL StripProjectDir(CString* path) const;
  void AddRecentProject(const char* path);
  int GetRecentProjects(CStringArray* out) const;

  // Support information: appends the files to send (the report template,
  // the user material document, the user profile database and, with the
  // setting "bAddInfo", registry exports and a listing of the program
  // folder written into "version.dat" in the current folder).
  void CollectSupportFiles(CStringArray* files);

  CString m_strProjectDir;        // "ProjectDir" of StartSYS
  CString m_strBaseKey;           // QOR_SETTINGS_BASE_KEY
  CString m_strLister;            // the output program: report setting "Lister"
  CString m_strDocJoin;           // "<exe folder>\docjoin.exe"
  CString m_strTemplate;          // report setting "Vorlage"
  CString m_strCustomer[5];       // report settings "Customer0" to "Customer4"
  CString m_strLastProject;       // "LastProject2005" of StartSYS
  CString m_strUserName;          // "Name" of StartSYS
  CString m_strUserMatDoc;        // "usermatdoc" of StartSYS
  CString m_strDefaultNorm;       // "defaultNorm" of StartSYS: "DIN", "EC", "SIA", "ECNA"
  CStringArray m_recentProjects;  // "projectLRU"
  int m_mainWinRect[4] = {0, 0, 0, 0};
  int m_splitterPos[3] = {200, 540, 210};  // main, left, left top
  int m_dispFlags = 127;
  int m_animFlag = 0;
  int m_posListCol = 31;
  int m_createPosWithVText = 0;
  BOOL m_bSaveOnDestroy = FALSE;
  BOOL m_bShowInfoScreen = TRUE;
  double m_progVersion = 2.42;    // "progVersion" of "<program folder>\pi\Werkhaus.pi"
};

// Appends the folder, then one line per file of it ("\t" + time, size and
// name), then the same for every subfolder (links to folders are not
// followed).
void ListFilesRecursive(const CString& folder, CStringArray* lines);

// The colour of a value on a scale of classes: the value is limited to the
// range and put into one of the classes; grey gives a grey level, otherwise a
// ramp from blue through cyan, green and yellow to red. classIndex receives
// the class when given.
COLORREF GetScaleColor(double minimum, double maximum, int classes, double value, BOOL grey,
                       int* classIndex = NULL);

// The 13 sketch colours of a position, entries 0 to 12. Set entry i is
// entry i + 1 of the drawing colour table (DrawingColors.h).
struct SColorSet {
  static constexpr int kCount = 13;

  // The preset colours.
  SColorSet();
  // Entries 1 to 11 from the settings "rgb4" to "rgb9", each only when its
  // setting holds a number (a missing one keeps what the set has, so an
  // empty registry leaves the presets), entry 12 fixed, entry 0 kept; then
  // the drawing colours 14 to 24: the fixed ones set again, the others from
  // entries 2, 5, 6 and 8.
  void LoadFromSettings();
  // Entries 0 to 12 into drawing colours 1 to 13.
  void CopyToDrawingColors() const;

  COLORREF colors[kCount];
};
