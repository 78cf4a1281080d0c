// Writers of the connection table, in the formats its readers take: MDL
// V2000 CTAB blocks and molfiles, and the clear-text tables "CONTAB" and
// "CTABG". Lines end with CR LF.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include "base/ZYR_streams.h"
#include "base/ZYR_zyrbase.h"
#include "chem/ZYR_CData.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

using Lines = std::vector<std::string>;

void writeLines(TextFile &F, const Lines &L) {
  for (const std::string &s : L)
    F.WriteLn(s);
}

void writeLines(TStream &S, const Lines &L) {
  for (const std::string &s : L)
    WriteLnStream(S, s);
}

std::string rightAligned(const std::string &s, size_t Width) {
  return s.size() >= Width ? s : std::string(Width - s.size(), ' ') + s;
}

std::string leftAligned(const std::string &s, size_t Width) {
  std::string r = s.substr(0, Width);
  r.resize(Width, ' ');
  return r;
}

std::string num(int64_t v, size_t Width) { return rightAligned(std::to_string(v), Width); }

// Fixed with 4 decimals in 10 columns (kept within what 10 columns hold).
std::string fixed4(double v) {
  // The two bounds are the widest values that still print as 10 characters with 4 decimals, so the
  // field never pushes later columns; for example, 123456.0 becomes 99999.9999.
  v = std::clamp(v, -9999.9999, 99999.9999);
  char buf[32];
  // The text is taken from buf up to r.ptr because to_chars writes no terminating zero; 32
  // characters hold any clamped value.
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
  return rightAligned(std::string(buf, r.ptr), 10);
}

// Shortest text that reads back as the same single.
std::string shortest(float v) {
  char buf[32];
  // Without a format, to_chars on a float gives the float's own shortest round-trip form, so 0.1f
  // is written as 0.1 rather than the double's longer digits.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A text as one line: line breaks become blanks.
std::string oneLine(std::string s) {
  // Each CR and each LF becomes one blank, so a CR LF pair turns into two blanks; the fixed line
  // layout of the header and name lines stays intact.
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return s;
}

} // namespace

namespace {

// After bondsOf, A1 is always below A2, and Type is the type listed by the atom that was scanned
// first.
struct TBond {
  int32_t A1, A2, Type;
};

// Each bond once (first atom lower), as the first of its two atoms lists it.
std::vector<TBond> bondsOf(const TCTab &T) {
  std::vector<TBond> bonds;
  const int32_t n = T.NAtoms();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t j = T.AtConnTo(i, p);
      // Self-bonds and numbers outside the table are skipped here; the writers reach this only
      // after checkHoldable has refused such tables.
      if (j < 1 || j > n || j == i)
        continue;
      const int32_t a = std::min(i, j), b = std::max(i, j);
      // Looking through every bond found so far makes this quadratic in the bond count, and it
      // keeps only the first listing of each pair.
      if (std::none_of(bonds.begin(), bonds.end(),
                       [&](const TBond &x) { return x.A1 == a && x.A2 == b; }))
        bonds.push_back({a, b, T.AtTypConn(i, p)});
    }
  // Sorting orders bonds by first and then second atom, e.g. 1-3 and 1-2 come out as 1-2, 1-3.
  std::sort(bonds.begin(), bonds.end(),
            [](const TBond &x, const TBond &y) { return x.A1 != y.A1 ? x.A1 < y.A1 : x.A2 < y.A2; });
  return bonds;
}

enum TFileKind { fkMDL, fkContab, fkCtabg };

[[noreturn]] void refuse(const std::string &Problem) {
  throw EZYRCStructError(ClassErrorText("TCTab", Problem));
}

// Raises EZYRCStructError, before anything is written, when the file would
// not read back as this table.
void checkHoldable(const TCTab &T, TFileKind Kind) {
  const char *const format = Kind == fkMDL ? "MDL" : Kind == fkContab ? "CONTAB" : "CTABG";
  const auto atom = [](int32_t i) { return "atom " + std::to_string(i); };
  // Only MDL refuses an empty table; the clear-text tables can be written with zero atoms.
  if (Kind == fkMDL && T.NAtoms() == 0)
    refuse("the table holds no atom; MDL files hold 1 to 63");
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t j = T.AtConnTo(i, p), type = T.AtTypConn(i, p);
      // An empty place is skipped, not taken as the list's end, so every place of every atom is
      // checked.
      if (j == 0)
        continue;
      if (j == i)
        refuse(atom(i) + " is bonded to itself");
      if (j > T.NAtoms())
        refuse(atom(i) + " lists atom " + std::to_string(j) + ", which the table does not hold");
      if (type < 1 || type > 4)
        refuse("the bond of atoms " + std::to_string(i) + " and " + std::to_string(j) +
               " has the type " + std::to_string(type) + "; files hold the types 1 to 4");
      // Both atoms must list the bond with the same type, so a one-way or mixed listing is refused
      // and bondsOf's choice of type cannot matter.
      if (T.CheckConnect(j, i) != type)
        refuse("atoms " + std::to_string(i) + " and " + std::to_string(j) +
               " do not list their bond alike");
    }
    // clearLines cuts CTABG neighbour lists to 8 places, which would silently drop the rest.
    if (Kind == fkCtabg && T.NBonds(i) > 8)
      refuse(atom(i) + " has " + std::to_string(T.NBonds(i)) +
             " neighbours; a CTABG table holds 8 an atom");
    const CTElem e = T.AtomEntries(i);
    // The clear-text tables write the raw AtWeight with no separate label flag, so a label of 0 or
    // of the nominal mass would read back as unlabelled.
    if (Kind != fkMDL && MassLabelled(e) && (e.AtWeight == 0 || e.AtWeight == IntAtWeight(e.AtNum)))
      refuse(atom(i) + " is labelled with its element's nominal mass number " +
             std::to_string(e.AtWeight) + ", which a " + format +
             " table cannot tell from no label");
  }
}

