// TCTab: one molecular structure as a connection table of up to 63 atoms,
// each with its element, isotope weight, charge, coordinates and at most 10
// bonded neighbours; editing, copying, merging, comparison, and the readers
// and writers of MDL V2000 CTAB blocks, molfiles and SD records and of the
// library's clear-text tables "CONTAB" and "CTABG".
//
// Atoms are numbered 1..NAtoms without gaps. Bond types: 1 single,
// 2 double, 3 triple, 4 aromatic, 0 an empty place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "chem/zyrmolecule_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

// Raised by the writers for a table their format cannot hold; nothing has
// been written then.
class ZYRMOLECULE_EXPORT EZYRCStructError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRCStructError() override;
};

constexpr int32_t MaxAtoms = 63;   // atoms a table holds
constexpr int32_t MaxConn = 10;    // neighbours an atom lists
constexpr int32_t MaxProps = 20;   // property items of an SD record

// N values indexed 1..N; an index outside raises std::out_of_range.
template <typename T, int32_t N> struct TIndexedArray {
  T &operator[](int32_t i) { return FItems.at(size_t(i - 1)); }
  const T &operator[](int32_t i) const { return FItems.at(size_t(i - 1)); }
  bool operator==(const TIndexedArray &o) const { return FItems == o.FItems; }
  bool operator!=(const TIndexedArray &o) const { return FItems != o.FItems; }
  std::array<T, N> FItems{};
};

using BondListType = TIndexedArray<uint8_t, MaxConn>;
using AtFlagType = TIndexedArray<uint8_t, MaxAtoms>;

struct AtListType {
  int32_t NrAtoms = 0;
  TIndexedArray<int32_t, MaxAtoms> AtList;
};

// One atom. AtDispAtb: bits 0-25 colour, bits 28-30 visibility (0..7),
// bit 31 set = no colour of its own.
struct CTElem {
  uint8_t AtNum = 0;    // 1..103, 0 in an empty entry
  uint8_t AtWeight = 0; // isotope mass number
  // The mass number was given (a label such as [12C], which AtWeight alone
  // cannot tell from an unlabelled atom's nominal mass).
  bool MassGiven = false;
  uint8_t AtFlag = 0;   // free mark (ring search visits, fragment keys)
  uint8_t Attrib = 0;   // structural attribute bits
  int8_t Charge = 0;
  BondListType ConnTo;  // neighbour numbers, 0 = empty place
  BondListType TypConn; // bond type to the neighbour in the same place
  TIndexedArray<float, 3> Coords; // x, y, z
  int32_t AtDispAtb = int32_t(0x80000000u);
};

enum CoordUnitType : uint8_t { cuUnknown, cuPixel, cuNanoM, cuPicoM, cuAngstrom };

// Empties one entry: all bytes 0, coordinates 0, AtDispAtb $80000000.
ZYRMOLECULE_EXPORT void ClearCTElem(CTElem &Elem);

constexpr int32_t MaxRingSize = 64; // atom places of a ring record
constexpr int32_t MaxRings = 100;   // rings a ring list holds

// One ring: its atoms in ring order, from the atom the search started at.
struct RingType {
  uint8_t RingSize = 0;
  TIndexedArray<uint8_t, MaxRingSize> AtList;
};

// Up to 100 rings; searches that find more keep the first 100.
struct RingListType {
  int32_t NrOfRings = 0;
  TIndexedArray<RingType, MaxRings> RList;
};

// True when the atom carries a mass number label: one given, or one that
// differs from the element's nominal mass.
ZYRMOLECULE_EXPORT bool MassLabelled(const CTElem &Elem);

// True when some ring of List holds every atom of Ring.
ZYRMOLECULE_EXPORT bool RingInRingList(const RingType &Ring, const RingListType &List);

