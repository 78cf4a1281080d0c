/*
 * Checks the table's readers for MDL blocks, molfiles and SD files, each from a text file and from
 * a memory stream, and for the clear-text CONTAB and CTABG forms, then writes tables out and reads
 * them back. Helpers build V2000 lines column by column and hand the bytes to each reader through
 * a scratch file or a TMemoryStream, while Counter counts OnChange calls. Most failure tests fill
 * a sentinel table and copy it first, then expect a refused read to leave CompareWith at 0 and the
 * change count at 0. SD tests read several records from one TextFile, each call taking one record
 * whether it is accepted or refused, so the next call starts at the next record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/ZYR_streams.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_System.h"
#include "platform/ZYP_TextFile.h"

using namespace zyr;

namespace {

// A scratch file of the test process.
class Scratch {
public:
  // The pid in the name keeps test processes that run at once from sharing a file; the tag keeps
  // apart files one test holds together, such as "blocks" and "hosted".
  explicit Scratch(const std::string &Tag)
      : FName(testing::TempDir() + "zyr_ctab_" + Tag + "_" + std::to_string(::getpid())) {}
  ~Scratch() { std::remove(FName.c_str()); }
  // Binary mode keeps CRLF line ends as given; the temporary stream is closed, and its bytes
  // flushed, at the end of this statement, before any reader opens the returned name.
  const std::string &Put(const std::string &Bytes) const {
    std::ofstream(FName, std::ios::binary) << Bytes;
    return FName;
  }
  std::string Get() const {
    std::ifstream in(FName, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  const std::string &Name() const { return FName; }

private:
  std::string FName;
};

// A value wider than w is returned whole, so it pushes the later fixed columns to the right.
std::string pad(const std::string &s, size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// One V2000 atom line; the symbol field starts in column 32.
std::string atomLine(const std::string &X, const std::string &Y, const std::string &Sym,
                     int MassDiff = 0, int ChargeCode = 0) {
  // x, y and z fill columns 1-30 and a blank fills column 31, so the symbol starts in column 32;
  // resizing to 34 pads or cuts the symbol field so the mass difference lands in columns 35-36 and
  // the charge code in 37-39.
  std::string s = pad(X, 10) + pad(Y, 10) + pad("0.0000", 10) + " " + Sym;
  s.resize(34, ' ');
  return s + pad(std::to_string(MassDiff), 2) + pad(std::to_string(ChargeCode), 3) +
         "  0  0  0  0  0  0  0  0  0  0";
}

// Atom count in columns 1-3, bond count in 4-6, then the fixed remainder ending in the V2000 tag.
std::string counts(int Atoms, int Bonds) {
  return pad(std::to_string(Atoms), 3) + pad(std::to_string(Bonds), 3) +
         "  0  0  0  0  0  0  0  0999 V2000";
}

std::string bondLine(int A, int B, int T) {
  return pad(std::to_string(A), 3) + pad(std::to_string(B), 3) + pad(std::to_string(T), 3) +
         "  0  0  0  0";
}

// Eol follows every line, the last one included.
std::string join(const std::vector<std::string> &L, const std::string &Eol = "\n") {
  std::string s;
  for (const std::string &l : L)
    s += l + Eol;
  return s;
}

// Acetic acid with the hydroxyl oxygen as an anion (charge code 5) and a
// 13C methyl carbon (mass difference 1).
std::vector<std::string> aceticCTab() {
  // Atoms in order: the 13C methyl, the carboxyl carbon, the double-bonded oxygen and the anionic
  // oxygen; the block ends with "M  END".
  return {counts(4, 3),
          atomLine("0.0000", "0.0000", "C", 1),
          atomLine("1.2990", "0.7500", "C"),
          atomLine("1.2990", "2.2500", "O"),
          atomLine("2.5981", "0.0000", "O", 0, 5),
          bondLine(1, 2, 1),
          bondLine(2, 3, 2),
          bondLine(2, 4, 1),
          "M  END"};
}

// The three molfile header lines: the name, a program line and an empty comment line.
std::vector<std::string> aceticMol(const std::string &Name = "acetate") {
  std::vector<std::string> l = {Name, "  ZyrTest", ""};
  for (const std::string &s : aceticCTab())
    l.push_back(s);
  return l;
}

// Data items go after "M  END", and "$$$$" closes the record.
std::vector<std::string> sdRecord(const std::string &Name, const std::vector<std::string> &Items) {
  std::vector<std::string> l = aceticMol(Name);
  for (const std::string &s : Items)
    l.push_back(s);
  l.push_back("$$$$");
  return l;
}

// How the reader is fed: a text file or a memory stream.
using Reader = std::function<bool(TCTab &, const std::string &)>;

// The scratch file lives only for this call, so Read must be done with the TextFile before viaFile
// returns; Reset opens it for reading from the start.
bool viaFile(const std::string &Bytes, const std::function<bool(TextFile &)> &Read) {
  Scratch s("in");
  TextFile f(s.Put(Bytes));
  f.Reset();
  return Read(f);
}

// Nothing is written for empty input, and the position goes back to 0 so the reader starts at the
// first byte.
bool viaStream(const std::string &Bytes, const std::function<bool(TStream &)> &Read) {
  TMemoryStream m;
  if (!Bytes.empty())
    m.WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
  m.SetPosition(0);
  return Read(m);
}

struct NamedReader {
  const char *name;
  Reader read;
  bool molfile; // expects the three header lines
};

// One entry per reader form; the SD entry makes a fresh TProps on each call, so its properties are
// thrown away.
const std::vector<NamedReader> &mdlReaders() {
  static const std::vector<NamedReader> r = {
      {"CTabFile",
       [](TCTab &t, const std::string &b) {
         return viaFile(b, [&](TextFile &f) { return t.ReadFromMDLCTabFile(f); });
       },
       false},
      {"CTabStream",
       [](TCTab &t, const std::string &b) {
         return viaStream(b, [&](TStream &s) { return t.ReadFromMDLCTabStream(s); });
       },
       false},
      {"MolFile",
       [](TCTab &t, const std::string &b) {
         return viaFile(b, [&](TextFile &f) { return t.ReadFromMDLMolFile(f); });
       },
       true},
      {"MolStream",
       [](TCTab &t, const std::string &b) {
         return viaStream(b, [&](TStream &s) { return t.ReadFromMDLMolStream(s); });
       },
       true},
      {"SDFile",
       [](TCTab &t, const std::string &b) {
         TProps p;
         return viaFile(b, [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); });
       },
       true},
  };
  return r;
}

// Only the molfile forms get the header, here a "name" line and two blank lines.
std::string input(const NamedReader &R, const std::vector<std::string> &CTab,
                  const std::string &Eol = "\n") {
  std::vector<std::string> l;
  if (R.molfile)
    l = {"name", "", ""};
  for (const std::string &s : CTab)
    l.push_back(s);
  return join(l, Eol);
}

// A table with something in it, to see that failures leave it alone.
void fillSentinel(TCTab &T) {
  CTElem e;
  e.AtNum = 92;
  T.AddAtom(e);
  T.SetStrucName("sentinel");
}

struct Counter {
  int n = 0;
  void attach(TCTab &T) {
    // Each change notification adds one; the tests expect one for each accepted MDL read, two for
    // the CONTAB reader, and none when a read leaves the table as it was.
    T.OnChange = [this](TObject *) { ++n; };
  }
};

std::string neighbours(const TCTab &T, int32_t At) {
  std::string s;
  // Connection slots are read in order up to the first empty one, each as "neighbour:type", so the
  // text shows the order in which the reader stored the bonds.
  for (int32_t p = 1; p <= MaxConn && T.AtConnTo(At, p) != 0; ++p)
    s += (s.empty() ? "" : " ") + std::to_string(T.AtConnTo(At, p)) + ":" +
         std::to_string(T.AtTypConn(At, p));
  return s;
}

} // namespace

TEST(CTabRead, TwoAtomsRescaledOnto800) {
  for (const NamedReader &r : mdlReaders())
    for (const char *eol : {"\n", "\r\n"}) {
      // eol[1] is nonzero only for "\r\n".
      SCOPED_TRACE(std::string(r.name) + (eol[1] ? " CRLF" : " LF"));
      TCTab t(nullptr);
      Counter c;
      c.attach(t);
      ASSERT_TRUE(r.read(t, input(r,
                                  {counts(2, 1), atomLine("0.0000", "0.0000", "C"),
                                   atomLine("1.5000", "0.0000", "O"), bondLine(1, 2, 1)},
                                  eol)));
      EXPECT_EQ(c.n, 1);
      ASSERT_EQ(t.NAtoms(), 2);
      EXPECT_EQ(t.AtNum(2), 8);
      EXPECT_EQ(t.AtCoords(1, 1), 0.0f);
      // The x span of 1.5 is scaled onto 800 and the lower x stays at 0.
      EXPECT_EQ(t.AtCoords(2, 1), 800.0f);
      EXPECT_EQ(t.AtCoords(2, 2), 0.0f);
      EXPECT_EQ(neighbours(t, 1), "2:1");
      EXPECT_EQ(neighbours(t, 2), "1:1");
    }
}

TEST(CTabRead, ScaleFromTheWiderAxisAndClampedTo32767) {
  for (const NamedReader &r : mdlReaders()) {
    SCOPED_TRACE(r.name);
    TCTab t(nullptr);
    ASSERT_TRUE(r.read(t, input(r, {counts(2, 0), atomLine("-3.0000", "1.0000", "C"),
                                    atomLine("7.0000", "6.0000", "C")})));
    // x spans 10 and y spans 5; after the minima go to 0 both axes share one factor, 120: 10 * 120
    // = 1200 and 5 * 120 = 600.
    EXPECT_EQ(t.AtCoords(2, 1), 1200.0f); // scale max(80, 120)
    EXPECT_EQ(t.AtCoords(2, 2), 600.0f);
    ASSERT_TRUE(r.read(t, input(r, {counts(3, 0), atomLine("0.0000", "0.0000", "C"),
                                    atomLine("0.0010", "0.0000", "C"),
                                    atomLine("0.0000", "9999.0000", "C")})));
    // x alone would scale by 800000: the y range keeps all within 32767.
    EXPECT_EQ(t.AtCoords(3, 2), 32767.0f);
    EXPECT_LE(t.AtCoords(2, 1), 32767.0f);
    // A single atom is placed at (0, 0).
    ASSERT_TRUE(r.read(t, input(r, {counts(1, 0), atomLine("5.0000", "5.0000", "C")})));
    EXPECT_EQ(t.AtCoords(1, 1), 0.0f);
    EXPECT_EQ(t.AtCoords(1, 2), 0.0f);
  }
}

// Charge codes as read: 3 gives +1, 5 gives -1, 1 gives +3 and 7 gives -3; the symbol lookup is
// case-sensitive, so "cl" is unknown like "Xx" and both give atomic number 0.
TEST(CTabRead, AtomFieldsChargesAndIsotopes) {
  for (const NamedReader &r : mdlReaders()) {
    SCOPED_TRACE(r.name);
    TCTab t(nullptr);
    ASSERT_TRUE(r.read(t, input(r, {counts(5, 0), atomLine("0", "0", "N", 0, 3),
                                    atomLine("1", "0", "O", 0, 5), atomLine("2", "0", "C", 1, 0),
                                    atomLine("3", "0", "Xx", 0, 1), atomLine("4", "0", "cl", 0, 7)})));
    const int expectCharge[] = {1, -1, 0, 3, -3};
    const int expectZ[] = {7, 8, 6, 0, 0};
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(t.AtCharge(i), expectCharge[i - 1]) << i;
      EXPECT_EQ(t.AtNum(i), expectZ[i - 1]) << i;
    }
    // A mass difference of 1 on carbon gives 13; nitrogen without one gets 14.
    EXPECT_EQ(t.AtWeight(3), 13);
    EXPECT_EQ(t.AtWeight(1), 14);
  }
}

TEST(CTabRead, QueryBondTypeIsReadAsSingleAndReported) {
  for (const NamedReader &r : mdlReaders()) {
    SCOPED_TRACE(r.name);
    TCTab t(nullptr);
    Counter c;
    c.attach(t);
    // Bond type 8 makes the read return false, yet the atoms and a single bond are stored and the
    // change is announced once, so false here does not mean untouched.
    EXPECT_FALSE(r.read(t, input(r, {counts(2, 1), atomLine("0", "0", "C"),
                                     atomLine("1.5", "0", "C"), bondLine(1, 2, 8)})));
    EXPECT_EQ(c.n, 1);
    EXPECT_EQ(t.NAtoms(), 2);
    EXPECT_EQ(neighbours(t, 2), "1:1");
  }
}

namespace {

// A star: atom Hub bonded to N - 1 carbons, each bond line naming the hub
// first or second.
std::vector<std::string> star(int N, bool HubFirst) {
  // The counts line declares N - 1 bonds, one per spoke.
  std::vector<std::string> l = {counts(N, N - 1)};
  for (int i = 1; i <= N; ++i)
    l.push_back(atomLine(std::to_string(i), "0", "C"));
  for (int i = 2; i <= N; ++i)
    l.push_back(HubFirst ? bondLine(1, i, 1) : bondLine(i, 1, 1));
  return l;
}

// Nitromethane as RDKit writes it: charges only in an "M  CHG" line.
std::vector<std::string> nitromethane(const std::vector<std::string> &PropertyLines) {
  // C1, N2, O3 double-bonded and O4 single-bonded to N, with no charges in the atom block;
  // PropertyLines follow the bonds.
  std::vector<std::string> l = {counts(4, 3),
                                atomLine("0", "0", "C"),
                                atomLine("1.299", "0.75", "N"),
                                atomLine("1.299", "2.25", "O"),
                                atomLine("2.5981", "0", "O"),
                                bondLine(1, 2, 1),
                                bondLine(2, 3, 2),
                                bondLine(2, 4, 1)};
  l.insert(l.end(), PropertyLines.begin(), PropertyLines.end());
  return l;
}

std::string chargesOf(const TCTab &T) {
  std::string s;
  for (int32_t i = 1; i <= T.NAtoms(); ++i)
    s += (i > 1 ? "," : "") + std::to_string(T.AtCharge(i));
  return s;
}

std::string weightsOf(const TCTab &T) {
  std::string s;
  for (int32_t i = 1; i <= T.NAtoms(); ++i)
    s += (i > 1 ? "," : "") + std::to_string(T.AtWeight(i));
  return s;
}

} // namespace

TEST(CTabRead, FailuresLeaveTheTableAndTellNobody) {
  // Each entry must be refused by every reader form: no atoms, 64 atoms, a lone or cut-off block,
  // bonds to missing atoms or to themselves, too many neighbours on one atom, and property lines
  // naming a missing atom, with a count of 0 or 9 or fewer entries than counted, a non-number, a
  // charge of 16 or a mass of 0.
  const std::vector<std::pair<const char *, std::vector<std::string>>> bad = {
      {"0 atoms", {counts(0, 0)}},
      {"64 atoms", {counts(64, 0)}},
      {"999999", {"999999"}},
      {"no counts", {}},
      {"ends in atoms", {counts(3, 0), atomLine("0", "0", "C"), atomLine("1", "0", "C")}},
      {"ends in bonds", {counts(2, 2), atomLine("0", "0", "C"), atomLine("1", "0", "C"), bondLine(1, 2, 1)}},
      {"bond to 999", {counts(2, 1), atomLine("0", "0", "C"), atomLine("1", "0", "C"), bondLine(1, 999, 1)}},
      {"bond to 0", {counts(2, 1), atomLine("0", "0", "C"), atomLine("1", "0", "C"), bondLine(0, 1, 1)}},
      {"self-bond", {counts(2, 1), atomLine("0", "0", "C"), atomLine("1", "0", "C"), bondLine(2, 2, 1)}},
      {"12 neighbours, hub first", star(13, true)},
      {"12 neighbours, hub second", star(13, false)},
      {"11 neighbours, hub second", star(12, false)},
      // Property lines whose entries cannot be applied.
      {"M CHG atom 5 of 4", nitromethane({"M  CHG  1   5   1", "M  END"})},
      {"M ISO atom 0", nitromethane({"M  ISO  1   0  13", "M  END"})},
      {"M CHG count 0", nitromethane({"M  CHG  0", "M  END"})},
      {"M CHG count 9", nitromethane({"M  CHG  9   1   1", "M  END"})},
      {"M CHG entry missing", nitromethane({"M  CHG  2   1   1", "M  END"})},
      {"M CHG not a number", nitromethane({"M  CHG  1   1   x", "M  END"})},
      {"M CHG charge 16", nitromethane({"M  CHG  1   1  16", "M  END"})},
      {"M ISO mass 0", nitromethane({"M  ISO  1   1   0", "M  END"})},
  };
  for (const NamedReader &r : mdlReaders())
    for (const auto &[what, lines] : bad) {
      SCOPED_TRACE(std::string(r.name) + ": " + what);
      TCTab t(nullptr);
      fillSentinel(t);
      TCTab before(nullptr);
      before.CopyFrom(t);
      Counter c;
      c.attach(t);
      // The SD reader is held to the same rule as the block and molfile readers.
      EXPECT_FALSE(r.read(t, input(r, lines)));
      EXPECT_EQ(t.CompareWith(before), 0);
      EXPECT_EQ(c.n, 0);
    }
}

// aceticMol has 12 lines: 3 header lines, counts, 4 atoms, 3 bonds and "M  END"; the cut keeps
// lines first..keep-1, so only keep = 11, everything but "M  END", gives a whole record.
TEST(CTabRead, TruncationAtEveryLineOfARecord) {
  const std::vector<std::string> full = aceticMol();
  for (const NamedReader &r : mdlReaders()) {
    // The molfile readers need the header; the block readers start at the counts.
    const size_t first = r.molfile ? 0 : 3;
    const size_t complete = full.size() - 1; // "M  END" is not needed
    for (size_t keep = first; keep < full.size(); ++keep) {
      SCOPED_TRACE(std::string(r.name) + " keeps " + std::to_string(keep));
      std::vector<std::string> part(full.begin() + long(first), full.begin() + long(keep));
      TCTab t(nullptr);
      fillSentinel(t);
      const bool ok = r.read(t, join(part));
      EXPECT_EQ(ok, keep >= complete);
      // A refused read leaves the single sentinel atom; an accepted one has the four atoms of
      // acetate.
      EXPECT_EQ(t.NAtoms(), ok ? 4 : 1);
    }
  }
}

TEST(CTabRead, MolfileNameAndHeader) {
  TCTab t(nullptr);
  ASSERT_TRUE(viaFile(join(aceticMol("Acetate ion"), "\r\n"),
                      [&](TextFile &f) { return t.ReadFromMDLMolFile(f); }));
  // The molfile's first line becomes the name, read here across CRLF ends.
  EXPECT_EQ(t.StrucName(), "Acetate ion");
  EXPECT_EQ(t.NAtoms(), 4);
  EXPECT_EQ(neighbours(t, 2), "3:2 4:1 1:1"); // its own bonds first, then the mirrored one
  EXPECT_EQ(t.AtCharge(4), -1);
  EXPECT_EQ(t.AtWeight(1), 13);
  // A molfile gives no coordinate units and no CAS number.
  EXPECT_EQ(t.CoordUnits(), cuUnknown);
  EXPECT_EQ(t.BinCASNr(), 0);
}

TEST(CTabRead, SDRecordsInTurnWithCASAndProperties) {
  // The first record's property header is lower case with blanks around it; in the second, the CAS
  // number is ill-formed, the BOILP value carries a unit, DENSI has an empty value and "unknown"
  // is not a kept name.
  const std::string file =
      join(sdRecord("first", {"> <CAS_RN>", "50-00-0", "", "  > <meltp>  ", "85.5", ""})) +
      join(sdRecord("second", {"> <CASREGNR>", "50-00-1", "> <BOILP>", "-12.5 C", "> <DENSI>", "",
                               "> <unknown>", "7"}));
  Scratch s("sd");
  TextFile f(s.Put(file));
  f.Reset();
  TCTab t(nullptr);
  Counter c;
  c.attach(t);
  TProps p;
  ASSERT_TRUE(t.ReadFromMDLSDFile(f, p));
  EXPECT_EQ(t.StrucName(), "first");
  // The CAS number is taken with its dashes dropped: 50-00-0 gives 50000.
  EXPECT_EQ(t.BinCASNr(), 50000);
  // Property names are stored upper case whatever case the header had; TProps is indexed from 1,
  // and an unused place has an empty ID.
  EXPECT_EQ(p[1].ID, "MELTP");
  EXPECT_DOUBLE_EQ(p[1].Par, 85.5);
  EXPECT_EQ(p[2].ID, "");
  EXPECT_EQ(c.n, 1);
  ASSERT_TRUE(t.ReadFromMDLSDFile(f, p));
  EXPECT_EQ(t.StrucName(), "second");
  EXPECT_EQ(t.BinCASNr(), 0); // the ill-formed number is not taken
  EXPECT_EQ(p[1].ID, "BOILP");
  // The trailing " C" is passed over and -12.5 is taken.
  EXPECT_DOUBLE_EQ(p[1].Par, -12.5);
  // Neither the empty DENSI item nor the "unknown" one takes a place.
  EXPECT_EQ(p[2].ID, "");
  EXPECT_FALSE(t.ReadFromMDLSDFile(f, p)); // the end of the file
  EXPECT_EQ(t.StrucName(), "second");
  // The third call met the end of the file without a change, so two notifications in all.
  EXPECT_EQ(c.n, 2);
}

TEST(CTabRead, BadSDRecordsAreConsumedAndTheNextIsRead) {
  // 64 atoms is more than the reader takes; "malformed" has a letter in its second atom's y field;
  // "bad value" has a non-numeric property; "truncated" ends after one of its four atoms.
  std::vector<std::string> big = {"big", "", "", counts(64, 0)};
  for (int i = 0; i < 64; ++i)
    big.push_back(atomLine("0", "0", "C"));
  big.push_back("M  END");
  big.push_back("$$$$");
  std::vector<std::string> malformed = aceticMol("malformed");
  // Index 5 is the second atom line, after three header lines and the counts line.
  malformed[5] = "    1.2990    x.7500    0.0000 C   0  0";
  malformed.push_back("$$$$");
  std::vector<std::string> badValue = sdRecord("bad value", {"> <MELTP>", "warm"});
  std::vector<std::string> truncated = {"truncated", "", "", counts(4, 3),
                                        atomLine("0", "0", "C"), "$$$$"};
  for (const auto &bad : {big, malformed, badValue, truncated}) {
    SCOPED_TRACE(bad[0]);
    Scratch s("sdbad");
    TextFile f(s.Put(join(bad) + join(sdRecord("good", {}))));
    f.Reset();
    TCTab t(nullptr);
    fillSentinel(t);
    Counter c;
    c.attach(t);
    TProps p;
    // A refused record is read up to its "$$$$", so the next call starts at "good".
    EXPECT_FALSE(t.ReadFromMDLSDFile(f, p));
    EXPECT_EQ(t.StrucName(), "sentinel");
    EXPECT_EQ(c.n, 0);
    EXPECT_TRUE(t.ReadFromMDLSDFile(f, p));
    EXPECT_EQ(t.StrucName(), "good");
    EXPECT_EQ(t.NAtoms(), 4);
  }
}

TEST(CTabRead, MoreThanTwentyPropertiesKeepTheFirstTwenty) {
  std::vector<std::string> items;
  for (int i = 0; i < 22; ++i) {
    items.push_back("> <POLAR>");
    items.push_back(std::to_string(i));
  }
  TCTab t(nullptr);
  TProps p;
  ASSERT_TRUE(viaFile(join(sdRecord("many", items)),
                      [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); }));
  // Item i holds the value i, so the twentieth place holds 19; the name may repeat.
  EXPECT_EQ(p[20].ID, "POLAR");
  EXPECT_DOUBLE_EQ(p[20].Par, 19);
}

namespace {

// The clear-text example: marker, "5 2", one name line, two atom records.
std::vector<std::string> contabExample() {
  // The first number counts the lines after it: one name line and two lines per atom, 1 + 2 * 2 =
  // 5; an atom's second line is its neighbour count, neighbours and types, so "1 2 3" is one bond
  // to atom 2 of type 3, and the 1.5 in oxygen's line becomes its x.
  return {"some text before /CONTAB ", "5 2", "#Carbon monoxide", "1 6 12 0 0 0 0 0",
          "1 2 3", "2 8 16 0 0 1.5 0 0", "1 1 3"};
}

std::vector<std::string> ctabgExample() {
  // One line per atom, so 1 name line + 2 atoms = 3; after six atom fields come eight neighbour
  // places and eight bond types, here neighbour 2 with type 3.
  return {"/CTABG ", "3 2", " Carbon monoxide", "6 12 0 0 0 0 2 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0",
          "8 16 0 0 1.5 0 1 0 0 0 0 0 0 0 3 0 0 0 0 0 0 0"};
}

} // namespace

TEST(CTabRead, ClearTextExamples) {
  for (const char *eol : {"\n", "\r\n"}) {
    SCOPED_TRACE(eol[1] ? "CRLF" : "LF");
    TCTab t(nullptr);
    Counter c;
    c.attach(t);
    ASSERT_TRUE(viaFile(join(contabExample(), eol),
                        [&](TextFile &f) { return t.ReadFromClearTextFile(f); }));
    // The CONTAB reader announces two changes for one file, against one for the MDL readers.
    EXPECT_EQ(c.n, 2);
    EXPECT_EQ(t.StrucName(), "Carbon monoxide");
    ASSERT_EQ(t.NAtoms(), 2);
    EXPECT_EQ(t.AtNum(2), 8);
    EXPECT_EQ(t.AtCoords(2, 1), 1.5f);
    EXPECT_EQ(neighbours(t, 1), "2:3");
    EXPECT_EQ(neighbours(t, 2), "1:3");

    TCTab g(nullptr);
    ASSERT_TRUE(viaFile(join(ctabgExample(), eol),
                        [&](TextFile &f) { return g.ReadFromClearTextFileCTABG(f); }));
    // Both texts describe the same carbon monoxide, so the tables compare equal.
    EXPECT_EQ(g.CompareWith(t), 0);
  }
  // The marker's blank may be missing before a line end.
  TCTab t(nullptr);
  EXPECT_TRUE(viaFile("/CONTAB\n1 0\n x\n", [&](TextFile &f) { return t.ReadFromClearTextFile(f); }));
  EXPECT_EQ(t.StrucName(), "x");
  // The character skipped before a name may be any Latin-1 character.
  EXPECT_TRUE(viaFile("/CONTAB\n2 0\n\xE9t\xE9\n\xFF!\n",
                      [&](TextFile &f) { return t.ReadFromClearTextFile(f); }));
  EXPECT_EQ(t.StrucName(), "t\xC3\xA9!");
  // Other slashes are passed by.
  EXPECT_TRUE(viaFile("a/b /CONTRA/ /CONTAB 1 0\n y\n",
                      [&](TextFile &f) { return t.ReadFromClearTextFile(f); }));
  EXPECT_EQ(t.StrucName(), "y");
}

TEST(CTabRead, ClearTextFailures) {
  // Two carbons; the lists of both atoms as given (CONTAB: k, neighbours,
  // types; CTABG: 8 neighbour places, 8 types).
  const auto contab = [](const std::string &First, const std::string &Second) {
    // "5 2": a name line and two atoms of two lines each; First and Second are the neighbour lines
    // of atoms 1 and 2.
    return "/CONTAB \n5 2\n x\n1 6 12 0 0 0 0 0\n" + First + "\n2 6 12 0 0 1 0 0\n" + Second + "\n";
  };
  const auto ctabg = [](const std::string &First, const std::string &Second) {
    // "3 2": a name line and one line per atom; First and Second are each atom's eight neighbour
    // places and eight types.
    return "/CTABG \n3 2\n x\n6 12 0 0 0 0 " + First + "\n6 12 0 0 1 0 " + Second + "\n";
  };
  // g1 and g2 list the bond 1-2 of type 1 from each side, a matching pair.
  const std::string g1 = "2 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0", g2 = "1 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0";
  // Besides the bond lists, the texts are refused for no marker, no input, zero lines, 64 atoms,
  // twelve neighbours, a neighbour beyond the atom count, element 104 and a cut-off atom record.
  const std::vector<std::pair<const char *, std::string>> bad = {
      {"no marker", "CONTAB 1 0\n"},
      {"empty", ""},
      {"L 0", "/CONTAB \n0 0\n"},
      {"64 atoms", "/CONTAB \n128 64\n"},
      {"12 neighbours", "/CONTAB \n2 1\n1 6 12 0 0 0 0 0\n12 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"},
      {"neighbour 3 of 2", "/CONTAB \n4 2\n1 6 12 0 0 0 0 0\n1 3 1\n2 6 12 0 0 0 0 0\n0\n"},
      {"element 104", "/CONTAB \n2 1\n1 104 0 0 0 0 0 0\n0\n"},
      {"ends in a record", "/CONTAB \n4 2\n1 6 12 0 0 0 0 0\n0\n2 6 12\n"},
      // Every bond listed at both atoms, with the same type 1..4.
      {"one-sided", contab("1 2 1", "0")},
      {"types differ", contab("1 2 1", "1 1 2")},
      {"type 0", contab("1 2 0", "1 1 0")},
      {"type 7", contab("1 2 7", "1 1 7")},
      {"self", contab("2 1 2 1 1", "1 1 1")},
      {"CTABG one-sided", ctabg(g1, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")},
      {"CTABG type 0", ctabg("2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")},
      {"CTABG type 7", ctabg("2 0 0 0 0 0 0 0 7 0 0 0 0 0 0 0", "1 0 0 0 0 0 0 0 7 0 0 0 0 0 0 0")},
      {"CTABG self", ctabg("1 2 0 0 0 0 0 0 1 1 0 0 0 0 0 0", g2)},
  };
  for (const auto &[what, text] : bad) {
    SCOPED_TRACE(what);
    TCTab t(nullptr);
    fillSentinel(t);
    Counter c;
    c.attach(t);
    // The CTABG texts are told apart by their marker at the start.
    const bool g = text.rfind("/CTABG", 0) == 0;
    EXPECT_FALSE(viaFile(text, [&](TextFile &f) {
      return g ? t.ReadFromClearTextFileCTABG(f) : t.ReadFromClearTextFile(f);
    }));
    EXPECT_EQ(t.StrucName(), "sentinel");
    EXPECT_EQ(c.n, 0);
  }
  TCTab t(nullptr);
  // The same two-carbon tables with matching lists are accepted, so the failures above come from
  // the changed lists alone.
  EXPECT_TRUE(viaFile(contab("1 2 1", "1 1 1"), [&](TextFile &f) { return t.ReadFromClearTextFile(f); }));
  EXPECT_TRUE(viaFile(ctabg(g1, g2), [&](TextFile &f) { return t.ReadFromClearTextFileCTABG(f); }));
  fillSentinel(t);
  // A one-atom CTABG table naming neighbour 9 is refused.
  EXPECT_FALSE(viaFile("/CTABG \n1 1\n6 12 0 0 0 0 9 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0\n",
                       [&](TextFile &f) { return t.ReadFromClearTextFileCTABG(f); }));
  EXPECT_EQ(t.StrucName(), "sentinel");
  // A field that is not a number raises; the table stays.
  for (const char *text : {"/CONTAB \n2 1\n1 six 12 0 0 0 0 0\n0\n",
                           "/CTABG \n1 1\n6 12 0 0 x 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"}) {
    EXPECT_THROW(viaFile(text,
                         [&](TextFile &f) {
                           // text[2] is 'O' in "/CONTAB" and 'T' in "/CTABG".
                           return text[2] == 'O' ? t.ReadFromClearTextFile(f)
                                                 : t.ReadFromClearTextFileCTABG(f);
                         }),
                 EInOutError);
    EXPECT_EQ(t.StrucName(), "sentinel");
  }
}

TEST(CTabRead, HostileInputGivesFalseWithoutHarm) {
  // A fixed, repeatable byte sequence, a ten-megabyte line of digits, and that line followed by a
  // valid acetate block; every MDL reader must return false on each and keep the sentinel.
  std::string garbage;
  for (int i = 0; i < 4096; ++i)
    garbage += char((i * 7919 + 13) % 256);
  const std::string longLine(10 * 1024 * 1024, '7');
  for (const std::string &text : {garbage, longLine, longLine + "\n" + join(aceticCTab())}) {
    for (const NamedReader &r : mdlReaders()) {
      SCOPED_TRACE(r.name);
      TCTab t(nullptr);
      fillSentinel(t);
      EXPECT_FALSE(r.read(t, text));
      EXPECT_EQ(t.StrucName(), "sentinel");
    }
    Scratch s("hostile");
    s.Put(text);
    // The clear-text readers and ReadConnTabBody may throw EInOutError; either way no atom may be
    // left in the table.
    for (int k = 0; k < 3; ++k) {
      TCTab t(nullptr);
      TextFile f(s.Name());
      f.Reset();
      try {
        if (k == 0)
          t.ReadFromClearTextFile(f);
        else if (k == 1)
          t.ReadFromClearTextFileCTABG(f);
        else
          t.ReadConnTabBody(f);
      } catch (const EInOutError &) {
      }
      EXPECT_EQ(t.NAtoms(), 0);
    }
    EXPECT_EQ(s.Get(), text); // readers never write
  }
}

// ---- writers, read back ----------------------------------------------------

namespace {

// A structure as the MDL readers leave it: whole-number coordinates.
void readAcetate(TCTab &T) {
  ASSERT_TRUE(viaFile(join(aceticMol("Acetate ion")),
                      [&](TextFile &f) { return T.ReadFromMDLMolFile(f); }));
}

std::string writeFile(const std::function<void(TextFile &)> &Write) {
  Scratch s("out");
  TextFile f(s.Name());
  // Rewrite opens the file for writing; Close comes before Get so every written byte is in the
  // file.
  f.Rewrite();
  Write(f);
  f.Close();
  return s.Get();
}

std::string writeStream(const std::function<void(TStream &)> &Write) {
  TMemoryStream m;
  Write(m);
  return std::string(reinterpret_cast<const char *>(m.Memory()), size_t(m.Size()));
}

} // namespace

TEST(CTabWrite, MDLWritersReadBack) {
  TCTab t(nullptr);
  readAcetate(t);
  const std::string block = writeFile([&](TextFile &f) { t.WriteToMDLCTabFile(f); });
  const std::string blockS = writeStream([&](TStream &s) { t.WriteToMDLCTabStream(s); });
  const std::string mol =
      writeFile([&](TextFile &f) { t.WriteToMDLMolFile(f, "ZK", "zyrtest", 4711, "a comment"); });
  const std::string molS = writeStream(
      [&](TStream &s) { t.WriteToMDLMolStream(s, "ZK", "zyrtest", 4711, "a comment"); });
  EXPECT_EQ(block, blockS);
  // Writers end lines with CRLF.
  EXPECT_NE(block.find("M  END\r\n"), std::string::npos);
  // Mean bond 1.5, the anion as charge code 5, the 13C as mass difference 1.
  EXPECT_NE(block.find("  1  2  1  0"), std::string::npos);
  EXPECT_NE(block.find(" O   0  5"), std::string::npos);
  EXPECT_NE(block.find(" C   1  0"), std::string::npos);
  EXPECT_EQ(mol.substr(0, mol.find("\r\n")), "Acetate ion");
  // The second header line starts with the two given strings run together: "ZK" and "zyrtest" fill
  // ten columns as "ZKzyrtest ".
  EXPECT_EQ(mol.substr(mol.find("\r\n") + 2, 10), "ZKzyrtest ");
  // 4711 ends the second line, and the comment is the third line.
  EXPECT_NE(mol.find("  4711\r\na comment\r\n"), std::string::npos);

  struct Back {
    const char *name;
    std::function<bool(TCTab &)> read;
  };
  const Back backs[] = {
      {"block", [&](TCTab &r) { return viaFile(block, [&](TextFile &f) { return r.ReadFromMDLCTabFile(f); }); }},
      {"block stream", [&](TCTab &r) { return viaStream(blockS, [&](TStream &s) { return r.ReadFromMDLCTabStream(s); }); }},
      {"mol", [&](TCTab &r) { return viaFile(mol, [&](TextFile &f) { return r.ReadFromMDLMolFile(f); }); }},
      {"mol stream", [&](TCTab &r) { return viaStream(molS, [&](TStream &s) { return r.ReadFromMDLMolStream(s); }); }},
      {"mol as SD", [&](TCTab &r) { TProps p; return viaFile(mol, [&](TextFile &f) { return r.ReadFromMDLSDFile(f, p); }); }},
  };
  for (const Back &b : backs) {
    SCOPED_TRACE(b.name);
    TCTab r(nullptr);
    ASSERT_TRUE(b.read(r));
    // Only the molfile forms carry the name back; the block forms differ from t in the name alone,
    // which CompareWith reports as 0x0002.
    const bool named = std::string(b.name).rfind("mol", 0) == 0;
    EXPECT_EQ(r.CompareWith(t), named ? 0 : 0x0002);
  }
}

TEST(CTabWrite, ClearTextWritersReadBack) {
  TCTab t(nullptr);
  readAcetate(t);
  // A fractional x, a nonzero z, an attribute and a mass number check that CONTAB keeps them all
  // exactly.
  t.SetAtCoords(2, 1, 12.375f);
  t.SetAtCoords(3, 3, -0.1f);
  t.SetAtAttrib(1, 9);
  t.SetAtWeight(3, 18);
  const std::string contab = writeFile([&](TextFile &f) { t.WriteToClearTextFile(f); });
  // The number passed first, 17, is written as the first line.
  const std::string ctabg = writeFile([&](TextFile &f) { t.WriteToMolConnXFile(17, f); });
  TCTab r(nullptr);
  ASSERT_TRUE(viaFile(contab, [&](TextFile &f) { return r.ReadFromClearTextFile(f); }));
  EXPECT_EQ(r.CompareWith(t), 0);
  ASSERT_TRUE(viaFile(ctabg, [&](TextFile &f) { return r.ReadFromClearTextFileCTABG(f); }));
  EXPECT_EQ(r.CompareWith(t), 0x0800); // CTABG holds no z
  EXPECT_EQ(ctabg.substr(0, 4), "17\r\n");
  // Unnamed, and empty: both still read back.
  TCTab u(nullptr);
  u.CopyFrom(t);
  u.SetStrucName("");
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "unnamed" : "empty");
    // Clear empties the table, so an empty table is written and read back as well.
    if (k == 1)
      u.Clear();
    const std::string a = writeFile([&](TextFile &f) { u.WriteToClearTextFile(f); });
    const std::string g = writeFile([&](TextFile &f) { u.WriteToMolConnXFile(0, f); });
    // The sentinel before each read makes sure the reader replaces the uranium atom and the name,
    // not only adds to them.
    fillSentinel(r);
    ASSERT_TRUE(viaFile(a, [&](TextFile &f) { return r.ReadFromClearTextFile(f); }));
    EXPECT_EQ(r.CompareWith(u), 0);
    fillSentinel(r);
    ASSERT_TRUE(viaFile(g, [&](TextFile &f) { return r.ReadFromClearTextFileCTABG(f); }));
    EXPECT_EQ(r.CompareWith(u) & ~0x0800, 0);
  }
}

// Ten neighbours fit, named either way; a bond given twice counts once (more
// are refused: FailuresLeaveTheTableAndTellNobody).
TEST(CTabRead, TenNeighboursFit) {
  for (const NamedReader &r : mdlReaders())
    for (bool hubFirst : {true, false}) {
      SCOPED_TRACE(std::string(r.name) + (hubFirst ? " hub first" : " hub second"));
      std::vector<std::string> lines = star(11, hubFirst);
      // Eleven bonds declared: ten spokes plus bond 1-11 given a second time, which must add
      // neither a neighbour nor a ring.
      lines[0] = counts(11, 11);
      lines.push_back(bondLine(1, 11, 1));
      TCTab t(nullptr);
      ASSERT_TRUE(r.read(t, input(r, lines)));
      EXPECT_EQ(t.NBonds(1), 10);
      for (int32_t i = 2; i <= 11; ++i)
        EXPECT_EQ(neighbours(t, i), "1:1") << i;
      EXPECT_EQ(t.RingsInMolecule(), 0);
    }
}

TEST(CTabRead, ChargeAndIsotopeLines) {
  struct Case {
    const char *what;
    std::vector<std::string> lines;
    const char *charges, *weights;
  };
  // Atom-block charge +1 on N and mass difference 1 on C, then an M CHG line for atom 4 only.
  std::vector<std::string> blockCharged = nitromethane({"M  CHG  1   4  -1", "M  END"});
  blockCharged[2] = atomLine("1.299", "0.75", "N", 0, 3); // +1 in the atom block
  blockCharged[1] = atomLine("0", "0", "C", 1, 0);         // 13C in the atom block
  // Any M CHG or M RAD line clears every atom-block charge before its own entries apply, CHG lines
  // add up, M ISO gives mass numbers and leaves the other atom-block masses, and nothing after "M
  // END" is read.
  const std::vector<Case> cases = {
      {"charges only in M CHG", nitromethane({"M  CHG  2   2   1   4  -1", "M  END"}), "0,1,0,-1",
       "12,14,16,16"},
      {"M CHG replaces every atom-block charge", blockCharged, "0,0,0,-1", "13,14,16,16"},
      {"M RAD also replaces the atom-block charges", [&] {
         std::vector<std::string> l = blockCharged;
         // The M CHG line, second from the end, is replaced, so only M RAD is left to clear the
         // charges.
         l[l.size() - 2] = "M  RAD  1   3   2";
         return l;
       }(), "0,0,0,0", "13,14,16,16"},
      {"charge lines add up", nitromethane({"M  CHG  1   2   1", "M  CHG  1   4  -1", "M  END"}),
       "0,1,0,-1", "12,14,16,16"},
      {"charges beyond the atom block's codes", nitromethane({"M  CHG  2   1   4   3 -15", "M  END"}),
       "4,0,-15,0", "12,14,16,16"},
      {"mass numbers", nitromethane({"M  ISO  2   1  12   3  18", "M  ISO  1   2  15", "M  END"}),
       "0,0,0,0", "12,15,18,16"},
      {"M ISO leaves the other atom-block masses", [&] {
         std::vector<std::string> l = blockCharged;
         l.insert(l.end() - 2, "M  ISO  1   3  17");
         return l;
       }(), "0,0,0,-1", "13,14,17,16"},
      {"other property lines are passed by",
       nitromethane({"M  RAD  1   1   2", "A    1", "M  CHG  1   1   1", "V    1 x", "M  CHG  1   2   1",
                     "M  END"}),
       "0,1,0,0", "12,14,16,16"},
      {"M END ends the block", nitromethane({"M  CHG  1   2   1", "M  END", "M  CHG  1   4  -1"}),
       "0,1,0,0", "12,14,16,16"},
      {"no M END", nitromethane({"M  CHG  1   2   1"}), "0,1,0,0", "12,14,16,16"},
  };
  for (const NamedReader &r : mdlReaders())
    for (const Case &k : cases) {
      SCOPED_TRACE(std::string(r.name) + ": " + k.what);
      TCTab t(nullptr);
      ASSERT_TRUE(r.read(t, input(r, k.lines)));
      EXPECT_EQ(chargesOf(t), k.charges);
      EXPECT_EQ(weightsOf(t), k.weights);
      // The bonds come out the same whatever the property lines say.
      EXPECT_EQ(neighbours(t, 2), "3:2 4:1 1:1");
    }
}

TEST(CTabRead, BlockReaderStopsAtMEnd) {
  // What follows "M  END" in a stream stays for its reader.
  TMemoryStream m;
  const std::string text = join(nitromethane({"M  CHG  1   2   1", "M  END"})) + "next\n";
  m.WriteBuffer(text.data(), int64_t(text.size()));
  m.SetPosition(0);
  TCTab t(nullptr);
  ASSERT_TRUE(t.ReadFromMDLCTabStream(m));
  bool eos = false;
  EXPECT_EQ(ReadLnStream(m, eos, 0), "next");
}

TEST(CTabRead, SDDataHeaderForms) {
  // Taken: a name in angle brackets after a leading '>', with blanks or a tab, numbers, a
  // parenthesised id or other words around it, leading blanks and lower case; refused: no '>', no
  // brackets, an unclosed bracket, text before '>', and MELTPX.
  const std::vector<std::pair<std::string, bool>> headers = {
      {"> <MELTP>", true},
      {">  <MELTP>  (1) ", true},
      {">  <MELTP>", true},
      {"> 25 <MELTP>", true},
      {"> DT12 <MELTP> (MD-0894)", true},
      {"> (XY-1) <MELTP>", true},
      {"> 25 <MELTP> (MD-0894) DT3", true},
      {"  > <meltp>  ", true},
      {">\t<MELTP>", true},
      {"<MELTP>", false},
      {"> MELTP", false},
      {"> <MELTP", false},
      {">", false},
      {"x> <MELTP>", false},
      {"> <MELTPX>", false},
  };
  for (const auto &[header, known] : headers) {
    SCOPED_TRACE("\"" + header + "\"");
    TCTab t(nullptr);
    TProps p;
    // The CAS header copies the property header's form, so a CAS number is read exactly when that
    // form is taken; 5 is the length of "MELTP".
    std::string cas = header;
    for (const char *n : {"MELTP", "meltp"})
      if (cas.find(n) != std::string::npos)
        cas.replace(cas.find(n), 5, "CAS_RN");
    ASSERT_TRUE(viaFile(join(sdRecord("x", {header, "85.5", "", cas, "50-00-0", ""})),
                        [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); }));
    EXPECT_EQ(p[1].ID, known ? "MELTP" : "");
    EXPECT_DOUBLE_EQ(p[1].Par, known ? 85.5 : 0.0);
    EXPECT_EQ(t.BinCASNr(), known ? 50000 : 0);
  }
}

TEST(CTabRead, SDRecordWithoutMEnd) {
  // The first data header ends the properties block too.
  for (const char *header : {"> <MELTP>", "  >  <meltp>  (1)"}) {
    SCOPED_TRACE(header);
    std::vector<std::string> rec = sdRecord("no end", {"M  CHG  1   1  -1", header, "85.5"});
    rec.erase(std::find(rec.begin(), rec.end(), "M  END"));
    TCTab t(nullptr);
    TProps p;
    ASSERT_TRUE(viaFile(join(rec), [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); }));
    EXPECT_EQ(chargesOf(t), "-1,0,0,0");
    EXPECT_EQ(p[1].ID, "MELTP");
    EXPECT_DOUBLE_EQ(p[1].Par, 85.5);
  }
}

TEST(CTabRead, SDRecordsReadByFixedColumns) {
  // Touching coordinate fields, and atom lines that end after the symbol:
  // the SD reader reads what the molfile reader reads.
  const std::vector<std::string> ctab = {counts(3, 2),
                                         "-1000.0000-1000.0000-0.0000000 C",
                                         "-1001.5000-1000.0000    0.0000 N   0  3",
                                         "-1000.0000-998.50000    0.0000 O",
                                         "  1  2  1",
                                         "  1  3  2",
                                         "M  END"};
  std::vector<std::string> mol = {"touching", "", ""};
  mol.insert(mol.end(), ctab.begin(), ctab.end());
  TCTab m(nullptr), s(nullptr);
  ASSERT_TRUE(viaFile(join(mol), [&](TextFile &f) { return m.ReadFromMDLMolFile(f); }));
  mol.push_back("$$$$");
  TProps p;
  ASSERT_TRUE(viaFile(join(mol), [&](TextFile &f) { return s.ReadFromMDLSDFile(f, p); }));
  EXPECT_EQ(s.CompareWith(m), 0);
  EXPECT_EQ(s.AtCharge(2), 1);
  EXPECT_EQ(neighbours(s, 1), "2:1 3:2");
  // x and y span 1.5 each: the scale 800 / 1.5 serves both.
  EXPECT_EQ(s.AtCoords(1, 1), 800.0f);
  EXPECT_EQ(s.AtCoords(2, 1), 0.0f);
  EXPECT_EQ(s.AtCoords(3, 2), 800.0f);
  EXPECT_EQ(s.AtCoords(1, 3), 0.0f);
  // A field that is not a number still refuses the record; the molfile
  // reader reads it as 0.
  for (const char *line : {"-1000.0000-100x.0000    0.0000 C", "    0.0000    0.0000    0.0000 C  x",
                           "    0.0000    0.0000    0.0000 C   0  y"}) {
    SCOPED_TRACE(line);
    std::vector<std::string> bad = mol;
    // Index 4 is the first atom line, after three header lines and the counts line; the bad fields
    // are y, the mass difference and the charge code.
    bad[4] = line;
    TCTab t(nullptr);
    fillSentinel(t);
    EXPECT_FALSE(viaFile(join(bad), [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); }));
    EXPECT_EQ(t.StrucName(), "sentinel");
    // Dropping "$$$$" gives the molfile reader the same lines.
    bad.pop_back();
    EXPECT_TRUE(viaFile(join(bad), [&](TextFile &f) { return t.ReadFromMDLMolFile(f); }));
  }
  std::vector<std::string> badBond = mol;
  // Index 7 is the first bond line; a letter for the bond type refuses the SD record.
  badBond[7] = "  1  2  x";
  TCTab t(nullptr);
  EXPECT_FALSE(viaFile(join(badBond), [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); }));
}

TEST(CTabRead, RefusedSDRecordLeavesNoProperties) {
  std::vector<std::string> big = {"big", "", "", counts(64, 0), "M  END", "> <MELTP>", "1"};
  std::vector<std::string> selfBond = sdRecord("self-bond", {"> <MELTP>", "1", "> <BOILP>", "2"});
  // Index 9 is the second bond line, now a bond from atom 3 to itself.
  selfBond[9] = bondLine(3, 3, 1);
  big.push_back("$$$$");
  const std::vector<std::vector<std::string>> bad = {
      big, selfBond, sdRecord("bad value", {"> <MELTP>", "1", "> <BOILP>", "warm", "> <DENSI>", "3"}),
      sdRecord("bad charge line", {"> <MELTP>", "1"})};
  std::vector<std::vector<std::string>> records = bad;
  // Index 11 is "M  END"; the CHG line put before it names atom 7 of 4.
  records[3].insert(records[3].begin() + 11, "M  CHG  1   7   1");
  for (const auto &rec : records) {
    SCOPED_TRACE(rec[0]);
    Scratch s("sdprops");
    TextFile f(s.Put(join(rec) + join(sdRecord("good", {"> <POLAR>", "4"}))));
    f.Reset();
    TCTab t(nullptr);
    TProps p;
    // A stale entry at place 5 shows that a refused record clears every place, not only those it
    // would have filled.
    p[5].ID = "OLD";
    EXPECT_FALSE(t.ReadFromMDLSDFile(f, p));
    for (int k = 1; k <= MaxProps; ++k)
      EXPECT_EQ(p[k].ID, "") << k;
    ASSERT_TRUE(t.ReadFromMDLSDFile(f, p));
    EXPECT_EQ(p[1].ID, "POLAR");
  }
  // A query bond type reads the record (with a single bond) and keeps its items.
  std::vector<std::string> query = sdRecord("query bond", {"> <MELTP>", "1"});
  // Index 10, the third bond, becomes type 8: false, but as with the MDL readers the table and its
  // data items are kept.
  query[10] = bondLine(2, 4, 8);
  TCTab t(nullptr);
  TProps p;
  EXPECT_FALSE(viaFile(join(query), [&](TextFile &f) { return t.ReadFromMDLSDFile(f, p); }));
  EXPECT_EQ(t.StrucName(), "query bond");
  EXPECT_EQ(p[1].ID, "MELTP");
}

TEST(CTabWrite, ChargeAndIsotopeLines) {
  TCTab t(nullptr);
  readAcetate(t);
  t.SetAtCharge(1, 4);   // beyond the atom block's codes
  t.SetAtWeight(3, 200); // a mass difference beyond its two columns
  const std::string block = writeFile([&](TextFile &f) { t.WriteToMDLCTabFile(f); });
  // Every charged atom goes into M CHG and every labelled atom into M ISO, the latter as mass
  // numbers: atom 1 as 13 and atom 3 as 200.
  EXPECT_NE(block.find("\r\nM  CHG  2   1   4   4  -1\r\nM  ISO  2   1  13   3 200\r\nM  END\r\n"),
            std::string::npos)
      << block;
  EXPECT_NE(block.find(" O   0  5"), std::string::npos); // the atom block keeps its fields
  TCTab r(nullptr);
  ASSERT_TRUE(viaFile(block, [&](TextFile &f) { return r.ReadFromMDLCTabFile(f); }));
  EXPECT_EQ(r.CompareWith(t), 0x0002); // all but the name
  // More than eight entries take several lines; neutral, unlabelled atoms none.
  TCTab many(nullptr);
  std::vector<std::string> lines = {counts(12, 0)};
  // Ten Na at +1 and two Cl at -1 make twelve charge entries, written as a line of eight and a
  // line of four.
  for (int i = 1; i <= 12; ++i)
    lines.push_back(atomLine(std::to_string(i), "0", i <= 10 ? "Na" : "Cl", 0, i <= 10 ? 3 : 5));
  ASSERT_TRUE(viaFile(join(lines), [&](TextFile &f) { return many.ReadFromMDLCTabFile(f); }));
  const std::string out = writeFile([&](TextFile &f) { many.WriteToMDLCTabFile(f); });
  EXPECT_NE(out.find("\r\nM  CHG  8   1   1   2   1   3   1   4   1   5   1   6   1   7   1   8   1\r\n"
                     "M  CHG  4   9   1  10   1  11  -1  12  -1\r\nM  END"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("M  ISO"), std::string::npos);
  TCTab back(nullptr);
  ASSERT_TRUE(viaFile(out, [&](TextFile &f) { return back.ReadFromMDLCTabFile(f); }));
  EXPECT_EQ(back.CompareWith(many), 0);
}

// A block without "M  END" ends with its bonds (and any property lines): the
// next block's counts line and a host program's own lines stay unread, in
// a text file and in a stream alike.
TEST(CTabRead, BlockWithoutEndLeavesWhatFollowsUnread) {
  std::vector<std::string> two = aceticCTab();
  // Without "M  END", the CHG line after the bonds still belongs to the first block, and the
  // second block's counts line follows at once.
  two.pop_back(); // no "M  END"
  two.push_back("M  CHG  1   1  -1");
  const std::vector<std::string> second = {counts(2, 1), atomLine("0.0000", "0.0000", "N"),
                                           atomLine("1.5000", "0.0000", "N"), bondLine(1, 2, 3)};
  two.insert(two.end(), second.begin(), second.end());
  std::vector<std::string> hosted = aceticCTab();
  hosted.pop_back();
  // Host lines after the bonds, which the reader must leave in place.
  hosted.push_back("MY OWN LINE 1");
  hosted.push_back("  and 2");
  for (const std::string &eol : {std::string("\n"), std::string("\r\n")}) {
    for (int viaStreams = 0; viaStreams < 2; ++viaStreams) {
      SCOPED_TRACE(viaStreams ? "stream" : "text file");
      TCTab a(nullptr), b(nullptr);
      bool okA = false, okB = false;
      std::string after;
      if (viaStreams) {
        TMemoryStream m;
        const std::string bytes = join(two, eol);
        m.WriteBuffer(bytes.data(), int64_t(bytes.size()));
        m.SetPosition(0);
        okA = a.ReadFromMDLCTabStream(m);
        okB = b.ReadFromMDLCTabStream(m);
        TMemoryStream h;
        const std::string hb = join(hosted, eol);
        h.WriteBuffer(hb.data(), int64_t(hb.size()));
        h.SetPosition(0);
        TCTab c(nullptr);
        EXPECT_TRUE(c.ReadFromMDLCTabStream(h));
        bool eos = false;
        after = ReadLnStream(h, eos, 0);
        after += "|" + ReadLnStream(h, eos, 0);
      } else {
        Scratch s("blocks");
        TextFile f(s.Put(join(two, eol)));
        f.Reset();
        okA = a.ReadFromMDLCTabFile(f);
        okB = b.ReadFromMDLCTabFile(f);
        f.Close();
        Scratch h("hosted");
        TextFile g(h.Put(join(hosted, eol)));
        g.Reset();
        TCTab c(nullptr);
        EXPECT_TRUE(c.ReadFromMDLCTabFile(g));
        // The two host lines are the next to be read, and then the file ends.
        after = g.ReadLn();
        after += "|" + g.ReadLn();
        EXPECT_TRUE(g.Eof());
      }
      EXPECT_TRUE(okA);
      EXPECT_EQ(a.NAtoms(), 4);
      EXPECT_EQ(a.AtCharge(1), -1); // its property line was read
      EXPECT_EQ(a.AtCharge(4), 0);
      EXPECT_TRUE(okB);
      ASSERT_EQ(b.NAtoms(), 2);
      EXPECT_EQ(b.AtNum(1), 7);
      EXPECT_EQ(b.NBonds(1), 1);
      EXPECT_EQ(after, "MY OWN LINE 1|  and 2");
    }
  }
}
