// The profile catalogue: steel and timber cross-sections from the Sectabase
// databases "profil.qzw" (program folder) and "userProfil.qzw" (the user
// profile folder: the registry's StartSYS "userProfil", else the program
// folder). Every folder that holds projects is a series, every project a
// profile. The values of a profile (outline, Gqs and Sqs records, plate
// radii) are computed once, from the cache "profil.v2.qzb" beside the first
// database asked when it holds the profile, else by Sectabase, and shifted
// so that the centroid lies at the origin. The lists are read on first use
// and again whenever the user file's fingerprint changes.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <map>
#include <vector>

#include "BaseData.h"  // CFingerPrint

constexpr int kGqsSize = 136;       // 17 doubles
constexpr int kSqsUsed = 152;       // bytes of the Sqs record handed out
constexpr int kSqsBlock = 184;      // bytes of the Sqs block
constexpr int kDrawPtSize = 24;     // one outline point
constexpr int kRadiusRowSize = 32;  // one plate radius row

// Gqs indexes (the attribute names of the profile element).
enum GqsIndex {
  kGqsA, kGqsIto, kGqsItg, kGqsY0, kGqsZ0, kGqsAyy, kGqsAyz, kGqsAzz, kGqsAyw, kGqsAzw, kGqsAww,
  kGqsPhi, kGqsYm, kGqsZm, kGqsByy, kGqsBzz, kGqsBww
};

// Opens each database file once and counts its holders.
class SectionDbRegistry {
 public:
  SectionDbRegistry() = default;
  ~SectionDbRegistry();
  SectionDbRegistry(const SectionDbRegistry&) = delete;
  SectionDbRegistry& operator=(const SectionDbRegistry&) = delete;
  int Open(const char* path, int mode);  // the handle, -1 on failure
  int Release(int handle);               // holders left
  int Users(int handle) const;

 private:
  std::map<CString, int> m_open;
  std::map<int, CString> m_paths;
  std::map<int, int> m_users;
};

SectionDbRegistry& GetSectionDbRegistry();

// The open cache document.
struct ProfileCacheHolder {
  int db = -1;
  int doc = 0;
  int root = 0;
  int info = 0;
  CString path;
};

// Replaces the Tqs torsion constant (double 11) of a symmetric rolled
// I-section (both Sqs ints 0, equal flanges within 1e-5) by the catalogue's
// formula with the root radius.
void SetRolledSectionTorsion(const unsigned char* sqs, double* tqs, double rootRadius);

class CStdProfile {
 public:
  class CProfileData {
   public:
    struct SBlechRadien {
      double r[4];
    };
    CProfileData(const CString& name, const CString& folder, int db);
    ~CProfileData();
    CProfileData(const CProfileData&) = delete;
    CProfileData& operator=(const CProfileData&) = delete;

    // Computes the values once and copies them out; false when there are none.
    bool GetData(ProfileCacheHolder& cache, CArray<double, double>& y, CArray<double, double>& z,
                 CArray<int, int>& kinds, int& type, unsigned char* gqs = nullptr, unsigned char* sqs = nullptr);
    // One step of the outline walk from the current point: kind 0 moves to
    // the start of a new contour, 1 draws a line, 2 / -2 an arc (left /
    // right turn) about (cy, cz); the current point becomes (y, z). False at
    // the end of the outline.
    struct Step {
      int kind;
      double y, z, cy, cz;
    };
    bool NextSegment(Step& step);
    // Computes the values and starts the walk at the first point.
    void Reset(ProfileCacheHolder& cache);
    // Copies the project into another database under "<folder>\<name>".
    bool CopyTo(const char* targetFile, const char* targetFolder, bool create);
    bool ReadCache(ProfileCacheHolder& cache, int& type, unsigned char* gqs, unsigned char* sqs,
                   std::vector<SBlechRadien>& radii, std::vector<unsigned char>& points);

    CString m_name;
    CString m_folder;
    int m_db;
    std::vector<double> m_y, m_z;
    std::vector<int> m_kinds;
    int m_type = -1;
    unsigned char* m_gqs = nullptr;
    unsigned char* m_sqs = nullptr;
    std::vector<SBlechRadien> m_radii;
    int m_computations = 0;  // how often Sectabase computed it (tests)
    int m_position = 0;      // the outline walk
    double m_currentY = 0, m_currentZ = 0;
  };

  CStdProfile();
  virtual ~CStdProfile();
  CStdProfile(const CStdProfile&) = delete;
  CStdProfile& operator=(const CStdProfile&) = delete;

  void CheckUserProfile();
  void FreeLists();
  void LoadLists(bool withRootProfiles);
  // Appends the series of one database.
  void ReadSeries(int db, bool withRootProfiles);
  bool UserProfileChanged();
  // Reads every list again (standard, user and the further databases, whose
  // records and computed values are thrown away) and answers 2.
  int RefreshLists();

