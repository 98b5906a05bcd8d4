// The profile catalogue over the Sectabase databases, the profile cache and
// the values of one profile.
#include "StdProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "HostPaths.h"
#include "OutsidePrograms.h"
#include "Registry.h"
#include "RegSettings.h"
#include "qrdom.h"
#include "sectabase.h"
#include "windows.h"

namespace {

// The one catalogue instance. CreateStdProfile makes it and DestroyStdProfile frees it, so
// GetStdProfile returns null before the first create and after a destroy.
CStdProfile* g_profiles = nullptr;

// Reads a double from a byte record at a byte offset. Because memcpy is used, the offset need not
// be aligned. Gqs callers pass the index times 8.
double GetD(const unsigned char* block, int offset) {
  double v;
  std::memcpy(&v, block + offset, sizeof v);
  return v;
}
void SetD(unsigned char* block, int offset, double v) { std::memcpy(block + offset, &v, sizeof v); }
// Reads a 4-byte int in the same way. ReadCache and GetData both read the int at Sqs offset 4 as
// the section type.
int GetI(const unsigned char* block, int offset) {
  int v;
  std::memcpy(&v, block + offset, sizeof v);
  return v;
}

// The offsets of the five points of the Sqs record (y; z is 8 further).
const int kSqsPoints[5] = {32, 48, 64, 96, 128};

// Element names for the 17 doubles at the start of the Gqs record, in record order. WriteProfile
// writes name i with the double at byte i*8.
const char* const kGqsNames[17] = {"A",   "Ito", "Itg", "y0", "z0", "Ayy", "Ayz", "Azz", "Ayw",
                                   "Azw", "Aww", "phi", "ym", "zm", "Byy", "Bzz", "Bww"};

// Turns a profile or folder name into the form used for element names in the cache document.
// ReadCache looks up both series and profile elements through it.
CString ValidName(const CString& text) { return CString(QRDOM_MakeValidElementName(text)); }

// Returns a copy with every occurrence of c removed. For example, removing backslashes from
// "a\b\c" gives "abc".
CString Without(CString text, char c) {
  text.Remove(c);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- registry

SectionDbRegistry::~SectionDbRegistry() {
  // Closes each database the registry still holds, whatever its user count. Handles released down
  // to zero were already dropped from m_paths by Release.
  for (const auto& [handle, path] : m_paths) QSW_DB_Close(handle);
}

// Opens a database once per path and shares it. A second Open of the same path (exact string
// match, null taken as empty) returns the same handle and raises its user count, so Open(p) twice
// gives one handle with count 2. The mode of a later call is not used. A failed open records
// nothing and returns -1.
int SectionDbRegistry::Open(const char* path, int mode) {
  CString key(path ? path : "");
  auto it = m_open.find(key);
  if (it != m_open.end()) {
    ++m_users[it->second];
    return it->second;
  }
  int handle = QSW_DB_Open(key, mode);
  if (handle == -1) return -1;
  m_open[key] = handle;
  m_paths[handle] = key;
  m_users[handle] = 1;
  return handle;
}

// Drops one user. With 2 users it returns 1 and keeps the database open. At the last user it
// closes the database, forgets path and count, and returns 0. A handle that is not registered is
// still passed to QSW_DB_Close and gives 0, which is what ends the loop in StartProfileEditor.
int SectionDbRegistry::Release(int handle) {
  auto users = m_users.find(handle);
  if (users != m_users.end() && users->second > 1) return --users->second;
  QSW_DB_Close(handle);
  auto path = m_paths.find(handle);
  if (path != m_paths.end()) {
    m_open.erase(path->second);
    m_paths.erase(path);
  }
  m_users.erase(handle);
  return 0;
}

// Zero for a handle that is not open.
int SectionDbRegistry::Users(int handle) const {
  auto it = m_users.find(handle);
  return it == m_users.end() ? 0 : it->second;
}

// One registry for the whole process, built on the first call.
SectionDbRegistry& GetSectionDbRegistry() {
  static SectionDbRegistry registry;
  return registry;
}

// ------------------------------------------------------------------ torsion

void SetRolledSectionTorsion(const unsigned char* sqs, double* tqs, double rootRadius) {
  // Sets tqs[11] only for sections that pass every test below. In all other cases tqs is left
  // untouched.
  if (!sqs || !tqs) return;
  // Both leading ints of Sqs must be 0; the one at offset 4 is what GetData reads as the type.
  if (GetI(sqs, 0) != 0 || GetI(sqs, 4) != 0) return;
  double bo = GetD(sqs, 88), to = GetD(sqs, 112), bu = GetD(sqs, 120), tu = GetD(sqs, 144);
  // The values at offsets 88 and 120, and at 112 and 144, must agree within 1e-5. These are the
  // pairs WriteProfile writes as bo/bu and to/tu.
  if (std::fabs(bo - bu) >= 1e-5 || std::fabs(to - tu) >= 1e-5) return;
  double b = bo, t = to, s = GetD(sqs, 16), hs = GetD(sqs, 8), r = rootRadius;
  // Requiring t, b and 2r+t to be positive keeps the divisions by t, b and 2r+t finite; NaN inputs
  // fail these tests too.
  if (!(t > 0) || !(b > 0) || !(2 * r + t > 0)) return;
  double alpha = (0.145 + 0.1 * r / t) * s / t;
  double D = ((t + r) * (t + r) + (0.25 * s + r) * s) / (2 * r + t);
  // Only tqs[11] is written, and GetData copies it into the Ito slot of Gqs. The term
  // ((2*t+hs)-2*t) reduces to hs, the value at Sqs offset 8.
  tqs[11] = 2 * (b * t * t * t / 3) * (1 - 0.63 * t / b) + ((2 * t + hs) - 2 * t) * s * s * s / 3 +
            2 * alpha * D * D * D * D;
}

// ------------------------------------------------------------- profile data

CStdProfile::CProfileData::CProfileData(const CString& name, const CString& folder, int db)
    : m_name(name), m_folder(folder), m_db(db) {}

// GetData allocates both blocks lazily, so either may still be null here.
CStdProfile::CProfileData::~CProfileData() {
  delete[] m_gqs;
  delete[] m_sqs;
}

// Looks the profile up in the shared XML cache document. It fills the output blocks only when
// every binary block has the expected length; false means the caller calculates the section
// instead.
bool CStdProfile::CProfileData::ReadCache(ProfileCacheHolder& cache, int& type, unsigned char* gqs,
                                          unsigned char* sqs, std::vector<SBlechRadien>& radii,
                                          std::vector<unsigned char>& points) {
  WriteLogLine(GetProgramDir() + "\\startup.log", "CStdProfile():1042");
  // doc 0 marks a cache not yet opened. The file path is then derived from this profile's
  // database: C:\p\profil.qzw minus its last three characters plus "v2.qzb" gives
  // C:\p\profil.v2.qzb. Later profiles, from any database, reuse that document.
  if (cache.doc == 0) {
    char path[kQswPathSize];
    cache.db = m_db;
    // A path that does not fit is no cache (never a cut one).
    if (QSW_DB_GetFilePath(m_db, path) != 0) return false;
    cache.path = path;
    // A path of fewer than four characters has nothing to replace, so there is no cache.
    if (cache.path.GetLength() < 4) return false;
    cache.path = cache.path.Left(cache.path.GetLength() - 3) + "v2.qzb";
  }
  CString name = Without(m_name, '/');
  CStringArray parts;
  for (int start = 0; start <= name.GetLength();) {
    int slash = name.Find('\\', start);
    CString part = slash < 0 ? name.Mid(start) : name.Mid(start, slash - start);
    part.Trim();
    if (!part.IsEmpty()) parts.Add(part);
    if (slash < 0) break;
    start = slash + 1;
  }
  if (parts.GetSize() == 0) return false;
  CString profileElement = ValidName(parts[parts.GetSize() - 1]);
  // The series element is the folder with all backslashes removed, so folder "\a\b" looks up "ab".
  CString seriesElement = ValidName(Without(m_folder, '\\'));
  if (cache.doc == 0) {
    cache.doc = QRDOM_OpenDoc(cache.path);
    if (cache.doc == 0) return false;
    cache.root = QRDOM_GetRootElement(cache.doc);
  }
  if (cache.info == 0) cache.info = QRDOM_FindFirstChild(cache.root, "info");
  int series = QRDOM_FindFirstChild(cache.root, seriesElement);
  if (series == 0) return false;
  // Several elements may share one valid name. The match is the first one whose profName equals
  // the full profile name, ignoring case.
  auto find = [&](const CString& element) {
    for (int p = QRDOM_FindFirstChild(series, element); p != 0; p = QRDOM_FindNextChild(p, element)) {
      if (CString(QRDOM_GetString(p, "profName")).CompareNoCase(m_name) == 0) return p;
    }
    return 0;
  };
  int p = find(profileElement);
  // A second try uses the element name with its underscores removed.
  if (p == 0) p = find(ValidName(Without(profileElement, '_')));
  if (p == 0) return false;
  // Every block must have the length of its record; anything else is no
  // cache, never a read beyond a buffer.
  int nPoints = QRDOM_GetBinDataLength(p, "drawingPoints");
  int nGqs = QRDOM_GetBinDataLength(p, "Gqs");
  int nSqs = QRDOM_GetBinDataLength(p, "Sqs");
  int nRadii = QRDOM_GetBinDataLength(p, "blechradien");
  if (nPoints <= 0 || nPoints % kDrawPtSize != 0 || nGqs != kGqsSize || nSqs < kSqsUsed || nSqs > kSqsBlock ||
      nRadii % kRadiusRowSize != 0) {
    return false;
  }
  points.assign(static_cast<size_t>(nPoints), 0);
  QRDOM_GetBinData(p, "drawingPoints", points.data());
  QRDOM_GetBinData(p, "Gqs", gqs);
  // Sqs may be shorter than the block. Zeroing it first leaves the unread tail as zeros.
  std::memset(sqs, 0, kSqsBlock);
  QRDOM_GetBinData(p, "Sqs", sqs);
  radii.clear();
  if (nRadii > 0) {
    radii.resize(static_cast<size_t>(nRadii / kRadiusRowSize));
    QRDOM_GetBinData(p, "blechradien", radii.data());
  }
  // The type is the int at Sqs offset 4, the same as in the calculated path.
  type = GetI(sqs, 4);
  WriteLogLine(GetProgramDir() + "\\startup.log", "CStdProfile():1238");
  return true;
}

// Computes the profile once and keeps it. The first call fills m_y, m_z, m_kinds, m_type and the
// Gqs and Sqs blocks, from the cache or from a calculation. Every call then copies the kept values
// to the outputs. An empty m_y is the not-yet-done mark, so a profile whose first call fails is
// tried again on the next one.
bool CStdProfile::CProfileData::GetData(ProfileCacheHolder& cache, CArray<double, double>& y,
                                        CArray<double, double>& z, CArray<int, int>& kinds, int& type,
                                        unsigned char* gqs, unsigned char* sqs) {
  if (m_y.empty()) {
    // The section is created before the cache is tried because the project is loaded in both
    // cases. It is deleted on every path out of this block.
    int section = QSW_PRO_Create();
    CString path = m_folder + "\\" + m_name;
    QSW_DB_GetProject(m_db, path, section);
    if (!m_gqs) m_gqs = new unsigned char[kGqsSize]();
    if (!m_sqs) m_sqs = new unsigned char[kSqsBlock]();
    std::vector<unsigned char> points;
    int sectionType = -1;
    if (!ReadCache(cache, sectionType, m_gqs, m_sqs, m_radii, points)) {
      int count = 0;
      // The first call, with a null buffer, only asks for the count. Fewer than one point means
      // there is no outline, and the profile fails.
      if (QSW_PRO_GetDrawingPoints(section, nullptr, &count) != 0 || count < 1) {
        QSW_PRO_Delete(section);
        return false;
      }
      std::vector<QSWdefDrawPt> pts(static_cast<size_t>(count));
      QSW_PRO_GetDrawingPoints(section, pts.data(), &count);
      points.assign(reinterpret_cast<unsigned char*>(pts.data()),
                    reinterpret_cast<unsigned char*>(pts.data()) + count * sizeof(QSWdefDrawPt));
      QSW_PRO_Calculate(section);
      // Counts real calculations, as opposed to cache hits.
      ++m_computations;
      // When no Sqs result comes back, the type int at offset 4 is set to -1. GetProfileType
      // passes this on as no type.
      if (QSW_PRO_GetResultSqs(section, m_sqs) < 0) {
        int none = -1;
        std::memcpy(m_sqs + 4, &none, sizeof none);
      }
      sectionType = GetI(m_sqs, 4);
      QSW_PRO_GetResultGqs(section, reinterpret_cast<double*>(m_gqs));
      // The rolled-section torsion applies only when there is exactly one Tqs record. The root
      // radius is the largest of all radii across the Tqe rows, read from the four doubles
      // starting at index 20 of each row.
      if (QSW_PRO_GetnTqs(section) == 1) {
        double root = 0;
        m_radii.clear();
        for (int row = 0; row < QSW_PRO_GetnTqe(section, 0); ++row) {
          double tqe[kQswTqeSize / sizeof(double)] = {};
          QSW_PRO_GetResultTqe(section, 0, row, tqe);
          SBlechRadien r;
          std::memcpy(r.r, tqe + 20, sizeof r.r);
          m_radii.push_back(r);
          for (double v : r.r) root = std::max(root, v);
        }
        double tqs[kQswTqsCount] = {};
        QSW_PRO_GetResultTqs(section, 0, tqs);
        SetRolledSectionTorsion(m_sqs, tqs, root);
        SetD(m_gqs, kGqsIto * 8, tqs[11]);
      }
    }
    m_type = sectionType;
    // Centroid to the origin.
    double ys = GetD(m_gqs, kGqsY0 * 8), zs = GetD(m_gqs, kGqsZ0 * 8);
    SetD(m_gqs, kGqsY0 * 8, 0);
    SetD(m_gqs, kGqsZ0 * 8, 0);
    // ym, zm and the five Sqs points move by the same amount as y0 and z0. For example, y0 50 and
    // ym 60 become y0 0 and ym 10. This applies to cached and calculated data alike.
    SetD(m_gqs, kGqsYm * 8, GetD(m_gqs, kGqsYm * 8) - ys);
    SetD(m_gqs, kGqsZm * 8, GetD(m_gqs, kGqsZm * 8) - zs);
    for (int offset : kSqsPoints) {
      SetD(m_sqs, offset, GetD(m_sqs, offset) - ys);
      SetD(m_sqs, offset + 8, GetD(m_sqs, offset + 8) - zs);
    }
    QSW_PRO_Delete(section);
    // Each kDrawPtSize bytes is one draw point, and a trailing part shorter than that is ignored.
    // The outline is shifted like the centroid, so all kept geometry shares one origin.
    for (size_t i = 0; i + kDrawPtSize <= points.size(); i += kDrawPtSize) {
      QSWdefDrawPt pt;
      std::memcpy(&pt, points.data() + i, sizeof pt);
      m_y.push_back(pt.y - ys);
      m_z.push_back(pt.z - zs);
      m_kinds.push_back(pt.kind);
    }
  }
  // The outputs are replaced, not appended to.
  y.RemoveAll();
  z.RemoveAll();
  kinds.RemoveAll();
  for (size_t i = 0; i < m_y.size(); ++i) {
    y.Add(m_y[i]);
    z.Add(m_z[i]);
    kinds.Add(m_kinds[i]);
  }
  type = m_type;
  if (gqs) std::memcpy(gqs, m_gqs, kGqsSize);
  // Only the first kSqsUsed bytes of Sqs are copied out, so sqs needs that size, while gqs needs
  // kGqsSize.
  if (sqs) std::memcpy(sqs, m_sqs, kSqsUsed);
  return true;
}

// Makes sure the data is loaded and rewinds NextSegment to the first point.
void CStdProfile::CProfileData::Reset(ProfileCacheHolder& cache) {
  CArray<double, double> y, z;
  CArray<int, int> kinds;
  int type = -1;
  GetData(cache, y, z, kinds, type);
  m_position = 0;
}

// Walks the kept outline from m_position, one step per call, and returns false at the end. An arc
// entry (kind 2 or -2) consumes two points: the step carries the next point's coordinates first
// and the entry's own coordinates last. Kinds 0, 1 and -1 give one point; kind 0 is kept and the
// other two become 1. Any other kind, or an arc entry at the last point, is skipped. Example:
// kinds {0, 2, 1} give a kind 0 step, then a kind 2 step using points 2 and 1.
bool CStdProfile::CProfileData::NextSegment(Step& step) {
  size_t n = m_y.size();
  while (static_cast<size_t>(m_position) < n) {
    size_t i = static_cast<size_t>(m_position);
    int kind = m_kinds[i];
    if ((kind == 2 || kind == -2) && i + 1 < n) {
      step = {kind, m_y[i + 1], m_z[i + 1], m_y[i], m_z[i]};
      m_position += 2;
    } else if (kind == 0 || kind == 1 || kind == -1) {
      step = {kind == 0 ? 0 : 1, m_y[i], m_z[i], 0, 0};
      m_position += 1;
    } else {
      m_position += 1;  // a kind the outline does not know
      continue;
    }
    // Records the point the walk has reached.
    m_currentY = step.y;
    m_currentZ = step.z;
    return true;
  }
  return false;
}

// ----------------------------------------------------------------- catalogue

CStdProfile::CStdProfile() : m_cache(new ProfileCacheHolder) {
  m_logPath = GetProgramDir() + "\\startup.log";
  WriteLogLine(m_logPath, "CStdProfile():34");
  m_standardPath = GetProgramDir() + "\\profil.qzw";
  CString folder = GetProgramDir();
  CRegistry reg;
  // The user database folder comes from the "userProfil" registry string when it can be read and
  // is not empty. Otherwise it is the program folder.
  if (reg.Connect(HKEY_CURRENT_USER) && reg.Open(QOR_STARTSYS_KEY)) {
    CString value = reg.GetStringWithDefault("userProfil", "");
    if (!value.IsEmpty()) folder = value;
  }
  folder.Replace("\\userProfil.qzw", "");
  m_userPath = folder + "\\userProfil.qzw";
  WriteLogLine(m_logPath, "CStdProfile():41");
}

CStdProfile::~CStdProfile() {
  if (m_loaded) FreeLists();
  // The cache document lives as long as the catalogue unless CloseCacheDocument drops it first.
  if (m_cache->doc != 0) QRDOM_CloseDoc(m_cache->doc);
  delete m_cache;
}

// Deletes every profile, releases one user of each database this catalogue opened, and empties the
// further list itself, which is why RefreshLists copies the paths first. Afterwards m_loaded is 0,
// so the next CheckUserProfile loads again.
void CStdProfile::FreeLists() {
  for (auto& series : m_series) {
    for (CProfileData* p : series) delete p;
  }
  m_series.clear();
  if (m_standardDb != -1) GetSectionDbRegistry().Release(m_standardDb);
  if (m_userDb != -1) GetSectionDbRegistry().Release(m_userDb);
  for (const auto& [handle, path] : m_further) {
    if (handle != -1) GetSectionDbRegistry().Release(handle);
  }
  m_further.clear();
  seriesNames.RemoveAll();
  m_standardDb = m_userDb = -1;
  m_loaded = 0;
}

// Opens the databases not yet open and reads their series in the order standard, user, further. A
// standard or further database already open is not read again; the user database is read on every
// call. The user file's fingerprint is taken here for UserProfileChanged.
void CStdProfile::LoadLists(bool withRootProfiles) {
  WriteLogLine(m_logPath, "CStdProfile():132 start reading profil.qzw");
  std::vector<int> walk;
  if (m_standardDb == -1) {
    m_standardDb = GetSectionDbRegistry().Open(m_standardPath, 0);
    walk.push_back(m_standardDb);
  }
  WriteLogLine(m_logPath, "CStdProfile():134 start reading userProfil.qzw");
  m_userFingerPrint.FromFile(m_userPath);
  if (m_userDb == -1) m_userDb = GetSectionDbRegistry().Open(m_userPath, 0);
  walk.push_back(m_userDb);
  WriteLogLine(m_logPath, "CStdProfile():136 finish reading qzw");
  WriteLogLine(m_logPath, "CStdProfile():144");
  for (auto& [handle, path] : m_further) {
    if (handle == -1) {
      handle = GetSectionDbRegistry().Open(path, 0);
      walk.push_back(handle);
    }
  }
  WriteLogLine(m_logPath, "CStdProfile():150");
  for (int db : walk) ReadSeries(db, withRootProfiles);
  WriteLogLine(m_logPath, "CStdProfile():215");
}

// Reads the folder tree of one database breadth first, starting from the root "". Each folder
// holding at least one profile becomes one series: its list goes to m_series and its name to
// seriesNames at the same index, which every index lookup relies on. Root profiles count only when
// withRootProfiles is set.
void CStdProfile::ReadSeries(int db, bool withRootProfiles) {
  if (db == -1) return;
  std::vector<CString> queue{CString()};
  for (size_t front = 0; front < queue.size(); ++front) {
    CStringArray names;
    char name[kQswNameSize];
    for (int kind = QSW_DB_GetFirstFolderMember(db, queue[front], name); kind != -1;
         kind = QSW_DB_GetNextFolderMember(db, name)) {
      // A member kind other than 0 is treated as a subfolder and queued by its full path, for
      // example "\HEB" and later "\HEB\alt".
      if (kind != 0) {
        queue.push_back(queue[front] + "\\" + name);
      } else if (withRootProfiles || !queue[front].IsEmpty()) {
        names.Add(name);
      }
    }
    if (names.GetSize() == 0) continue;
    std::vector<CProfileData*> series;
    CString folder = queue[front];
    folder.Trim();
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
      CString profile = names[i];
      profile.Trim();
      series.push_back(new CProfileData(profile, folder, db));
    }
    m_series.push_back(series);
    // A root series is named after the database file path without ".qzw". A folder series is named
    // after its path without the leading backslash, so "\HEB\alt" gives "HEB\alt".
    if (folder.IsEmpty()) {
      char path[kQswPathSize] = "";
      QSW_DB_GetFilePath(db, path);
      CString seriesName(path);
      seriesName.Replace(".qzw", "");
      seriesNames.Add(seriesName);
    } else {
      seriesNames.Add(folder.Mid(1));
    }
  }
}

// Loads the lists first, so the new database's series are appended after those already read. A
// failed open still records the path with handle -1; ReadSeries then adds nothing, and
// RefreshLists tries the path again.
int CStdProfile::AddDatabase(const char* path, bool withRootProfiles) {
  CheckUserProfile();
  int handle = GetSectionDbRegistry().Open(path, 0);
  m_further.emplace_back(handle, CString(path ? path : ""));
  ReadSeries(handle, withRootProfiles);
  return handle;
}

// Only entries of m_further with a real handle are removed. Other handles leave everything
// unchanged.
void CStdProfile::RemoveDatabase(int handle) {
  for (size_t i = 0; i < m_further.size(); ++i) {
    if (m_further[i].first == handle && handle != -1) {
      GetSectionDbRegistry().Release(handle);
      m_further.erase(m_further.begin() + static_cast<long>(i));
      // Its series go with it.
      for (size_t s = m_series.size(); s-- > 0;) {
        // A series belongs to the database of its first profile, since ReadSeries builds each
        // series from one database.
        if (!m_series[s].empty() && m_series[s][0]->m_db == handle) {
          for (CProfileData* p : m_series[s]) delete p;
          m_series.erase(m_series.begin() + static_cast<long>(s));
          seriesNames.RemoveAt(static_cast<INT_PTR>(s));
        }
      }
      return;
    }
  }
}

// Removes the first further database whose path matches exactly, with null taken as empty.
void CStdProfile::RemoveDatabaseByPath(const char* path) {
  for (const auto& [handle, file] : m_further) {
    if (file == (path ? path : "")) {
      RemoveDatabase(handle);
      return;
    }
  }
}

namespace {

// A fresh section of the profile's project, calculated; -1 when none.
int CalculatedSection(CStdProfile::CProfileData* p) {
  // The caller owns the returned section and must delete it with QSW_PRO_Delete.
  if (!p) return -1;
  int section = QSW_PRO_Create();
  if (QSW_DB_GetProject(p->m_db, p->m_folder + "\\" + p->m_name, section) != 0 || QSW_PRO_Calculate(section) != 0) {
    QSW_PRO_Delete(section);
    return -1;
  }
  return section;
}

}  // namespace

// Fills rows with the raw Tqe bytes of the first Tqs record, each row kQswTqeSize long. rows is
// cleared only after a section was calculated, so on false it keeps its old contents.
bool CStdProfile::GetPlateRows(int series, int profile, std::vector<std::vector<unsigned char>>& rows) {
  int section = CalculatedSection(GetProfile(series, profile));
  if (section == -1) return false;
  rows.clear();
  for (int r = 0; r < QSW_PRO_GetnTqe(section, 0); ++r) {
    std::vector<unsigned char> row(kQswTqeSize);
    QSW_PRO_GetResultTqe(section, 0, r, row.data());
    rows.push_back(row);
  }
  QSW_PRO_Delete(section);
  return true;
}

// tqs must hold a full Tqs record. Returns false when the section has no Tqs record or more than
// one.
bool CStdProfile::GetTorsionRecord(int series, int profile, double* tqs) {
  int section = CalculatedSection(GetProfile(series, profile));
  if (section == -1) return false;
  bool ok = QSW_PRO_GetnTqs(section) == 1 && QSW_PRO_GetResultTqs(section, 0, tqs) == 0;
  QSW_PRO_Delete(section);
  return ok;
}

// Resetting the holder also clears the stored path and root, so the next ReadCache derives the
// file again from the profile being read.
void CStdProfile::CloseCacheDocument() {
  if (m_cache->doc != 0) QRDOM_CloseDoc(m_cache->doc);
  *m_cache = ProfileCacheHolder();
}

// Compares the user file's current fingerprint with the one taken by the last LoadLists.
bool CStdProfile::UserProfileChanged() {
  CFingerPrint now;
  now.FromFile(m_userPath);
  return now != m_userFingerPrint;
}

// Reloads every list unconditionally and always returns 2.
int CStdProfile::RefreshLists() {
  std::vector<CString> further;
  for (const auto& [handle, path] : m_further) further.push_back(path);
  if (m_loaded) FreeLists();
  // The further databases stay registered: they are opened and read again
  // after the standard and the user database.
  for (const CString& path : further) m_further.emplace_back(-1, path);
  LoadLists(true);
  m_loaded = 1;
  return 2;
}

// The lookups below call this first. It loads on first use and reloads when the user database file
// has changed since the last load, so indices and CProfileData pointers obtained before a call may
// be stale after it.
void CStdProfile::CheckUserProfile() {
  if (m_loaded) {
    if (UserProfileChanged()) {
      FreeLists();
      LoadLists(true);
    }
  } else {
    LoadLists(true);
  }
  m_loaded = 1;
}

void CStdProfile::GetSeriesNames(CStringArray& names) {
  CheckUserProfile();
  names.Copy(seriesNames);
}

// Series names match ignoring case, and the first match wins. Within that series, the last profile
// whose name matches (ignoring case) wins. Either index stays -1 when not found, and null names
// are taken as empty.
void CStdProfile::FindProfile(const char* series, const char* profile, int* seriesIndex, int* profileIndex) {
  CheckUserProfile();
  int s = -1, p = -1;
  for (INT_PTR i = 0; i < seriesNames.GetSize() && s < 0; ++i) {
    if (seriesNames[i].CompareNoCase(series ? series : "") == 0) s = static_cast<int>(i);
  }
  if (s >= 0) {
    const auto& list = m_series[static_cast<size_t>(s)];
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i]->m_name.CompareNoCase(profile ? profile : "") == 0) p = static_cast<int>(i);
    }
  }
  if (seriesIndex) *seriesIndex = s;
  if (profileIndex) *profileIndex = p;
}

