// The inputs the calculation engines read, by their document section and
// key: the caption their page shows them under, their unit and the range a
// value may take (a clause's bound, or a physical bound where no clause
// gives one), or for a choice the values its list offers. One table for the
// plug-ins' input checks and the engines, so that both name an input alike
// and refuse the same values. Pure functions of their arguments.
#pragma once

#include "MasonryTables.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One input. `section` is the element an input stands in: the kind's
// section of a wall-details entry ("stur", ...; "*" for every entry
// section), a material child ("mateEC", "mateEC2", "mate") or a record of
// the masonry-wall pages ("nago", "geso", "hobe", ...). `lo`/`hi` bound a
// number (`loOpen`: lo itself lies outside); a choice takes the whole
// numbers from lo to hi, which `choices` names as its list does. `norms`
// limits a row to the norm families it holds for (QorNormFamily); 0 is
// every family. A row with NaN bounds only names its input.
struct QorInput {
  const char* section;
  const char* key;
  const char* caption;
  const char* unit;
  double lo, hi;
  bool loOpen;
  bool choice;
  const char* choices;
  unsigned norms;
  // What a number of 0 (none entered) does where that is no slip, for the
  // messages of a value outside the range ("0: Decke ohne Steifigkeit im
  // Rahmen, η = 1"); null where 0 is a value missing.
  const char* zero = nullptr;
};

// The norm families of QorInput::norms: DIN 1053-1 (global safety, norm
// code 9), DIN 1053-100 (partial safety, 10 and the codes computed as it),
// the Eurocode (35, 36 and the codes computed as 36).
constexpr unsigned kQorNormDin1 = 1, kQorNormDin100 = 2, kQorNormEc = 4;
unsigned QorNormFamily(int norm);

// The row of an input under the norm code, or null: the section's own row,
// else for a wall-details entry section the row that holds for every entry
// section ("*").
const QorInput* QorFindInput(const std::string& section, const std::string& key, int norm);

// Every row, in the order a look-up takes them: for comparing the look-up
// (by an index built once) with a plain walk over the rows.
std::vector<const QorInput*> QorInputRows();

// The caption of an input as its page shows it under the norm ("lichte
// Weite"; the bearing of lintels and ring beams is a length under partial
// safety factors); empty for an input the table does not name.
std::string QorInputCaption(const std::string& section, const std::string& key, int norm);

// What is wrong with a value of the input: "" when it lies in its range,
// else the relation and the bound in the input's unit ("größer als 100 m",
// "kleiner als 0 kN/m²", "steht nicht zur Wahl (0 nein, 1 ja)"), with what
// 0 does where the input says so ("kleiner als 500 MN/m² (0: …)"). A number
// of exactly 0 stands for a value not entered, which the checks of missing
// values judge; it is never out of range here.
std::string QorRangeBreach(const QorInput& input, double value);

// The range of KE = E/fk of a unit kind (DIN EN 1996-1-1/NA NDP 3.7.2):
// aerated concrete 500 to 650, calcium silicate 800 to 1250, lightweight
// concrete 800 to 1100, clay 950 to 1250, concrete 2050 to 2700.
// The same kinds bound the final creep coefficient φ∞ from below (see
// QorCreepBreach): by DIN 1053-1 Table 2 (the German annex alike) and by
// EN 1996-1-1 Table 3.8.
struct QorModulusKind {
  const char* name;
  double least, most;
  double leastCreepDin, leastCreepEn;
};
// The kind of a masonry record's unit group by the unit norm's letters its
// name begins with ("HLz A/B", "KS L", "PP"); null for a name no kind is
// known by (a unit of the user's own).
const QorModulusKind* QorModulusKindOf(const std::string& group);

// What is wrong with a masonry's modulus against its compressive strength
// (both MN/m²): "" when E lies within KE·fk of the record's unit kind
// (`group`, its unit group's name) or, where the kind is not known, between
// the smallest and the largest KE·fk of all kinds (500·fk to 2700·fk), or
// either value is not entered (0); else the relation and the bound
// ("kleiner als 800·fk = 4000 MN/m² (Kalksandstein, KE 800 bis 1250)"). A
// modulus below its kind's would draw less of the slabs' fixed-end moments
// into the wall, one above it more than the wall takes.
std::string QorModulusBreach(double modulus, double fk, const std::string& group = std::string());

