// Combinor: the load-combination generator. A session holds a norm (its
// action groups, categories with their combination factors, partial safety
// factors and design situations, read from "combinor.dat" in the program
// folder), a selected group, named variables, load cases, actions, the
// enabled design situations and the combinations generated from them.
//
// Sessions are int handles; 0 is none. Every call on an unknown or closed
// session answers 0, "" or FALSE and changes nothing. Load cases or actions
// numbered 0 or less, unknown groups and indexes out of range are ignored the
// same way. Texts returned stay valid until the next call on the session.
//
// The rule: see docs/platform.md ("Load combinations").
#pragma once

#include "wintypes.h"

// The most combinations one COMBINOR_Calc produces; more make it fail with none.
constexpr int kCombinorMaxCombinations = 200000;
// The most branches one COMBINOR_Calc walks to their end, those that repeat a
// combination included, and the most subsets of variable actions it tries;
// more make it fail with none as well.
constexpr long long kCombinorMaxLeaves = 20LL * kCombinorMaxCombinations;
// The most factors the combinations of one COMBINOR_Calc hold (combinations
// times load cases); more make it fail with none, as do more than 20 times as
// many factors over the branches walked.
constexpr long long kCombinorMaxFactors = 16000000;

// Opens a session without norm (0 when the data file cannot be read);
// COMBINOR_SetNorm selects one. A new session enables no situation.
int COMBINOR_StartSession();
BOOL COMBINOR_CloseSession(int session);

// Selects the norm by name (case ignored) and its first group of type 1.
BOOL COMBINOR_SetNorm(int session, const char* norm);
const char* COMBINOR_GetNorm(int session);

// Groups of the norm: name and type (0 permanent, 1 variable, 2 variable with
// alternative load cases, 3 accidental, 4 prestress, 5 seismic).
int COMBINOR_GetNumOfLastGruppen(int session);
const char* COMBINOR_GetLastGruppe(int session, int group);
int COMBINOR_GetLastGruppeType(int session, int group);
// Selects a group by name; the category calls answer for it.
BOOL COMBINOR_SetLastGruppe(int session, const char* name);
int COMBINOR_GetNumOfLastKat(int session);
const char* COMBINOR_GetLastKat(int session, int category);

// Combination factors of a category of a group (variables resolved).
BOOL COMBINOR_GetPsi(int session, int group, int category, double* psi0, double* psi1,
                     double* psi2);
// Partial safety factors by (kind, index): kind 0 permanent, 1 variable,
// 3 accidental; index the design situation. [0] favourable, [1] unfavourable.
BOOL COMBINOR_GetGamma(int session, int kind, int index, double* gamma0, double* gamma1);

// Named variables ("GInfFactor", "psi2_kran", "h", and any other); an unset
// variable reads 0, "GInfFactor" 1.
BOOL COMBINOR_SetVariable(int session, const char* name, double value);

// Load cases and actions.
BOOL COMBINOR_ClearLFEW(int session);
BOOL COMBINOR_SetNoGammaPsi(int session, BOOL noGammaPsi);
BOOL COMBINOR_SetLastfall(int session, int loadCase, int action);
// group: a group number of the norm; flag: for permanent actions, whether the
// favourable factor is a choice too.
BOOL COMBINOR_DefEinw(int session, int action, int group, int category, int flag);
// Design situations by index (0..31).
BOOL COMBINOR_EnableNachweis(int session, int situation, BOOL enable);

// Generates the combinations; FALSE (and none) beyond kCombinorMaxCombinations.
BOOL COMBINOR_Calc(int session);
int COMBINOR_GetNumOfKombi(int session);
const char* COMBINOR_GetKombiStr(int session, int combination);
const char* COMBINOR_GetKombiTypStr(int session, int combination);
// One factor per load case, in COMBINOR_SetLastfall order.
int COMBINOR_GetNumOfFaktoren(int session);
BOOL COMBINOR_GetKombi(int session, int combination, double* factors);

// Replaces the combinations by rules given back (no factors).
BOOL COMBINOR_SetNumOfKombi(int session, int count);
BOOL COMBINOR_SetKombiStr(int session, int combination, const char* rule);
BOOL COMBINOR_SetKombiTypStr(int session, int combination, const char* kind);

// Writes an RTF protocol (cp1252): with gammaPsi the factor tables, with
// rules the combinations. path is in Windows form.
BOOL COMBINOR_Protokoll(int session, int gammaPsi, int rules, const char* path);
// The same protocol as text in memory, held by the session until its next
// protocol text or its end; NULL where COMBINOR_Protokoll writes nothing.
const char* COMBINOR_ProtokollText(int session, int gammaPsi, int rules);