// Only the series index is used; the empty profile name matters only for the unused profile
// search.
int CStdProfile::GetSeriesIndex(const char* series) {
  int s = -1;
  FindProfile(series, "", &s, nullptr);
  return s;
}

bool CStdProfile::ProfileExists(const char* series, const char* profile) {
  int s = -1, p = -1;
  FindProfile(series, profile, &s, &p);
  return s >= 0 && p >= 0;
}

// Leaves names unchanged when the series is unknown.
void CStdProfile::GetProfileNames(const char* series, CStringArray& names, int typeFilter) {
  int s = GetSeriesIndex(series);
  if (s >= 0) GetProfileNamesByIndex(s, names, typeFilter);
}

// names is cleared only for a valid index, and filter -1 lists every profile. With a filter, a
// standard-database series is judged by the type of its first profile, used for every entry. Other
// series read each profile's type, which may calculate each one.
void CStdProfile::GetProfileNamesByIndex(int series, CStringArray& names, int typeFilter) {
  CheckUserProfile();
  if (series < 0 || series >= static_cast<int>(m_series.size())) return;
  names.RemoveAll();
  const auto& list = m_series[static_cast<size_t>(series)];
  int type = typeFilter == -1 ? -1 : GetProfileType(series, 0);
  for (size_t i = 0; i < list.size(); ++i) {
    if (typeFilter != -1) {
      if (list[i]->m_db != m_standardDb) type = GetProfileType(series, static_cast<int>(i));
      if (type != typeFilter) continue;
    }
    names.Add(list[i]->m_name);
  }
}

