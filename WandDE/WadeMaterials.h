// The material lookups of the Eurocode material grids: concrete and
// reinforcing steel from the material databases, masonry units from the
// library Lapisdat.
#pragma once

#include "WadeItems.h"

#include <MasonryUnits.h>

#include <afx.h>
#include <afxcoll.h>

// The database keys of concrete and steel for a norm choice (0 "EC2",
// 1 "DIN 1045-1", any other "EC2 NA (DE)") and the kind of concrete
// (normal or lightweight).
void GetConcreteSteelKeys(int normChoice, bool normalConcrete, CString& norm, CString& concreteCategory,
                          CString& concreteSubcategory, CString& steelCategory, CString& steelSubcategory);
// The names of the concretes and the reinforcing steels of the norm.
void GetConcreteSteelNames(int normChoice, bool normalConcrete, CStringArray& concreteNames,
                           CStringArray& steelNames);
// fck, gamma_cg, gamma_ca of a concrete; fyk, gamma_sg, gamma_sa of a steel;
// 0.0 for what the database does not hold.
void GetConcreteValues(int normChoice, bool normalConcrete, CString name, double out[3]);
void GetSteelValues(int normChoice, bool normalConcrete, CString name, double out[3]);
// The group, class and mortar with their names and the values fk, fvk0,
// fbtcal and E into the record; a class or mortar index beyond the names
// Lapisdat reported gives an empty name. The record's other fields stay.
void GetMateECValues(int group, int classIndex, int mortarIndex, WadeMateEC& record);