// Bits of an atom's Attrib byte as CalcAttributes sets them.
constexpr uint8_t abChain = 0x01;     // in no ring
constexpr uint8_t abOtherRing = 0x02; // in a ring of 2 to 4 or of more than 6 atoms
constexpr uint8_t abRing5 = 0x04;     // in a ring of 5 atoms
constexpr uint8_t abRing6 = 0x08;     // in a ring of 6 atoms
constexpr uint8_t abBranch = 0x10;    // more than two neighbours
constexpr uint8_t abRing = 0x20;      // in a ring
constexpr uint8_t abChainEnd = 0x40;  // chain atom with one neighbour (with abChain)
constexpr uint8_t abMultiRing = 0x80; // in more than one ring of the ring set

// Bonds and functional groups FragmentCount counts.
enum FrgType : uint8_t {
  NSglBnd, NCCSgl, NDblBnd, NCCDbl, NTrplBnd, NCCTrpl, NAroBnd, NBranch, XCnt, COOH,
  COO, NO2, AnyCO, AroCl, AroBr, AnyOH, PhOH, NH2, NHR, NR2,
  NCON, CN, CONR2, CHO, COX, AnySO, OCH3, NO, NNH2
};

// Text of a FragmentCode result: the atom's symbol, then per neighbour its
// bond character ("1", "2", "3", "4" for aromatic) and symbol, as in
// "C1O1H1H1H"; "ERROR" for a negative code.
ZYRMOLECULE_EXPORT std::string FragmentStr(int32_t Code);

struct TFormulaRec; // chem/ZYR_cform.h

// Kinds of substructure comparison, for callers; no operation takes it.
enum SSSMode : uint8_t { smSkeleton, smAtoms, smBonds, smAtomAndBonds };

// Receives each trace line of the substructure search.
using TTraceLineEvent = std::function<void(TObject *Sender, const std::string &Line)>;

// A numeric property of an SD record; an empty ID marks a free entry.
struct TPropRec {
  std::string ID; // at most 15 characters
  double Par = 0;
};
using TProps = TIndexedArray<TPropRec, MaxProps>;

class ZYRMOLECULE_EXPORT TCTab : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(STR, CASNr, std::string("0-00-0"))
  ZYR_PROP_DEF(STR, StrucName, std::string())