int CStdProfile::GetProfileCount(int series) {
  CheckUserProfile();
  if (series < 0 || series >= static_cast<int>(m_series.size())) return 0;
  return static_cast<int>(m_series[static_cast<size_t>(series)].size());
}

// Returns null for any index out of range. The pointer stays owned by the catalogue and dies at
// the next reload.
CStdProfile::CProfileData* CStdProfile::GetProfile(int series, int profile) {
  CheckUserProfile();
  if (series < 0 || series >= static_cast<int>(m_series.size())) return nullptr;
  const auto& list = m_series[static_cast<size_t>(series)];
  if (profile < 0 || profile >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(profile)];
}

// Both names come back empty when the indices are out of range.
void CStdProfile::GetNames(int series, int profile, CString& seriesName, CString& profileName) {
  CProfileData* p = GetProfile(series, profile);
  seriesName = p ? seriesNames[series] : CString();
  profileName = p ? p->m_name : CString();
}

// The radius rows are appended to radii, which is not cleared. gqs and sqs may be null to skip
// them.
bool CStdProfile::GetSectionValues(int series, int profile, unsigned char* gqs, unsigned char* sqs,
                                   CArray<CProfileData::SBlechRadien, const CProfileData::SBlechRadien&>* radii) {
  CProfileData* p = GetProfile(series, profile);
  if (!p) return false;
  CArray<double, double> y, z;
  CArray<int, int> kinds;
  int type = -1;
  if (!p->GetData(*m_cache, y, z, kinds, type, gqs, sqs)) return false;
  if (radii) {
    for (const auto& row : p->m_radii) radii->Add(row);
  }
  return true;
}