// What is wrong with a masonry's final creep coefficient φ∞ under the
// norm code: "" when it is at least the lowest φ∞ its norm's table gives
// the record's unit kind (`group`, as QorModulusKindOf reads it) or, where
// the kind is not known, the lowest of all kinds, or it is not entered (0);
// else the relation and the bound with the kind and the table ("kleiner
// als 1 (Leichtbeton, φ∞ ab 1 nach EN 1996-1-1 Tabelle 3.8)"). The EN
// without the German annex (norm code 35) by its Table 3.8 (clay 0.5,
// calcium silicate 1.0, aerated concrete 0.5, lightweight concrete 1.0,
// concrete 1.0; no kind 0.5), every other norm by DIN 1053-1 Table 2, which
// the German annex takes over (clay 0.5, calcium silicate 1.0, aerated
// concrete 0.2, lightweight concrete 1.5, concrete 1.0; no kind 0.2). A
// smaller φ∞ would shrink the creep eccentricity ek at mid-height and with
// it the utilisation.
std::string QorCreepBreach(double phi, const std::string& group, int norm);

// What is wrong with the compressive strength (MN/m²) of a masonry member
// whose input row also serves concrete (a DIN grid's "zul_btr", bounded by
// the strongest concrete): "" up to the strongest masonry the other
// masonry strengths are bounded by (DIN EN 1996-1-1 3.6.1.2: fk ≤ 27.7),
// else the bound ("ist größer als 30 MN/m², die größte Druckfestigkeit von
// Mauerwerk"). The masonry rules (fd, the stress block, fbt,cal) were not
// written for a concrete's strength.
std::string QorMasonryStrengthBreach(double strength);

// A value with its unit as the messages print it ("101 cm", "1e+10 MN/m²"):
// six significant digits, more where the value needs them ("3999.996
// MN/m²", which six digits would print as the bound 4000 it passes).
std::string QorValueText(double value, const char* unit);

// An input as the plug-ins' messages name it: as its page shows it, its
// caption with the symbol the page shows beside it ("lichte Weite lcl",
// "Nachzuweisendes Geschoss: Stockwerkshöhe h"), never by the document's
// key, which may read as a symbol of the page; one the table does not name
// as the file's attribute ("Attribut \"key\" der Datei"). The key may stand
// in a material child of the section ("mateEC/fk", "mate/sigma0").
std::string QorMessageName(const std::string& section, const std::string& key, int norm);

// The plug-ins' message of a value outside its input's range ("lichte Weite
// lcl = 1000 m größer als 100 m", "… Erddruck = 2 steht nicht zur Wahl (0
// nein, 1 ja)"), or of a choice whose list starts above 0 that holds 0,
// which nobody has chosen yet ("… n-seitig gehalten n nicht definiert");
// "" when the value lies inside, or the table holds no row for the key
// under the norm, or the value of a quantity that must be positive is below
// 0 (the checks of missing values name it).
std::string QorRangeMessage(const std::string& section, const std::string& key, int norm, double value);

// The groups of solid units of the masonry-unit library ("Mz", "KS": DIN EN
// 1996-3/NA table NA.D.3, units of group 1 of DIN EN 1996-1-1 3.1.1), by
// the name a Eurocode masonry record shows; every other group (perforated,
// hollow, the user's own) is none.
bool QorEcSolidUnitGroup(const std::string& group);

// An entry of a wall-details kind as QorWadeEngineReads looks at it: its
// numbers by key ("imat", a record's "mateEC/art"; NaN where it holds
// none).
struct QorWadeEntryView {
  std::function<double(const std::string& key)> number;
};

// Whether the wall-details engine that computes the norm code reads the
// value `key` of an entry of the kind's section ("woel", "stur", "flas",
// "riba", "bema", "pres", "tfpr"; "mateEC/fk" for a value of its Eurocode
// record) as the entry's switches and strengths stand: the loads of an
// arch only with their switch, a lintel's own weight only under arch
// action and its loads only without, a DIN member's unit class, unit type,
// strain limit and mortar only for masonry, the strain limit under the Eurocode
// only for solid units, a Eurocode record's concrete and steel values never
// (the grades are taken by name, the factors are the norm's); the
// bearing's DIN strengths only under the DIN norms (βR only where σ0 is not
// given, its Eurocode record only with an underpinning entered (length
// and height), the underpinning's class, mortar and units only where it
// carries), its pad's width and grade only with the pad, its working loads
// under DIN 1053-1 only and their parts under the other norms, its modulus
// under the EN without annex only, its load depth never; a partial area's
// σ0 or fk where the other does not stand for it, its DIN class, mortar
// and units under the DIN norms only. One answer for both sides: the input
// check judges only the values it reads, and the engine refuses to read a
// value it does not (MdEntry). A key without a rule here is read. The entry
// is asked only for the values the key's rule depends on.
bool QorWadeEngineReads(std::string_view section, std::string_view key, int norm, const QorWadeEntryView& entry);