// The MDL atom-block code runs 3 for +1, 2 for +2, 1 for +3, 5 for -1, 6 for -2, 7 for -3; zero
// and charges beyond 3 give 0 and rely on the M CHG lines.
int32_t chargeCode(int32_t Charge) { return Charge != 0 && std::abs(Charge) <= 3 ? 4 - Charge : 0; }

// "M  CHG" or "M  ISO" lines of up to 8 entries (atom, value).
void propertyLines(Lines &L, const char *Tag,
                   const std::vector<std::pair<int32_t, int32_t>> &Entries) {
  // Entries go out in blocks of 8, so 11 entries give one line counting 8 and one counting 3; no
  // entries give no line.
  for (size_t b = 0; b < Entries.size(); b += 8) {
    const size_t e = std::min(Entries.size(), b + 8);
    std::string s = Tag + num(int64_t(e - b), 3);
    for (size_t k = b; k < e; ++k)
      s += " " + num(Entries[k].first, 3) + " " + num(Entries[k].second, 3);
    L.push_back(s);
  }
}

Lines ctabLines(const TCTab &T) {
  const std::vector<TBond> bonds = bondsOf(T);
  // Scale so that the mean bond is 1.5 long.
  double sum = 0;
  // The mean is taken over the bond lengths in all three coordinates; with no bonds, or a mean
  // near zero, the scale stays 1.
  for (const TBond &b : bonds) {
    double d2 = 0;
    for (int32_t d = 1; d <= 3; ++d) {
      const double e = double(T.AtCoords(b.A1, d)) - T.AtCoords(b.A2, d);
      d2 += e * e;
    }
    sum += std::sqrt(d2);
  }
  const double mean = bonds.empty() ? 0 : sum / double(bonds.size());
  // For example, a mean bond of 0.75 gives a scale of 2, applied to every coordinate alike so the
  // shape is kept.
  const double scale = mean > 1e-6 ? 1.5 / mean : 1.0;
  Lines L;
  // The counts line gives atoms and bonds in 3 columns each; num pads but never cuts, so larger
  // counts widen the line.
  L.push_back(num(T.NAtoms(), 3) + num(int64_t(bonds.size()), 3) +
              "  0  0  0  0  0  0  0  0999 V2000");
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    const int32_t z = T.AtNum(i);
    std::string sym = CElemSymb(z);
    if (sym.empty())
      sym = "*";
    // The mass field holds AtWeight minus the element's nominal mass, clamped to -9 through 99 so
    // it fits 2 columns; a weight of 0 writes 0.
    const int32_t md =
        T.AtWeight(i) == 0 ? 0 : std::clamp(int32_t(T.AtWeight(i)) - IntAtWeight(z), -9, 99);
    L.push_back(fixed4(T.AtCoords(i, 1) * scale) + fixed4(T.AtCoords(i, 2) * scale) +
                fixed4(T.AtCoords(i, 3) * scale) + " " + leftAligned(sym, 3) + num(md, 2) +
                num(chargeCode(T.AtCharge(i)), 3) + "  0  0  0  0  0  0  0  0  0  0");
  }
  for (const TBond &b : bonds)
    L.push_back(num(b.A1, 3) + num(b.A2, 3) + num(b.Type, 3) + "  0  0  0  0");
  // Charges and mass numbers again as property lines, which other programs
  // read in place of the atom block's fields and which hold what those
  // fields cannot (charges beyond +-3, mass differences beyond 2 columns).
  std::vector<std::pair<int32_t, int32_t>> charged, labelled;
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    if (T.AtCharge(i) != 0)
      charged.emplace_back(i, std::clamp(int32_t(T.AtCharge(i)), -15, 15));
    // M ISO carries the full mass number, not the difference, and only for labelled atoms with a
    // nonzero weight.
    if (T.AtWeight(i) != 0 && MassLabelled(T.AtomEntries(i)))
      labelled.emplace_back(i, T.AtWeight(i));
  }
  propertyLines(L, "M  CHG", charged);
  propertyLines(L, "M  ISO", labelled);
  L.push_back("M  END");
  return L;
}

