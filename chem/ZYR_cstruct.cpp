/*
 * Implements TCTab, a connection table of up to MaxAtoms atom entries numbered from 1, of which
 * the first FNumValidAtoms count. Each entry has up to MaxConn bond slots, each a partner number
 * (ConnTo) and a bond type (TypConn). A bond is meant to be listed at both of its atoms:
 * MakeConnection, DeleteAtom, JoinFragment and LinkFragment each write both sides. Fragments are
 * merged or linked by matching non-zero AtFlag values. Setters drop bad indices silently and
 * report changes through Changed to OnChange; AddAtom, EnterConn, ClearAttributes, SetNAtoms and
 * the fragment and deletion operations do not call it.
 */
#include "chem/ZYR_cstruct.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/ZYR_stringl_text.h"
#include "chem/ZYR_CData.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// Resets to a default-constructed CTElem, the same value the readers return for an invalid index.
void ClearCTElem(CTElem &Elem) { Elem = CTElem(); }

EZYRCStructError::~EZYRCStructError() = default;

// AtWeight 0 means no weight is stored. For carbon, whose nominal weight is 12, AtWeight 13 counts
// as labelled and 12 does not, unless MassGiven is set.
bool MassLabelled(const CTElem &Elem) {
  return Elem.MassGiven || (Elem.AtWeight != 0 && Elem.AtWeight != IntAtWeight(Elem.AtNum));
}

TCTab::TCTab(TComponent *AOwner) : TNonVisualComponent(AOwner) {}

TCTab::~TCTab() = default;

std::string TCTab::ClassName() const { return "TCTab"; }

// ---- properties ----------------------------------------------------------

std::string TCTab::CASNr() const { return FormatCASNr(FCASNr); }

// When ConvertStrToCASNr rejects the text, the stored number stays as it was, yet Changed still
// fires.
void TCTab::SetCASNr(const std::string &Value) {
  int32_t nr = 0;
  if (ConvertStrToCASNr(StripLTBlanks(Value), nr))
    FCASNr = nr;
  Changed();
}

void TCTab::SetStrucName(const std::string &Value) {
  FStrucName = Value;
  Changed();
}

// Entries are neither cleared nor filled and no Changed fires, so raising the count makes whatever
// lies in the slots above the old count valid.
void TCTab::SetNAtoms(int32_t Value) { FNumValidAtoms = std::clamp(Value, 0, MaxAtoms); }

// Scans all MaxAtoms slots, not just the valid atoms. A structure whose atoms all sit at the
// origin reads as having no coordinates.
bool TCTab::CoordinatesPresent() const {
  for (int32_t i = 1; i <= MaxAtoms; ++i)
    for (int32_t d = 1; d <= 3; ++d)
      if (FAtomEntries[i].Coords[d] != 0.0f)
        return true;
  return false;
}

// Only false acts: it zeroes the coordinates of every slot. Writing true does nothing.
void TCTab::SetCoordinatesPresent(bool Value) {
  if (Value)
    return;
  for (int32_t i = 1; i <= MaxAtoms; ++i)
    FAtomEntries[i].Coords = {};
  Changed();
}

uint8_t TCTab::AtNum(int32_t AtIx) const { return validAt(AtIx) ? FAtomEntries[AtIx].AtNum : 0; }
uint8_t TCTab::AtWeight(int32_t AtIx) const {
  return validAt(AtIx) ? FAtomEntries[AtIx].AtWeight : 0;
}
uint8_t TCTab::AtFlag(int32_t AtIx) const { return validAt(AtIx) ? FAtomEntries[AtIx].AtFlag : 0; }
uint8_t TCTab::AtAttrib(int32_t AtIx) const {
  return validAt(AtIx) ? FAtomEntries[AtIx].Attrib : 0;
}
int8_t TCTab::AtCharge(int32_t AtIx) const { return validAt(AtIx) ? FAtomEntries[AtIx].Charge : 0; }
CTElem TCTab::AtomEntries(int32_t AtIx) const {
  return validAt(AtIx) ? FAtomEntries[AtIx] : CTElem();
}