// The file path is filled before the data is read, so it is set even when the type comes back -1.
int CStdProfile::GetProfileType(int series, int profile, CString* filePath) {
  CProfileData* p = GetProfile(series, profile);
  if (!p) return -1;
  if (filePath) {
    char path[kQswPathSize] = "";
    QSW_DB_GetFilePath(p->m_db, path);
    *filePath = path;
    filePath->TrimRight();
  }
  CArray<double, double> y, z;
  CArray<int, int> kinds;
  int type = -1;
  return p->GetData(*m_cache, y, z, kinds, type) ? type : -1;
}

void CStdProfile::GetDrawingData(int series, int profile, CArray<double, double>& y, CArray<double, double>& z,
                                 CArray<int, int>& kinds) {
  CProfileData* p = GetProfile(series, profile);
  int type = -1;
  if (p) p->GetData(*m_cache, y, z, kinds, type);
}

// Expands an outline into plain points. Kinds -1, 0 and 1 are copied; each arc entry is replaced
// by pointsPerArc points on a circle around it, starting from the previous point towards the next,
// with radius equal to the distance to the previous point. Example: with pointsPerArc 3, kind 2,
// tp 0 and tn pi/2, the step is (pi/2)/4, giving points at pi/8, 2pi/8 and 3pi/8; kind -2 steps
// the other way. Arc entries at either end, or with pointsPerArc below 1, are dropped, as are
// other kinds.
void ContourWithArcs(const std::vector<double>& y, const std::vector<double>& z, const std::vector<int>& kinds,
                     int pointsPerArc, CArray<double, double>& outY, CArray<double, double>& outZ) {
  outY.RemoveAll();
  outZ.RemoveAll();
  for (size_t i = 0; i < y.size(); ++i) {
    int kind = kinds[i];
    if (kind == 2 || kind == -2) {
      if (i == 0 || i + 1 >= y.size() || pointsPerArc < 1) continue;
      double R = std::hypot(y[i - 1] - y[i], z[i - 1] - z[i]);
      double tp = std::atan2(z[i - 1] - z[i], y[i - 1] - y[i]);
      double tn = std::atan2(z[i + 1] - z[i], y[i + 1] - y[i]);
      double step = std::fabs(std::fabs(tp) - std::fabs(tn)) / ((pointsPerArc + 1) * kind / 2.0);
      for (int k = 1; k <= pointsPerArc; ++k) {
        outY.Add(y[i] + R * std::cos(tp + k * step));
        outZ.Add(z[i] + R * std::sin(tp + k * step));
      }
    } else if (kind >= -1 && kind <= 1) {
      outY.Add(y[i]);
      outZ.Add(z[i]);
    }
  }
}

