// Element data of the 103 elements hydrogen to lawrencium, CAS registry
// numbers, and compressed chemical names. Free functions without state.
//
// Z is an atomic number; out of range means Z < 1 or Z > 103, which gives
// the empty text, 0 or (0, 0).
#pragma once

#include <cstdint>
#include <string>

#include "chem/zyrmolecule_export.h"

namespace zyr {

// Symbol in mixed case ("H", "He", "Cl").
ZYRMOLECULE_EXPORT std::string CElemSymb(int32_t Z);
// Name in lower case, spelled as the table has it ("flourine", "litium").
ZYRMOLECULE_EXPORT std::string CElemName(int32_t Z);
// Z of the element whose symbol equals Symbol exactly (case matters: "CL"
// and "cl" give 0); 0 when none does.
ZYRMOLECULE_EXPORT int32_t AtomicNumber(const std::string &Symbol);
// Mass number of the most abundant isotope (of a long-lived one for
// elements without a stable isotope).
ZYRMOLECULE_EXPORT int32_t IntAtWeight(int32_t Z);
// Mass of that isotope in u (C exactly 12).
ZYRMOLECULE_EXPORT double ExactAtWeight(int32_t Z);
// Atomic weight of the natural element in u; 0 for Tc, Pm, Po to Ac, Pa and
// Np to Lr.
ZYRMOLECULE_EXPORT double ChemAtWeight(int32_t Z);
// Van der Waals radius in angstrom; known only for H, B, C, N, O, F, Si, P,
// S, Cl, As, Se, Br, Sb, Te and I, 0 for every other element.
ZYRMOLECULE_EXPORT double VDWRadius(int32_t Z);
// Outer electrons (the s electrons for most transition metals; 0 for Pd).
ZYRMOLECULE_EXPORT uint8_t NumOuterElectrons(int32_t Z);
// Noble-gas core in brackets, a blank and the outer shells ("[Ar] 3d5 4s1");
// H and He without core ("1s1", "1s2").
ZYRMOLECULE_EXPORT std::string ShortElectronConfig(int32_t Z);
// The short configuration with its core written out as shells
// ("1s2 2s2 2p6 3s2 3p6 3d6 4s2" for Fe).
ZYRMOLECULE_EXPORT std::string FullElectronConfig(int32_t Z);
// Cell of the element in the periodic table of 9 rows by 18 columns, both
// from 0: rows 0..6 are the periods, row 7 the lanthanides Ce..Lu and row 8
// the actinides Th..Lr (columns 4..17). (0, 0) for hydrogen and out of range.
ZYRMOLECULE_EXPORT void PerSysCoord(int32_t Z, int32_t &Column, int32_t &Row);

// True when the last decimal digit of CASNr is its check digit: the other
// digits, from the right, times 1, 2, 3, ... summed, modulo 10. Below 10
// only 0 passes; a negative number never does.
ZYRMOLECULE_EXPORT bool CheckCASNr(int32_t CASNr);
// Decimal, padded with "0" to at least 4 digits, with "-" before the last
// three and before the last digit: 7732185 gives "7732-18-5", 5 "0-00-5".
ZYRMOLECULE_EXPORT std::string FormatCASNr(int32_t CASNr);
// Reads a CAS number written as FormatCASNr writes it (blanks around are
// allowed): exactly two dashes, two characters between them and one after
// the second. Malformed text gives false and leaves CASNr alone. Otherwise
// the text without its dashes is read as a decimal number into CASNr (0 when
// it is not one, then false; a number beyond 32 bits gives false and leaves
// CASNr alone), and the check digit decides.
ZYRMOLECULE_EXPORT bool ConvertStrToCASNr(const std::string &Text, int32_t &CASNr);

// Lower-cases the ASCII letters of Name and replaces each of 128 common
// fragments ("benzoyl" ... "in", longest first) by one character of code
// 128..255 (the Latin-1 character U+0080..U+00FF in the UTF-8 text).
ZYRMOLECULE_EXPORT std::string CompressChemName(const std::string &Name);
// Replaces every character U+0080..U+00FF by its fragment; other characters
// (also those above U+00FF) stay. Undoes CompressChemName exactly for names
// without such characters, giving their lower-case form. A byte that starts
// no valid UTF-8 sequence counts as the Latin-1 character of its value.
ZYRMOLECULE_EXPORT std::string DeCompressChemName(const std::string &Name);

} // namespace zyr