// Gives a reference for internal reads; an invalid index yields one shared static default entry.
const CTElem &TCTab::entry(int32_t AtIx) const {
  static const CTElem empty;
  return validAt(AtIx) ? FAtomEntries[AtIx] : empty;
}

// Writes one field through a pointer to member; an invalid index is ignored without a
// notification.
template <typename T> void TCTab::setAtField(int32_t AtIx, T CTElem::*Field, T Value) {
  if (!validAt(AtIx))
    return;
  FAtomEntries[AtIx].*Field = Value;
  Changed();
}

// Values outside 1..103 are dropped without notice.
void TCTab::SetAtNum(int32_t AtIx, uint8_t Value) {
  if (Value >= 1 && Value <= 103)
    setAtField(AtIx, &CTElem::AtNum, Value);
}

void TCTab::SetAtWeight(int32_t AtIx, uint8_t Value) { setAtField(AtIx, &CTElem::AtWeight, Value); }

void TCTab::SetAtFlag(int32_t AtIx, uint8_t Value) { setAtField(AtIx, &CTElem::AtFlag, Value); }

void TCTab::SetAtAttrib(int32_t AtIx, uint8_t Value) { setAtField(AtIx, &CTElem::Attrib, Value); }

void TCTab::SetAtCharge(int32_t AtIx, int8_t Value) { setAtField(AtIx, &CTElem::Charge, Value); }

void TCTab::SetAtomEntries(int32_t AtIx, const CTElem &Value) {
  if (!validAt(AtIx))
    return;
  FAtomEntries[AtIx] = Value;
  Changed();
}

// Slots need not be packed, so every slot is checked.
int32_t TCTab::NBonds(int32_t AtIx) const {
  if (!validAt(AtIx))
    return 0;
  int32_t n = 0;
  for (int32_t p = 1; p <= MaxConn; ++p)
    if (FAtomEntries[AtIx].ConnTo[p] != 0)
      ++n;
  return n;
}

// Item Ix of a 1-based list member (ConnTo, TypConn, Coords); T() when either index is out of
// range.
template <typename T, int32_t N>
T TCTab::atItem(int32_t AtIx, TIndexedArray<T, N> CTElem::*List, int32_t Ix) const {
  return validAt(AtIx) && Ix >= 1 && Ix <= N ? (FAtomEntries[AtIx].*List)[Ix] : T();
}

template <typename T, int32_t N>
void TCTab::setAtItem(int32_t AtIx, TIndexedArray<T, N> CTElem::*List, int32_t Ix, T Value) {
  if (!validAt(AtIx) || Ix < 1 || Ix > N)
    return;
  (FAtomEntries[AtIx].*List)[Ix] = Value;
  Changed();
}

uint8_t TCTab::AtConnTo(int32_t AtIx, int32_t ConnIx) const {
  return atItem(AtIx, &CTElem::ConnTo, ConnIx);
}

void TCTab::SetAtConnTo(int32_t AtIx, int32_t ConnIx, uint8_t Value) {
  setAtItem(AtIx, &CTElem::ConnTo, ConnIx, Value);
}

uint8_t TCTab::AtTypConn(int32_t AtIx, int32_t ConnIx) const {
  return atItem(AtIx, &CTElem::TypConn, ConnIx);
}

void TCTab::SetAtTypConn(int32_t AtIx, int32_t ConnIx, uint8_t Value) {
  setAtItem(AtIx, &CTElem::TypConn, ConnIx, Value);
}

float TCTab::AtCoords(int32_t AtIx, int32_t DimIx) const {
  return atItem(AtIx, &CTElem::Coords, DimIx);
}

void TCTab::SetAtCoords(int32_t AtIx, int32_t DimIx, float Value) {
  setAtItem(AtIx, &CTElem::Coords, DimIx, Value);
}

// ---- operations ----------------------------------------------------------

void TCTab::Changed() {
  if (OnChange)
    OnChange(this);
}