// Splits the outline into polylines. A kind 0 point starts a new one, and the first kept point
// starts one whatever its kind. Arc entries are left out.
void CStdProfile::GetOutlineSegments(int series, int profile,
                                     std::vector<std::vector<std::pair<double, double>>>& lines) {
  lines.clear();
  CProfileData* p = GetProfile(series, profile);
  CArray<double, double> y, z;
  CArray<int, int> kinds;
  int type = -1;
  if (!p || !p->GetData(*m_cache, y, z, kinds, type)) return;
  for (INT_PTR i = 0; i < y.GetSize(); ++i) {
    if (kinds[i] == 2 || kinds[i] == -2) continue;
    if (kinds[i] == 0 || lines.empty()) lines.emplace_back();
    lines.back().emplace_back(y[i], z[i]);
  }
}

// y and z are left untouched when the profile is unknown or fails; otherwise ContourWithArcs
// replaces them. It reads the kept vectors directly, so py and pz only serve to load the data.
void CStdProfile::GetContour(int series, int profile, CArray<double, double>& y, CArray<double, double>& z,
                             int pointsPerArc) {
  CProfileData* p = GetProfile(series, profile);
  CArray<double, double> py, pz;
  CArray<int, int> kinds;
  int type = -1;
  if (!p || !p->GetData(*m_cache, py, pz, kinds, type)) return;
  ContourWithArcs(p->m_y, p->m_z, p->m_kinds, pointsPerArc, y, z);
}

