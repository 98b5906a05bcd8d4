// The module keys that tell the kind of a load source and of a destination.
//
// A position's module key is its root attributes "progname" and
// "modulename", each without trailing blanks and lower-cased, joined
// ("WAND" with "M3" gives "wandm3"). Its first four characters name the
// program. The masonry-wall program is "wand" and its modules (both
// plug-ins') form the family "wandm". The other five programs that load
// transfer knows are not shipped with this system: their prefixes and module
// codes below are placeholders of our own ("x..."), kept in one place so
// that real codes can be put in without touching the rules.
#pragma once

#include <afx.h>

namespace LoadModuleKeys {

// Program prefixes (four characters).
extern const char* const kRoof;
extern const char* const kBeam;
extern const char* const kColumn;
extern const char* const kWall;
extern const char* const kSlab;
extern const char* const kCraneRunway;

// Module tables; each entry is compared as the rules say (its own length for
// "per entry").
extern const char* const kSpacingBeamModules[5];
extern const char* const kLineBeamModules[4];
extern const char* const kZAxisModules[4];
extern const char* const kMaxMinValueModules[2];
extern const char* const kStageColumnModule;
extern const char* const kMaxMinSourceKeys[8];
extern const char* const kMemberSourceKeys[18];
// Programs of the maker that never serve as load sources.
extern const char* const kNoSourcePrograms[18];

// Whether key starts with entry (entry's own length).
bool StartsWith(const CString& key, const char* entry);
// The key's first n characters equal an entry of the table.
bool FirstCharsIn(const CString& key, int n, const char* const* table, int count);
// The whole key equals an entry.
bool WholeKeyIn(const CString& key, const char* const* table, int count);
// The key starts with an entry (each entry by its own length).
bool PrefixIn(const CString& key, const char* const* table, int count);
// The key contains an entry.
bool ContainsAnyOf(const CString& key, const char* const* table, int count);

// The program of a key (its first four characters).
inline CString Program(const CString& key) { return key.Left(4); }
bool IsColumnOrWall(const CString& key);

}  // namespace LoadModuleKeys