// Resets everything without notifying; Clear adds the notification.
void TCTab::resetData() {
  FNumValidAtoms = 0;
  FStrucName.clear();
  FCASNr = 0;
  FCoordUnit = cuUnknown;
  FAtomEntries = {};
}

void TCTab::Clear() {
  resetData();
  Changed();
}

void TCTab::ClearAttributes() {
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    FAtomEntries[i].Attrib = 0;
}

// False once MaxAtoms atoms exist. Only the listed fields are copied into a fresh entry. Bonds go
// through EnterConn, so they are entered at the new atom only, and the partners' lists are not
// updated.
bool TCTab::AddAtom(const CTElem &AtomRec) {
  if (FNumValidAtoms >= MaxAtoms)
    return false;
  const int32_t nr = ++FNumValidAtoms;
  CTElem &e = FAtomEntries[nr];
  ClearCTElem(e);
  e.AtNum = AtomRec.AtNum;
  e.Coords = AtomRec.Coords;
  e.Charge = AtomRec.Charge;
  e.AtWeight = AtomRec.AtWeight;
  e.MassGiven = AtomRec.MassGiven;
  e.AtFlag = AtomRec.AtFlag;
  e.Attrib = AtomRec.Attrib;
  for (int32_t p = 1; p <= MaxConn; ++p)
    if (AtomRec.ConnTo[p] != 0)
      EnterConn(nr, AtomRec.ConnTo[p], AtomRec.TypConn[p]);
  return true;
}

// Checked against MaxAtoms, not the count. The slot already holding Connto has its type replaced,
// else the first empty slot is used. When all slots hold other partners the bond is dropped. This
// writes one side only.
void TCTab::EnterConn(int32_t AtIx, int32_t Connto, int32_t TypConn) {
  if (AtIx < 1 || AtIx > MaxAtoms || Connto < 1 || Connto > MaxAtoms)
    return;
  CTElem &e = FAtomEntries[AtIx];
  for (int32_t p = 1; p <= MaxConn; ++p) {
    if (e.ConnTo[p] == 0 || e.ConnTo[p] == Connto) {
      e.ConnTo[p] = uint8_t(Connto);
      e.TypConn[p] = uint8_t(TypConn);
      return;
    }
  }
}

namespace {
// Removes every place of the list that holds Nr, keeping the others packed
// in their order; true if one did.
bool removeFromList(CTElem &e, int32_t Nr) {
  bool found = false;
  int32_t to = 1;
  for (int32_t p = 1; p <= MaxConn; ++p) {
    // Nr 0 never matches, so removeFromList(e, 0) only packs the list. For example, ConnTo {3, 0,
    // 5} with Nr 3 becomes {5, 0, 0} and returns true.
    if (e.ConnTo[p] == Nr && Nr != 0) {
      found = true;
      continue;
    }
    if (e.ConnTo[p] == 0)
      continue;
    e.ConnTo[to] = e.ConnTo[p];
    e.TypConn[to] = e.TypConn[p];
    ++to;
  }
  for (; to <= MaxConn; ++to) {
    e.ConnTo[to] = 0;
    e.TypConn[to] = 0;
  }
  return found;
}
} // namespace

// A non-zero CType enters or retypes the bond at both atoms. CType 0 removes it from both lists,
// and the result tells whether either list held it.
bool TCTab::MakeConnection(int32_t At1, int32_t At2, uint8_t CType) {
  if (!validAt(At1) || !validAt(At2))
    return false;
  if (CType != 0) {
    EnterConn(At1, At2, CType);
    EnterConn(At2, At1, CType);
    return true;
  }
  const bool a = removeFromList(FAtomEntries[At1], At2);
  const bool b = removeFromList(FAtomEntries[At2], At1);
  return a || b;
}

// The partner number is only range-checked by EnterConn against MaxAtoms. An existing reverse
// entry gets this atom's type.
void TCTab::MakeSymmetricConnections() {
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    const CTElem &e = FAtomEntries[i];
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (e.ConnTo[p] != 0)
        EnterConn(e.ConnTo[p], i, e.TypConn[p]);
  }
}