// The strengths the DIN masonry-wall engines design from under the design
// kind "Bemessung" (`berart` 0), where the page hides what decides the
// strength: recipe masonry (`eignung` 1) of artificial units by the unit
// strength classes of the norm's table with a value for the mortar
// (GetMauerwerkUnitClassValues; a non-zero `steinart` the second thin-bed
// scale), natural stone of its quality class by the stone strengths from
// which the table's row changes, from the smallest admitted
// (GetNaturalStoneStrengthValues). Empty otherwise (the entries are read).
// The one answer of the engines and of QorWandEngineReads.
std::vector<QorMasonryClassValue> QorDinDesignStrengths(int norm, int berart, int eignung, bool naturalStone,
                                                        int mortarType, int mortarGroup, int steinart,
                                                        int qualityClass);

// Whether the unit strength class (recipe masonry, `eignung` 1, of
// artificial units) or stone strength (natural stone) a DIN masonry-wall
// engine reads has a value in the norm's table with the mortar (arguments
// as QorDinDesignStrengths): a class the table does not list, or one
// without a value for the mortar, has none, and no other class's value
// stands in for it. True where no table is read (masonry by suitability
// test) and for a strength not entered. The one answer of the engines and
// of the input check.
bool QorDinTableHasStrength(int norm, int eignung, bool naturalStone, double strength, int mortarType,
                            int mortarGroup, int steinart, int qualityClass);

// A masonry-wall position as QorWandEngineReads looks at it: its numbers by
// their place below "input" ("nago/nseitig", "hobe/wind_vorhanden",
// "nago/mate/gesteinsart", "steu/eignung"; NaN where it holds none).
struct QorWandPositionView {
  std::function<double(const std::string& path)> number;
};

// Whether the masonry-wall engine that computes the norm code reads the
// value `key` of the record `section` ("steu", "nago", "geso", "gesu",
// "hobe", "fireEC"; "mate/fk", "mateEC/phi" for a value of a material
// record) of an M1 (`simplified`) or M2 as the position's switches stand:
// the Eurocode records under the Eurocode family (norm code 15 included,
// which is computed as 36) and the DIN record under the others, the
// verified storey's slab modulus never, a neighbour's material only its
// weights with its wall and, under the Eurocodes, its slabs' modulus, a
// slab's values only with the slab, the loads of the way they are given,
// the wind's, the earth pressure's (of a basement), the general load's
// (M2) and the in-plane loads' (the Eurocodes' M2) only with their switch,
// the verified storey's unit strength class or stone strength, σ0 and fk
// not where the DIN engines design them (QorDinDesignStrengths),
// the partial safety factors under DIN 1053-100 only, the fire resistance
// under the Eurocodes only, the display switches never. One answer for both
// sides: the input check judges only the values it reads, and the engine
// refuses to read a value it does not. A key without a rule here is read.
bool QorWandEngineReads(std::string_view section, std::string_view key, int norm, bool simplified,
                        const QorWandPositionView& position);

// The domain of the approximate check of a basement wall under earth
// pressure (DIN 1053-1 8.1.2.3, which DIN 1053-100 takes over; DIN EN
// 1996-3/NA 4.5 under the Eurocodes), the only check of its earth pressure
// the simplified method has: clear height h ≤ 2.60 m, thickness t ≥ 0.24 m,
// fill height he ≤ h (1.15 h under the Eurocodes), surcharge p ≤ 5 kN/m².
// Returns the first input outside ("hoehe", "dicke" of the verified storey,
// "erd_hoehe", "erd_auflast" of the horizontal loads; lengths in m) with
// its value and bound, and whether the value lies above the bound; null
// where all lie inside. `clause` takes the clause's name under the norm.
struct QorBasementBreach {
  const char* key;
  double value, bound;
  bool above;
  const char* clause;
};
const char* QorBasementMethodOutside(int norm, double h, double t, double he, double p, QorBasementBreach* breach);