  void GetSeriesNames(CStringArray& names);
  void FindProfile(const char* series, const char* profile, int* seriesIndex, int* profileIndex);
  int GetSeriesIndex(const char* series);
  bool ProfileExists(const char* series, const char* profile);
  void GetProfileNames(const char* series, CStringArray& names, int typeFilter);
  void GetProfileNamesByIndex(int series, CStringArray& names, int typeFilter);
  int GetProfileCount(int series);
  void GetNames(int series, int profile, CString& seriesName, CString& profileName);

  // Gqs (136 bytes) and Sqs (152 bytes) when asked; radius rows appended.
  bool GetSectionValues(int series, int profile, unsigned char* gqs, unsigned char* sqs,
                        CArray<CProfileData::SBlechRadien, const CProfileData::SBlechRadien&>* radii);
  int GetProfileType(int series, int profile, CString* filePath = nullptr);
  void GetDrawingData(int series, int profile, CArray<double, double>& y, CArray<double, double>& z,
                      CArray<int, int>& kinds);
  // The outline as polylines: a kind-0 point starts one, arc centres are
  // passed over.
  void GetOutlineSegments(int series, int profile, std::vector<std::vector<std::pair<double, double>>>& lines);
  void GetContour(int series, int profile, CArray<double, double>& y, CArray<double, double>& z, int pointsPerArc);
  // The profile element (name, database path, folder, Gqs, type, Sqs
  // dimensions, "blech" rows) under the target element.
  void WriteProfile(int series, int profile, int target);
  // Appends the 17 rows of the value table computed by Shapetab.
  void GetSectionValueTable(int series, int profile, CStringArray& names, CStringArray& symbols,
                            CArray<double, double>& values, CStringArray& units);

  // One child `elementName` per profile of the series, ordered by area
  // (equal areas by their index), each holding the profile element.
  void WriteSeriesSortedByArea(int series, int parent, const char* elementName);
  // Series whose profiles have the type (standard database: the first
  // profile decides; else any or all of them, by `any`).
  void GetSeriesNamesByType(CStringArray& names, int type, bool any);
  // Runs "<program folder>\prog\sectedit2.exe" on the user file (or the
  // given file), offering first to copy a standard profile into it; the
  // lists are read again afterwards.
  void StartProfileEditor(int series, int profile, bool offerCopy, bool offerCopyOfAny, const char* filePath);
  bool CopyProfileTo(int series, int profile, const char* targetFile, const char* targetFolder, bool create);
  bool SaveSection(const char* series, const char* profile, const char* targetFile, const char* targetPath);
  bool SaveSectionFlat(const char* series, const char* profile, const char* targetFile, const char* targetPath);
  // A new section holding the profile "\<series>\<profile>" of the first
  // database that has it (standard, user, then the further databases in the
  // order they were added); without a series, of the first series that
  // lists the profile. -1 when none has it.
  int FindDbMember(const char* series, const char* profile);
  static bool DeleteSection(int section);
  // A further database whose series follow those of the user database;
  // its handle (-1 when it cannot be opened). Removing one releases it and
  // drops its series.
  int AddDatabase(const char* path, bool withRootProfiles);
  void RemoveDatabase(int handle);
  void RemoveDatabaseByPath(const char* path);
  // The profile's 192-byte Tqe rows and its Tqs record (24 doubles), from
  // a fresh calculation; false when Sectabase has none.
  bool GetPlateRows(int series, int profile, std::vector<std::vector<unsigned char>>& rows);
  bool GetTorsionRecord(int series, int profile, double* tqs);
  void CloseCacheDocument();

  CProfileData* GetProfile(int series, int profile);
  const CString& GetStandardPath() const { return m_standardPath; }
  const CString& GetUserPath() const { return m_userPath; }
  int GetStandardHandle() const { return m_standardDb; }
  int GetUserHandle() const { return m_userDb; }

  CStringArray seriesNames;

 private:
  CString m_logPath;
  int m_loaded = 0;
  std::vector<std::vector<CProfileData*>> m_series;
  CString m_standardPath;
  CString m_userPath;
  int m_standardDb = -1;
  int m_userDb = -1;
  CFingerPrint m_userFingerPrint;
  std::vector<std::pair<int, CString>> m_further;  // handle (-1 until opened), path
  ProfileCacheHolder* m_cache;
};

// The global catalogue: made while the plug-in loads, null before.
CStdProfile* GetStdProfile();
CStdProfile* CreateStdProfile();
void DestroyStdProfile();

// The outline with each arc replaced by `pointsPerArc` points on it.
void ContourWithArcs(const std::vector<double>& y, const std::vector<double>& z, const std::vector<int>& kinds,
                     int pointsPerArc, CArray<double, double>& outY, CArray<double, double>& outZ);