// Reads At1's list only; 0 means not listed.
uint8_t TCTab::CheckConnect(int32_t At1, int32_t At2) const {
  if (!validAt(At1) || At2 < 1)
    return 0;
  const CTElem &e = FAtomEntries[At1];
  for (int32_t p = 1; p <= MaxConn; ++p)
    if (e.ConnTo[p] == At2)
      return e.TypConn[p];
  return 0;
}

bool TCTab::ContainsUnconnectedAtom() const {
  for (int32_t i = 1; i <= FNumValidAtoms; ++i)
    if (NBonds(i) == 0)
      return true;
  return false;
}

// Ties keep the first atom with the highest count. Without atoms the result is 0 and AtIx is left
// unchanged.
int32_t TCTab::MaxNBonds(int32_t &AtIx) const {
  int32_t best = 0;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    const int32_t n = NBonds(i);
    if (i == 1 || n > best) {
      best = n;
      AtIx = i;
    }
  }
  return best;
}

// Four steps: drop every reference to the atom, bridge its neighbours, move the last atom into the
// gap, then remove duplicate entries and pack the lists. In a chain 1-2-3 of single bonds,
// deleting atom 2 leaves a single bond 1-3, and atom 3 is renumbered 2.
void TCTab::DeleteAtom(int32_t AtomNr) {
  if (!validAt(AtomNr))
    return;
  const CTElem gone = FAtomEntries[AtomNr];
  // The atoms that list the deleted one, with the type they list it with.
  std::vector<std::pair<int32_t, uint8_t>> listing;
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    if (i == AtomNr)
      continue;
    CTElem &e = FAtomEntries[i];
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (e.ConnTo[p] == AtomNr) {
        listing.emplace_back(i, e.TypConn[p]);
        e.ConnTo[p] = 0;
        e.TypConn[p] = 0;
      }
  }
  // Bridging: each of them is bonded to the deleted atom's other
  // neighbours. A bond is listed at both of its atoms with one type, so
  // the bridge takes the type the two bonds it replaces share (single when
  // they differ) and is entered at both atoms or, when either list is
  // full, at neither.
  const auto roomFor = [this](int32_t At, int32_t Partner) {
    const CTElem &e = FAtomEntries[At];
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (e.ConnTo[p] == 0 || e.ConnTo[p] == Partner)
        return true;
    return false;
  };
  for (const auto &[i, towards] : listing)
    for (int32_t q = 1; q <= MaxConn; ++q) {
      const int32_t n = gone.ConnTo[q];
      // Skips the deleted atom and the listing atom themselves, invalid neighbours, pairs already
      // bonded in either direction, and pairs where either list is full.
      if (n == i || n == AtomNr || !validAt(n) || CheckConnect(i, n) != 0 ||
          CheckConnect(n, i) != 0 || !roomFor(i, n) || !roomFor(n, i))
        continue;
      // A double bond on both sides of the deleted atom gives a double bridge; a double and a
      // single bond give a single one.
      const uint8_t type = towards == gone.TypConn[q] ? towards : uint8_t(1);
      EnterConn(i, n, type);
      EnterConn(n, i, type);
    }
  // The last atom fills the hole so that the numbers stay contiguous; every reference to it is
  // rewritten to AtomNr.
  const int32_t last = FNumValidAtoms;
  if (AtomNr != last) {
    FAtomEntries[AtomNr] = FAtomEntries[last];
    for (int32_t i = 1; i < last; ++i)
      for (int32_t p = 1; p <= MaxConn; ++p)
        if (FAtomEntries[i].ConnTo[p] == last)
          FAtomEntries[i].ConnTo[p] = uint8_t(AtomNr);
  }
  ClearCTElem(FAtomEntries[last]);
  --FNumValidAtoms;
  // Tidying: later duplicates go, the lists are packed again.
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    CTElem &e = FAtomEntries[i];
    for (int32_t p = 1; p < MaxConn; ++p)
      for (int32_t q = p + 1; q <= MaxConn; ++q)
        if (e.ConnTo[p] != 0 && e.ConnTo[q] == e.ConnTo[p]) {
          e.ConnTo[q] = 0;
          e.TypConn[q] = 0;
        }
    removeFromList(e, 0);
  }
}