public:
  explicit TCTab(TComponent *AOwner);
  ~TCTab() override;
  std::string ClassName() const override;

  // ---- properties ----
  // Formatted as "7732-18-5" ("0-00-0" for none). Writing takes only a
  // well-formed text with a valid check digit; OnChange fires either way.
  std::string CASNr() const;
  void SetCASNr(const std::string &Value);
  const std::string &StrucName() const { return FStrucName; }
  void SetStrucName(const std::string &Value); // fires OnChange
  TNotifyEvent OnChange;

  // Plain fields: no notification. NAtoms is kept within 0..63.
  int32_t NAtoms() const { return FNumValidAtoms; }
  void SetNAtoms(int32_t Value);
  int32_t BinCASNr() const { return FCASNr; }
  void SetBinCASNr(int32_t Value) { FCASNr = Value; }
  CoordUnitType CoordUnits() const { return FCoordUnit; }
  void SetCoordUnits(CoordUnitType Value) { FCoordUnit = Value; }
  // True when any coordinate is non-zero; writing false zeroes them all and
  // fires OnChange, writing true does nothing.
  bool CoordinatesPresent() const;
  void SetCoordinatesPresent(bool Value);

  // Indexed by atom 1..NAtoms: reading outside gives 0 (an empty entry),
  // writing outside is ignored; every accepted write fires OnChange.
  uint8_t AtNum(int32_t AtIx) const;
  void SetAtNum(int32_t AtIx, uint8_t Value); // only 1..103
  uint8_t AtWeight(int32_t AtIx) const;
  void SetAtWeight(int32_t AtIx, uint8_t Value);
  uint8_t AtFlag(int32_t AtIx) const;
  void SetAtFlag(int32_t AtIx, uint8_t Value);
  uint8_t AtAttrib(int32_t AtIx) const;
  void SetAtAttrib(int32_t AtIx, uint8_t Value);
  int8_t AtCharge(int32_t AtIx) const;
  void SetAtCharge(int32_t AtIx, int8_t Value);
  CTElem AtomEntries(int32_t AtIx) const;
  void SetAtomEntries(int32_t AtIx, const CTElem &Value);
  int32_t NBonds(int32_t AtIx) const;
  // Place ConnIx 1..10.
  uint8_t AtConnTo(int32_t AtIx, int32_t ConnIx) const;
  void SetAtConnTo(int32_t AtIx, int32_t ConnIx, uint8_t Value);
  uint8_t AtTypConn(int32_t AtIx, int32_t ConnIx) const;
  void SetAtTypConn(int32_t AtIx, int32_t ConnIx, uint8_t Value);
  // Axis DimIx 1..3.
  float AtCoords(int32_t AtIx, int32_t DimIx) const;
  void SetAtCoords(int32_t AtIx, int32_t DimIx, float Value);

  // ---- operations ----
  void Changed();
  void Clear(); // fires OnChange
  void ClearAttributes();
  // The editing operations below do not fire OnChange.
  // Appends the atom as number NAtoms + 1 and enters its own neighbour
  // list; false when the table is full.
  bool AddAtom(const CTElem &AtomRec);
  // Removes the atom; its neighbours get bonded to each other (bridging),
  // and the last atom takes its number. A bridge is entered at both of its
  // atoms or at neither (when one list is full); its type is the one the
  // two bonds it replaces share, single when they differ.
  void DeleteAtom(int32_t AtomNr);
  void RemoveHydrogen();
  // Enters Connto with the type into AtIx's list only (replacing the type
  // when Connto is listed); numbers outside 1..63 are ignored.
  void EnterConn(int32_t AtIx, int32_t Connto, int32_t TypConn);
  // Type 0 breaks the bond (true if it existed); other types enter it both
  // ways. False for atom numbers outside 1..NAtoms.
  bool MakeConnection(int32_t At1, int32_t At2, uint8_t CType);
  void MakeSymmetricConnections();
  uint8_t CheckConnect(int32_t At1, int32_t At2) const;
  bool ContainsUnconnectedAtom() const;
  int32_t MaxNBonds(int32_t &AtIx) const;
  void CopyFrom(const TCTab &CTabSource); // fires OnChange
  // Merges the source: a flagged source atom stands for the (last) atom
  // here with the same flag, all others are appended. Nothing happens when
  // the result would hold more than 63 atoms.
  void JoinFragment(const TCTab &CTabSource);
  // Appends the source and bonds each flagged old atom to the appended
  // atoms of the same flag; nothing when the sum would exceed 63 atoms.
  void LinkFragment(const TCTab &CTabSource);
  bool CheckCASNr(int32_t CASNr) const;
  // Difference bits: $0001 counts, $0002 names (any case), $0004 units,
  // $0008 CAS, $0010 AtNum, $0020 AtWeight, $0040 AtFlag, $0080 Attrib,
  // $0100 Charge, $0200/$0400/$0800 x/y/z, $1000 neighbours, $2000 types.
  uint16_t CompareWith(const TCTab &CTabSource) const;

  // ---- rings, attributes and fragments ----
  // Bonds - atoms + 1: the independent rings of a connected structure (one
  // less per further piece).
  int32_t RingsInMolecule() const;
  // Every ring of the smallest size through the atom, each set of atoms
  // once (at most 100); 0 and an empty list for an atom outside 1..NAtoms.
  // Uses AtFlag as its visited mark: all AtFlag are 0 afterwards.
  int32_t FindShortestRings(uint16_t AtomIx, RingListType &RingList);
  // A smallest set of smallest rings built from the shortest rings of each
  // atom (at most 100); clears AtFlag as FindShortestRings does.
  int32_t FindSSSR(RingListType &RingList);
  // Sets Attrib of every atom (ab... bits) from the ring set of FindSSSR;
  // returns its number of rings.
  int32_t CalcAttributes();
  // Deletes chain ends until none is left; a single atom left is deleted
  // too. Returns the atoms left: the ring systems and the chains between.
  int32_t StripfromChains();
  // First atom numbered AtIx or higher with exactly one neighbour; 0 if none.
  int32_t FindNextEndAtom(int32_t AtIx) const;
  // Code of the atom's element and its neighbours' elements and bond types
  // for atoms of H, B, C, N, O, F, Si, P, S, Cl, As, Br, Sn, I: equal for
  // atoms of one element with the same (neighbour element, bond type)
  // pairs. -1 for another element (of the atom or a neighbour), -2 for more
  // than 4 neighbours. NOuterBonds: the neighbours' further bonds.
  int32_t FragmentCode(int32_t AtIx, int32_t &NOuterBonds) const;
  // Number of such bonds, atoms or groups; 0 for another value.
  int32_t FragmentCount(FrgType FrgCode) const;

  // ---- substructure search ----
  // True when the query has no more atoms than this table and no more
  // atoms of any element (stored hydrogens counted as atoms).
  bool SumForContained(const TCTab &CTabSmall) const;
  // True when CTabSmall occurs in this table: a one-to-one map of its atoms
  // onto atoms of the same element here, each with all of the query atom's
  // Attrib bits and no fewer neighbours, under which every query bond is a
  // bond here (of the same type when CompareBonds). A query of several
  // pieces is found piece by piece. MatchedAtoms: 1 for the atoms of the
  // first match found, 0 elsewhere. False at once for an empty query or
  // table, too few atoms of an element, or fewer rings (per piece) here.
  // Each pair tried is reported to OnTraceLine (Sender this table):
  // "level=<depth>  <prev. atom> <prev. query atom> <atom> <query atom>",
  // "<pair fits> <closes a ring>" as T/F, "final: <T/F>", "--------------".
  bool SearchSubStruc(const TCTab &CTabSmall, AtFlagType &MatchedAtoms, bool CompareBonds);
  // Atoms fitting a template, in number order: An > 0 only element An, An <
  // 0 not element -An; Nb > 0 only atoms with Nb neighbours, Nb < 0 not
  // those with -Nb; every non-zero entry of TypB needs a bond of that type
  // of its own.
  void MatchAtomTemplate(int8_t An, int8_t Nb, const BondListType &TypB,
                         AtListType &AtomsMatched) const;
  // Sink of the search's trace; unassigned, nothing is traced.
  TTraceLineEvent OnTraceLine;

  // ---- hydrogens, formula and geometry ----
  // Hydrogens the atom carries: those implied by its standard valence
  // (H B C N O F Si P S Cl Ge Br I; 0 for other elements) and its charge,
  // plus those stored as its neighbours. 0 for a hydrogen atom; -1 for the
  // nitrogen of an isonitrile R-N#C, cancelling its carbon's implied one.
  int32_t NrHAtoms(int32_t AtIx) const;
  int32_t CalcMissingH() const;
  // Parts: C, H, N, O, S, P, F, Cl, Br, I, then the others as they first
  // occur; each isotope its own part, hydrogen as (1, 1, total). False, with
  // BForm unchanged, when more than 20 parts or a count above 255 would be
  // needed.
  bool CalcMolecularFormula(TFormulaRec &BForm) const;
  // Average molecular weight, hydrogens included.
  double CalcChemMolWeight() const;
  // Stored atoms of the element.
  int32_t AtomCount(uint8_t AtNum) const;
  // Mean coordinates; (0, 0, 0) without atoms.
  void CalcMolCenter(double &spx, double &spy, double &spz) const;
  // Bounds and mean of x and y; returns the mean bond length in the x-y
  // plane (0 without bonds). Fewer than two atoms give the bounds 1..10000
  // x 1..7000, centre (5000, 3500) and 0.
  double CalcMolExtents(double &MinX, double &MinY, double &MaxX, double &MaxY, double &CentX,
                        double &CentY) const;
  // Highest-numbered atom within the ranges of (x, y, z) on every axis; -1
  // if none.
  int32_t FindAtomInBox(double x, double y, double z, double XRange, double YRange,
                        double ZRange) const;
  // The atom nearest to (x, y, z) (the first of equally near ones) and its
  // distance; 0 and the largest double without atoms.
  void FindClosestAtom(double x, double y, double z, int32_t &ClosestAtom, double &Dist) const;
  // Turns x and y onto their principal axes (the first takes the largest
  // spread; z becomes the third axis), coordinates rounded to whole
  // numbers. Unchanged when the axes cannot be found (fewer than two atoms).
  // No notification.
  void RotateWithPCA();

  // ---- readers ----
  // Each reader replaces the table only when it succeeds (then OnChange
  // fires); a failure leaves it unchanged, except that a bond type above 4
  // is read as single and the filled table is kept with result false.
  // Coordinates of the MDL readers are rescaled to whole numbers 0..32767
  // (the wider of x and y spans 800 or 600). Fixed-column fields never raise.
  bool ReadFromMDLCTabFile(TextFile &F);
  bool ReadFromMDLCTabStream(TStream &InStream);
  bool ReadFromMDLMolFile(TextFile &F);
  bool ReadFromMDLMolStream(TStream &InStream);
  // One record through its "$$$$" line, with the CAS number and up to 20
  // recognised numeric properties. A malformed record (counts outside
  // 1..63, truncated, bad number) gives false with the table unchanged
  // and is still consumed, so the next call reads the next record.
  bool ReadFromMDLSDFile(TextFile &F, TProps &Props);
  // The clear-text tables after the markers "/CONTAB" and "/CTABG". A field
  // that is not a number raises EInOutError (table unchanged).
  bool ReadFromClearTextFile(TextFile &F);
  bool ReadConnTabBody(TextFile &F);
  bool ReadFromClearTextFileCTABG(TextFile &F);

  // ---- writers ----
  // V2000 CTAB block ending with "M  END"; coordinates scaled so that the
  // mean bond is 1.5 long (as stored when there are no bonds).
  void WriteToMDLCTabFile(TextFile &F) const;
  void WriteToMDLCTabStream(TStream &OutStream) const;
  // Molfile: name, a program line (User's first two characters, ProgName's
  // first eight, the date, Regnum), the comment, then the CTAB block.
  void WriteToMDLMolFile(TextFile &F, const std::string &User, const std::string &ProgName,
                         int32_t Regnum, const std::string &Comment) const;
  void WriteToMDLMolStream(TStream &OutStream, const std::string &User,
                           const std::string &ProgName, int32_t Regnum,
                           const std::string &Comment) const;
  // "/CONTAB" table.
  void WriteToClearTextFile(TextFile &F) const;
  // "/CTABG" table, preceded by a line holding Ident; its records hold 8
  // neighbours an atom.
  void WriteToMolConnXFile(int32_t Ident, TextFile &F) const;
  // Every writer first checks that its format holds the table, and raises
  // EZYRCStructError before writing anything when it does not: a bond not
  // listed at both of its atoms with one type 1..4, an atom bonded to
  // itself, and for the clear-text tables a mass label equal to the
  // element's nominal mass (they hold the mass number only), for CTABG
  // more than 8 neighbours of an atom.

private:
  bool validAt(int32_t AtIx) const { return AtIx >= 1 && AtIx <= FNumValidAtoms; }
  // Writes one field of an existing atom and notifies.
  template <typename T> void setAtField(int32_t AtIx, T CTElem::*Field, T Value);
  // Place Ix of one of an atom's lists (neighbours, bond types, coordinates).
  template <typename T, int32_t N>
  T atItem(int32_t AtIx, TIndexedArray<T, N> CTElem::*List, int32_t Ix) const;
  template <typename T, int32_t N>
  void setAtItem(int32_t AtIx, TIndexedArray<T, N> CTElem::*List, int32_t Ix, T Value);
  void takeOver(const TCTab &Source); // every field, then OnChange
  // The atom's entry; an empty one for numbers outside 1..NAtoms.
  const CTElem &entry(int32_t AtIx) const;
  void resetData();

  int32_t FNumValidAtoms = 0;
  std::string FStrucName;
  int32_t FCASNr = 0;
  CoordUnitType FCoordUnit = cuUnknown;
  TIndexedArray<CTElem, MaxAtoms> FAtomEntries;

  friend class TCTabReading;
  friend class TRingSearch;
  friend class TSubstructSearch;
};

} // namespace zyr