// Writes into target the profile's name, database path and folder, the 17 Gqs values, its type,
// six Sqs values and one "blech" child per radius row. Any profile outside the user database gets
// the standard path as DBPath.
void CStdProfile::WriteProfile(int series, int profile, int target) {
  CProfileData* p = GetProfile(series, profile);
  if (!p) return;
  unsigned char gqs[kGqsSize] = {}, sqs[kSqsBlock] = {};
  CArray<CProfileData::SBlechRadien, const CProfileData::SBlechRadien&> radii;
  GetSectionValues(series, profile, gqs, sqs, &radii);
  QRDOM_SetString(target, "profName", p->m_name);
  QRDOM_SetString(target, "DBPath", p->m_db == m_userDb && m_userDb != -1 ? m_userPath : m_standardPath);
  QRDOM_SetString(target, "folder", p->m_folder);
  for (int i = 0; i < 17; ++i) QRDOM_SetDouble(target, kGqsNames[i], GetD(gqs, i * 8));
  QRDOM_SetDouble(target, "Ptyp", static_cast<double>(p->m_type));
  QRDOM_SetDouble(target, "hs", GetD(sqs, 8));
  QRDOM_SetDouble(target, "ts", GetD(sqs, 16));
  QRDOM_SetDouble(target, "bo", GetD(sqs, 88));
  QRDOM_SetDouble(target, "to", GetD(sqs, 112));
  QRDOM_SetDouble(target, "bu", GetD(sqs, 120));
  QRDOM_SetDouble(target, "tu", GetD(sqs, 144));
  for (INT_PTR i = 0; i < radii.GetSize(); ++i) {
    int row = QRDOM_AddChildElement(target, "blech");
    const char* names[4] = {"r0", "r1", "r2", "r3"};
    for (int k = 0; k < 4; ++k) QRDOM_SetDouble(row, names[k], radii[i].r[k]);
  }
}