// i advances only when nothing was deleted, because DeleteAtom moves the last atom into slot i,
// and that atom must be examined next.
void TCTab::RemoveHydrogen() {
  int32_t i = 1;
  while (i <= FNumValidAtoms) {
    if (FAtomEntries[i].AtNum == 1)
      DeleteAtom(i);
    else
      ++i;
  }
}

void TCTab::takeOver(const TCTab &Source) {
  FNumValidAtoms = Source.FNumValidAtoms;
  FStrucName = Source.FStrucName;
  FCASNr = Source.FCASNr;
  FCoordUnit = Source.FCoordUnit;
  FAtomEntries = Source.FAtomEntries;
  Changed();
}

// Like takeOver, except that each slot keeps its own AtDispAtb.
void TCTab::CopyFrom(const TCTab &CTabSource) {
  FNumValidAtoms = CTabSource.FNumValidAtoms;
  FStrucName = CTabSource.FStrucName;
  FCoordUnit = CTabSource.FCoordUnit;
  FCASNr = CTabSource.FCASNr;
  for (int32_t i = 1; i <= MaxAtoms; ++i) {
    const int32_t keep = FAtomEntries[i].AtDispAtb;
    FAtomEntries[i] = CTabSource.FAtomEntries[i];
    FAtomEntries[i].AtDispAtb = keep;
  }
  Changed();
}

// A source atom whose non-zero AtFlag equals a flag here merges into that atom; the others get new
// numbers after the current atoms. Source bonds are renumbered to these targets, and bonds to
// numbers beyond the source count are dropped. No Changed fires.
void TCTab::JoinFragment(const TCTab &CTabSource) {
  TIndexedArray<CTElem, MaxAtoms> src = CTabSource.FAtomEntries; // the copy
  const int32_t n = CTabSource.FNumValidAtoms;
  TIndexedArray<int32_t, MaxAtoms> target;
  TIndexedArray<bool, MaxAtoms> matched;
  int32_t next = FNumValidAtoms;
  for (int32_t k = 1; k <= n; ++k) {
    const uint8_t flag = src[k].AtFlag;
    int32_t partner = 0;
    if (flag != 0)
      for (int32_t i = 1; i <= FNumValidAtoms; ++i)
        if (FAtomEntries[i].AtFlag == flag)
          partner = i;
    matched[k] = partner != 0;
    target[k] = partner != 0 ? partner : ++next;
  }
  // The capacity check comes before any change, so an oversized fragment leaves the table as it
  // was.
  if (next > MaxAtoms)
    return;
  for (int32_t k = 1; k <= n; ++k)
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t m = src[k].ConnTo[p];
      src[k].ConnTo[p] = uint8_t(m >= 1 && m <= n ? target[m] : 0);
    }
  // New atoms are appended in the order their numbers were assigned, so AddAtom stores each one at
  // target[k]. Matched atoms keep their own flag, attribute and coordinates.
  for (int32_t k = 1; k <= n; ++k) {
    if (!matched[k]) {
      AddAtom(src[k]);
      continue;
    }
    CTElem &e = FAtomEntries[target[k]];
    e.AtNum = src[k].AtNum;
    e.AtWeight = src[k].AtWeight;
    e.MassGiven = src[k].MassGiven;
    e.Charge = src[k].Charge;
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (src[k].ConnTo[p] != 0)
        EnterConn(target[k], src[k].ConnTo[p], src[k].TypConn[p]);
  }
  // A bond that did not fit into a matched atom's full list is not kept at
  // its other atom either: each bond stays listed at both of its atoms.
  TIndexedArray<bool, MaxAtoms> touched;
  for (int32_t k = 1; k <= n; ++k)
    touched[target[k]] = true;
  // Only bonds between two touched atoms are checked; bonds to untouched atoms stay as they are.
  for (int32_t i = 1; i <= FNumValidAtoms; ++i) {
    if (!touched[i])
      continue;
    CTElem &e = FAtomEntries[i];
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t j = e.ConnTo[p];
      if (j >= 1 && j <= FNumValidAtoms && touched[j] && CheckConnect(j, i) == 0) {
        e.ConnTo[p] = 0;
        e.TypConn[p] = 0;
      }
    }
    removeFromList(e, 0);
  }
}