Lines molHeader(const TCTab &T, const std::string &User, const std::string &ProgName,
                int32_t Regnum, const std::string &Comment) {
  uint16_t y, mo, d, h, mi, s, ms;
  const TDateTime now = Now();
  DecodeDate(now, y, mo, d);
  DecodeTime(now, h, mi, s, ms);
  // two gives the last two digits with a leading zero, e.g. 7 gives 07.
  const auto two = [](int v) {
    return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10);
  };
  // The header says 3D as soon as any atom has a nonzero third coordinate.
  bool threeD = false;
  for (int32_t i = 1; i <= T.NAtoms(); ++i)
    threeD = threeD || T.AtCoords(i, 3) != 0.0f;
  Lines L;
  L.push_back(oneLine(T.StrucName()));
  // User takes 2 columns and ProgName 8, each cut or padded, then month, day, year, hour and
  // minute, the dimension code, 24 blanks and Regnum in 6 columns.
  L.push_back(leftAligned(oneLine(User), 2) + leftAligned(oneLine(ProgName), 8) + two(mo) +
              two(d) + two(y % 100) + two(h) + two(mi) + (threeD ? "3D" : "2D") +
              std::string(24, ' ') + num(Regnum, 6));
  L.push_back(oneLine(Comment));
  return L;
}

// The clear-text tables: the marker line, "L N", the name line and the atom
// records (CONTAB: two lines per atom; CTABG: one line with 8 places).
Lines clearLines(const TCTab &T, bool Wide) {
  const int32_t n = T.NAtoms();
  const std::string name = oneLine(T.StrucName());
  Lines L;
  L.push_back(Wide ? "/CONTAB " : "/CTABG ");
  // Always one name line, so that the line count of an empty table is
  // still positive.
  L.push_back(std::to_string(1 + (Wide ? 2 : 1) * n) + " " + std::to_string(n));
  L.push_back(" " + name);
  for (int32_t i = 1; i <= n; ++i) {
    std::string a = Wide ? std::to_string(i) + " " : std::string();
    a += std::to_string(T.AtNum(i)) + " " + std::to_string(T.AtWeight(i)) + " " +
         std::to_string(T.AtAttrib(i)) + " " + std::to_string(T.AtCharge(i));
    // CONTAB writes all three coordinates and CTABG only the first two.
    for (int32_t d = 1; d <= (Wide ? 3 : 2); ++d)
      a += " " + shortest(T.AtCoords(i, d));
    // Only filled places are kept, in place order, so gaps in the connection list close up.
    std::vector<int32_t> nb, ty;
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (T.AtConnTo(i, p) != 0) {
        nb.push_back(T.AtConnTo(i, p));
        ty.push_back(T.AtTypConn(i, p));
      }
    if (!Wide) {
      nb.resize(8, 0);
      ty.resize(8, 0);
    }
    // CONTAB neighbours 2 and 5 with types 1 and 2 give "2 2 5 1 2"; CTABG writes no count and
    // pads both lists to 8, giving 16 values.
    std::string c = Wide ? std::to_string(nb.size()) : std::string();
    for (const std::vector<int32_t> *v : {&nb, &ty})
      for (int32_t x : *v)
        c += (c.empty() ? "" : " ") + std::to_string(x);
    if (Wide) {
      L.push_back(a);
      L.push_back(c);
    } else {
      L.push_back(a + " " + c);
    }
  }
  return L;
}

} // namespace

void TCTab::WriteToMDLCTabFile(TextFile &F) const {
  checkHoldable(*this, fkMDL);
  writeLines(F, ctabLines(*this));
}

void TCTab::WriteToMDLCTabStream(TStream &OutStream) const {
  checkHoldable(*this, fkMDL);
  writeLines(OutStream, ctabLines(*this));
}

void TCTab::WriteToMDLMolFile(TextFile &F, const std::string &User, const std::string &ProgName,
                              int32_t Regnum, const std::string &Comment) const {
  checkHoldable(*this, fkMDL);
  writeLines(F, molHeader(*this, User, ProgName, Regnum, Comment));
  writeLines(F, ctabLines(*this));
}

void TCTab::WriteToMDLMolStream(TStream &OutStream, const std::string &User,
                                const std::string &ProgName, int32_t Regnum,
                                const std::string &Comment) const {
  checkHoldable(*this, fkMDL);
  writeLines(OutStream, molHeader(*this, User, ProgName, Regnum, Comment));
  writeLines(OutStream, ctabLines(*this));
}

void TCTab::WriteToClearTextFile(TextFile &F) const {
  checkHoldable(*this, fkContab);
  writeLines(F, clearLines(*this, true));
}

void TCTab::WriteToMolConnXFile(int32_t Ident, TextFile &F) const {
  checkHoldable(*this, fkCtabg);
  // The identifier goes on its own line ahead of the CTABG marker line, after the holdability
  // check.
  F.WriteLn(std::to_string(Ident));
  writeLines(F, clearLines(*this, false));
}

} // namespace zyr