// Builds a temporary document holding the profile under input/profile/shapetab, hands it to the
// Shapetab function of Shapetab.dll, and reads the 17 named results from the root's "result"
// child. The four arrays are appended to in table order. They stay unchanged when the library, the
// function or the result element is missing.
void CStdProfile::GetSectionValueTable(int series, int profile, CStringArray& names, CStringArray& symbols,
                                       CArray<double, double>& values, CStringArray& units) {
  if (!GetProfile(series, profile)) return;
  int doc = QRDOM_CreateDoc("shapetab.qrx");
  int root = QRDOM_GetRootElement(doc);
  int input = root ? QRDOM_AddChildElement(root, "input") : 0;
  int prof = input ? QRDOM_AddChildElement(input, "profile") : 0;
  int shapetab = prof ? QRDOM_AddChildElement(prof, "shapetab") : 0;
  // Any element that cannot be made closes the document and returns with no output.
  if (shapetab == 0) {
    if (doc) QRDOM_CloseDoc(doc);
    return;
  }
  WriteProfile(series, profile, shapetab);
  // A bare library name is looked up in the exe folder only: never on a
  // search path. The library stays loaded.
  HMODULE module = LoadLibraryA("Shapetab.dll");
  using ShapetabFn = int (*)(int, int);
  ShapetabFn fn = module ? reinterpret_cast<ShapetabFn>(GetProcAddress(module, "Shapetab")) : nullptr;
  if (fn) fn(doc, 0);
  int result = fn ? QRDOM_FindFirstChild(root, "result") : 0;
  if (result != 0) {
    struct Row { const char* name; const char* symbol; const char* key; const char* unit; };
    static const Row rows[17] = {
        {"Querschnittsfläche", "A", "A", "cm\\super 2\\nosupersub "},
        {"Trägheitsmoment y", "I\\sub y\\nosupersub ", "Iy", "cm\\super 4\\nosupersub "},
        {"Trägheitsmoment z", "I\\sub z\\nosupersub ", "Iz", "cm\\super 4\\nosupersub "},
        {"Widerstandsmoment y", "W\\sub y\\nosupersub ", "Wy", "cm\\super 3\\nosupersub "},
        {"Widerstandsmoment z", "W\\sub z\\nosupersub ", "Wz", "cm\\super 3\\nosupersub "},
        {"Breite oben", "b\\sub o\\nosupersub ", "bo", "mm"},
        {"Breite unten", "b\\sub u\\nosupersub ", "bu", "mm"},
        {"Höhe", "h", "h", "mm"},
        {"Flanschdicke oben", "t\\sub o\\nosupersub ", "to", "mm"},
        {"Flanschdicke unten", "t\\sub u\\nosupersub ", "tu", "mm"},
        {"Stegdicke", "s", "s", "mm"},
        {"Torsionswiderstand", "I\\sub t\\nosupersub ", "It", "cm\\super 4\\nosupersub "},
        {"Plastisches Moment y", "M\\sub ply\\nosupersub ", "Mply", "kNm"},
        {"Plastisches Moment z", "M\\sub plz\\nosupersub ", "Mplz", "kNm"},
        {"Plastische Normalkraft", "N\\sub pl\\nosupersub ", "Npl", "kN"},
        {"Plastische Querkraft y", "Q\\sub ply\\nosupersub ", "Qply", "kN"},
        {"Plastische Querkraft z", "Q\\sub plz\\nosupersub ", "Qplz", "kN"},
    };
    for (const Row& row : rows) {
      names.Add(row.name);
      symbols.Add(row.symbol);
      values.Add(QRDOM_GetDouble(result, row.key));
      units.Add(row.unit);
    }
  }
  QRDOM_CloseDoc(doc);
}

// Copies the project into targetFile under targetFolder, making the folder; create selects open
// mode 3 instead of 2. Success needs both the add and the save to return 0. The source section is
// deleted in every case.
bool CStdProfile::CProfileData::CopyTo(const char* targetFile, const char* targetFolder, bool create) {
  int section = QSW_PRO_Create();
  bool ok = false;
  if (QSW_DB_GetProject(m_db, m_folder + "\\" + m_name, section) == 0) {
    int db = QSW_DB_Open(targetFile, create ? 3 : 2);
    if (db != -1) {
      CString folder(targetFolder ? targetFolder : "");
      QSW_DB_MakeFolder(db, folder);
      ok = QSW_DB_AddProject(db, folder + "\\" + m_name, section) == 0 && QSW_DB_Save(db, nullptr) == 0;
      QSW_DB_Close(db);
    }
  }
  QSW_PRO_Delete(section);
  return ok;
}

// Writes one child per profile of the series in ascending order of area. Getting each area may
// calculate the profile.
void CStdProfile::WriteSeriesSortedByArea(int series, int parent, const char* elementName) {
  int count = GetProfileCount(series);
  std::vector<std::pair<double, int>> order;
  for (int i = 0; i < count; ++i) {
    unsigned char gqs[kGqsSize] = {};
    GetSectionValues(series, i, gqs, nullptr, nullptr);
    // The area is the Gqs double at index kGqsA.
    order.emplace_back(GetD(gqs, kGqsA * 8), i);
  }
  // Equal areas keep their order by index: a comparison that never says
  // "equal" would break the sort.
  std::sort(order.begin(), order.end());
  for (const auto& [area, index] : order) {
    int child = QRDOM_AddChildElement(parent, elementName);
    if (child != 0) WriteProfile(series, index, child);
  }
}