// Appends the fragment with its numbers shifted by old. Each old flagged atom then gets a single
// bond to every new atom with the same flag. Nothing changes if the total would exceed MaxAtoms,
// and no Changed fires.
void TCTab::LinkFragment(const TCTab &CTabSource) {
  const int32_t old = FNumValidAtoms;
  const int32_t n = CTabSource.FNumValidAtoms;
  if (old + n > MaxAtoms)
    return;
  for (int32_t k = 1; k <= n; ++k) {
    CTElem e = CTabSource.FAtomEntries[k];
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t m = e.ConnTo[p];
      e.ConnTo[p] = uint8_t(m >= 1 && m <= n ? m + old : 0);
    }
    AddAtom(e);
  }
  for (int32_t i = 1; i <= old; ++i) {
    const uint8_t flag = FAtomEntries[i].AtFlag;
    if (flag == 0)
      continue;
    for (int32_t j = old + 1; j <= old + n; ++j)
      if (FAtomEntries[j].AtFlag == flag && NBonds(i) < MaxConn && NBonds(j) < MaxConn) {
        // Both lists have room, or the bond is left out at both atoms.
        EnterConn(i, j, 1);
        EnterConn(j, i, 1);
      }
  }
}

// The qualified name is needed because the member hides the free function.
bool TCTab::CheckCASNr(int32_t CASNr) const { return zyr::CheckCASNr(CASNr); }

// Returns a bit mask that is 0 when the tables match: 0x1 count, 0x2 name ignoring case, 0x4 unit,
// 0x8 CAS number, then per-atom bits. Slots above each count compare as default entries, so
// leftovers there do not matter. A difference only in one atom's z coordinate gives 0x0800.
uint16_t TCTab::CompareWith(const TCTab &CTabSource) const {
  uint16_t r = 0;
  const TCTab &s = CTabSource;
  if (FNumValidAtoms != s.FNumValidAtoms)
    r |= 0x0001;
  if (!SameText(FStrucName, s.FStrucName))
    r |= 0x0002;
  if (FCoordUnit != s.FCoordUnit)
    r |= 0x0004;
  if (FCASNr != s.FCASNr)
    r |= 0x0008;
  for (int32_t i = 1; i <= MaxAtoms; ++i) {
    const CTElem a = i <= FNumValidAtoms ? FAtomEntries[i] : CTElem();
    const CTElem b = i <= s.FNumValidAtoms ? s.FAtomEntries[i] : CTElem();
    if (a.AtNum != b.AtNum)
      r |= 0x0010;
    // Equal weights still differ when only one side has MassGiven set.
    if (a.AtWeight != b.AtWeight || MassLabelled(a) != MassLabelled(b))
      r |= 0x0020;
    if (a.AtFlag != b.AtFlag)
      r |= 0x0040;
    if (a.Attrib != b.Attrib)
      r |= 0x0080;
    if (a.Charge != b.Charge)
      r |= 0x0100;
    for (int32_t d = 1; d <= 3; ++d)
      if (a.Coords[d] != b.Coords[d])
        r |= uint16_t(0x0200 << (d - 1));
    // Lists are compared slot by slot, so the same bonds in a different order count as different.
    if (a.ConnTo != b.ConnTo)
      r |= 0x1000;
    if (a.TypConn != b.TypConn)
      r |= 0x2000;
  }
  return r;
}

} // namespace zyr