// A standard-database series qualifies when its first profile has the type. Any other series
// qualifies when some profiles (any true) or all profiles (any false) have it, which reads the
// type of each profile.
void CStdProfile::GetSeriesNamesByType(CStringArray& names, int type, bool any) {
  CheckUserProfile();
  names.RemoveAll();
  for (size_t s = 0; s < m_series.size(); ++s) {
    const auto& list = m_series[s];
    if (list.empty()) continue;
    int series = static_cast<int>(s);
    bool qualifies;
    if (list[0]->m_db == m_standardDb) {
      qualifies = GetProfileType(series, 0) == type;
    } else {
      bool some = false, all = true;
      for (size_t p = 0; p < list.size(); ++p) {
        bool match = GetProfileType(series, static_cast<int>(p)) == type;
        some = some || match;
        all = all && match;
      }
      qualifies = any ? some : all;
    }
    if (qualifies) names.Add(seriesNames[series]);
  }
}

// May offer to copy the profile into the user database, then unloads every list, runs the section
// editor on filePath or else the user file and waits for it, then loads again. Cancel returns
// before anything changes. No skips the copy but still starts the editor.
void CStdProfile::StartProfileEditor(int series, int profile, bool offerCopy, bool offerCopyOfAny,
                                     const char* filePath) {
  CProfileData* p = GetProfile(series, profile);
  if (!p) return;
  bool inStandard = p->m_db == m_standardDb;
  bool inUser = p->m_db == m_userDb && m_userDb != -1;
  if ((offerCopy && inStandard) || (offerCopyOfAny && !inUser)) {
    CString question;
    question.Format("Soll eine Kopie des Profils '%s' der Reihe '%s' angelegt werden?\n"
                    "Die Benutzer-Profildatenbank wird jetzt mit dem Querschnittseditor geöffnet.",
                    p->m_name.GetString(), seriesNames[series].GetString());
    int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      if (m_userDb != -1) {
        // Release returns the remaining user count, so looping until 0 closes the user database
        // completely before CopyTo opens the same file with mode 3.
        while (GetSectionDbRegistry().Release(m_userDb) > 0) {
        }
      }
      m_userDb = -1;
      p->CopyTo(m_userPath, "\\Eigene Profile", true);
    }
  }
  // Gives up this catalogue's hold on every database before the editor runs. After a copy the user
  // handle is already -1, so it is not released twice.
  FreeLists();
  // The editor by its full path in the program folder: never looked up on
  // a search path. The file is one argument, quoted by the command-line
  // rules.
  CString command = QuoteCommandArgument(GetProgramDir() + "\\prog\\sectedit2.exe") + " " +
                    QuoteCommandArgument(filePath && *filePath ? CString(filePath) : m_userPath);
  RunProcessAndWait(command, SW_SHOWNORMAL);
  // Loads again, since FreeLists left m_loaded at 0.
  CheckUserProfile();
}

// Returns false for an unknown profile.
bool CStdProfile::CopyProfileTo(int series, int profile, const char* targetFile, const char* targetFolder,
                                bool create) {
  CProfileData* p = GetProfile(series, profile);
  return p && p->CopyTo(targetFile, targetFolder, create);
}

namespace {

// Opens targetFile with mode 2, falling back to mode 3 when that fails. Any project already at
// path is deleted first, so the stored section replaces it. Returns true only when the add and the
// save both return 0.
bool StoreSection(int section, const char* targetFile, const CString& path, const CString& folder) {
  int db = QSW_DB_Open(targetFile, 2);
  if (db == -1) db = QSW_DB_Open(targetFile, 3);
  if (db == -1) return false;
  if (!folder.IsEmpty()) QSW_DB_MakeFolder(db, folder);
  QSW_DB_DeleteProject(db, path);
  bool ok = QSW_DB_AddProject(db, path, section) == 0 && QSW_DB_Save(db, nullptr) == 0;
  QSW_DB_Close(db);
  return ok;
}

}  // namespace

// Stores the section at targetPath plus "\" plus the profile name, for example "\Eigene
// Profile\IPE 200". The found section is deleted afterwards whatever the result.
bool CStdProfile::SaveSection(const char* series, const char* profile, const char* targetFile,
                              const char* targetPath) {
  int section = FindDbMember(series, profile);
  if (section == -1) return false;
  CString folder(targetPath ? targetPath : "");
  bool ok = StoreSection(section, targetFile, folder + "\\" + (profile ? profile : ""), folder);
  DeleteSection(section);
  return ok;
}

// Stores the section at the root under targetPath when given, otherwise under the profile name,
// and makes no folder.
bool CStdProfile::SaveSectionFlat(const char* series, const char* profile, const char* targetFile,
                                  const char* targetPath) {
  int section = FindDbMember(series, profile);
  if (section == -1) return false;
  CString name(targetPath && *targetPath ? targetPath : (profile ? profile : ""));
  bool ok = StoreSection(section, targetFile, "\\" + name, CString());
  DeleteSection(section);
  return ok;
}

// Returns a new loaded section that the caller frees with DeleteSection, or -1. With a series
// name, the path "\series\profile" is tried in the standard, user and further databases in that
// order. Without one, the first series in order holding a profile of that name (ignoring case) is
// used.
int CStdProfile::FindDbMember(const char* series, const char* profile) {
  CheckUserProfile();
  int section = QSW_PRO_Create();
  if (series && *series) {
    CString path;
    path.Format("\\%s\\%s", series, profile ? profile : "");
    std::vector<int> databases{m_standardDb, m_userDb};
    for (const auto& [handle, file] : m_further) databases.push_back(handle);
    for (int db : databases) {
      if (db != -1 && QSW_DB_GetProject(db, path, section) == 0) return section;
    }
  } else {
    int s = -1, p = -1;
    for (size_t i = 0; i < m_series.size() && p < 0; ++i) {
      FindProfile(seriesNames[static_cast<int>(i)], profile, &s, &p);
    }
    CProfileData* data = GetProfile(s, p);
    if (data && QSW_DB_GetProject(data->m_db, data->m_folder + "\\" + data->m_name, section) == 0) return section;
  }
  QSW_PRO_Delete(section);
  return -1;
}

// True when QSW_PRO_Delete returns the section handle itself.
bool CStdProfile::DeleteSection(int section) { return QSW_PRO_Delete(section) == section; }

CStdProfile* GetStdProfile() { return g_profiles; }

// Creates the instance only once. Later calls return the same one until DestroyStdProfile.
CStdProfile* CreateStdProfile() {
  if (!g_profiles) g_profiles = new CStdProfile();
  return g_profiles;
}

void DestroyStdProfile() {
  delete g_profiles;
  g_profiles = nullptr;
}
