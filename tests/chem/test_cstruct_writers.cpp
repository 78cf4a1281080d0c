// Every writer's file reads back as the table written, over the reference
// structures and over what the editing operations make of them; a table a
// format cannot hold is refused before anything is written. Mass number
// labels (also those equal to the element's nominal mass) go through the
// library's molfiles and through RDKit's reading of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cform.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"
#include "tests/chem/ctab_build.h"

using namespace zyr;
using namespace zyr::test;

namespace {

std::string scratchName(const std::string &Tag) {
  return testing::TempDir() + "zyr_ctabw_" + Tag + "_" + std::to_string(::getpid());
}

std::string fileBytes(const std::string &Name) {
  std::ifstream in(Name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes through a text file; the bytes written (also when the writer
// raised: then they must be none).
std::string viaTextFile(const std::function<void(TextFile &)> &Write) {
  const std::string name = scratchName("out");
  TextFile f(name);
  f.Rewrite();
  try {
    Write(f);
  } catch (...) {
    f.Close();
    const std::string bytes = fileBytes(name);
    std::remove(name.c_str());
    EXPECT_EQ(bytes, "") << "the refusing writer wrote";
    throw;
  }
  f.Close();
  const std::string bytes = fileBytes(name);
  std::remove(name.c_str());
  return bytes;
}

std::string viaStream(const std::function<void(TStream &)> &Write) {
  TMemoryStream m;
  try {
    Write(m);
  } catch (...) {
    EXPECT_EQ(m.Size(), 0) << "the refusing writer wrote";
    throw;
  }
  return std::string(reinterpret_cast<const char *>(m.Memory()), size_t(m.Size()));
}

bool readTextFile(const std::string &Bytes, const std::function<bool(TextFile &)> &Read) {
  const std::string name = scratchName("in");
  std::ofstream(name, std::ios::binary) << Bytes;
  TextFile f(name);
  f.Reset();
  const bool ok = Read(f);
  f.Close();
  std::remove(name.c_str());
  return ok;
}

bool readStream(const std::string &Bytes, const std::function<bool(TStream &)> &Read) {
  TMemoryStream m;
  if (!Bytes.empty())
    m.WriteBuffer(Bytes.data(), int64_t(Bytes.size()));
  m.SetPosition(0);
  return Read(m);
}

// The structure a molfile holds: per atom its element, mass label (0 for
// none), charge and bonds (neighbour and type, sorted).
std::string structureOf(const TCTab &T) {
  std::string s;
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    const CTElem e = T.AtomEntries(i);
    s += std::to_string(i) + ":" + std::to_string(e.AtNum) + "/" +
         std::to_string(MassLabelled(e) ? e.AtWeight : 0) + "/" + std::to_string(e.Charge);
    std::vector<std::pair<int32_t, int32_t>> nb;
    for (int32_t p = 1; p <= MaxConn; ++p)
      if (e.ConnTo[p] != 0)
        nb.emplace_back(e.ConnTo[p], e.TypConn[p]);
    std::sort(nb.begin(), nb.end());
    for (const auto &[j, t] : nb)
      s += " " + std::to_string(j) + "-" + std::to_string(t);
    s += "\n";
  }
  return s;
}

// Every bond is listed at both of its atoms with one type 1..4, and the
// lists are packed.
::testing::AssertionResult listsAgree(const TCTab &T) {
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    bool gap = false;
    for (int32_t p = 1; p <= MaxConn; ++p) {
      const int32_t j = T.AtConnTo(i, p), ty = T.AtTypConn(i, p);
      if (j == 0) {
        gap = true;
        continue;
      }
      if (gap)
        return ::testing::AssertionFailure() << "atom " << i << ": a gap in its list";
      if (j == i || j > T.NAtoms() || ty < 1 || ty > 4 || T.CheckConnect(j, i) != ty)
        return ::testing::AssertionFailure()
               << "atoms " << i << " and " << j << " list their bond as " << ty << " and "
               << int(T.CheckConnect(j, i));
    }
  }
  return ::testing::AssertionSuccess();
}

int32_t mostNeighbours(const TCTab &T) {
  int32_t m = 0;
  for (int32_t i = 1; i <= T.NAtoms(); ++i)
    m = std::max(m, T.NBonds(i));
  return m;
}

bool nominalLabel(const TCTab &T) {
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    const CTElem e = T.AtomEntries(i);
    if (MassLabelled(e) && e.AtWeight == IntAtWeight(e.AtNum))
      return true;
  }
  return false;
}

// One writer and the reader of its file.
struct Writer {
  const char *name;
  std::function<std::string(const TCTab &)> write;
  std::function<bool(TCTab &, const std::string &)> read;
  enum { kMDL, kMolfile, kContab, kCtabg } kind;
};

const std::vector<Writer> &writers() {
  static const std::vector<Writer> w = {
      {"CTAB block, file",
       [](const TCTab &T) { return viaTextFile([&](TextFile &f) { T.WriteToMDLCTabFile(f); }); },
       [](TCTab &R, const std::string &B) {
         return readTextFile(B, [&](TextFile &f) { return R.ReadFromMDLCTabFile(f); });
       },
       Writer::kMDL},
      {"CTAB block, stream",
       [](const TCTab &T) { return viaStream([&](TStream &s) { T.WriteToMDLCTabStream(s); }); },
       [](TCTab &R, const std::string &B) {
         return readStream(B, [&](TStream &s) { return R.ReadFromMDLCTabStream(s); });
       },
       Writer::kMDL},
      {"molfile, file",
       [](const TCTab &T) {
         return viaTextFile([&](TextFile &f) { T.WriteToMDLMolFile(f, "ZK", "zyrtest", 7, "c"); });
       },
       [](TCTab &R, const std::string &B) {
         return readTextFile(B, [&](TextFile &f) { return R.ReadFromMDLMolFile(f); });
       },
       Writer::kMolfile},
      {"molfile, stream",
       [](const TCTab &T) {
         return viaStream([&](TStream &s) { T.WriteToMDLMolStream(s, "ZK", "zyrtest", 7, "c"); });
       },
       [](TCTab &R, const std::string &B) {
         return readStream(B, [&](TStream &s) { return R.ReadFromMDLMolStream(s); });
       },
       Writer::kMolfile},
      {"molfile as an SD record",
       [](const TCTab &T) {
         return viaTextFile([&](TextFile &f) { T.WriteToMDLMolFile(f, "ZK", "zyrtest", 7, "c"); }) +
                "$$$$\r\n";
       },
       [](TCTab &R, const std::string &B) {
         TProps p;
         return readTextFile(B, [&](TextFile &f) { return R.ReadFromMDLSDFile(f, p); });
       },
       Writer::kMolfile},
      {"CONTAB",
       [](const TCTab &T) { return viaTextFile([&](TextFile &f) { T.WriteToClearTextFile(f); }); },
       [](TCTab &R, const std::string &B) {
         return readTextFile(B, [&](TextFile &f) { return R.ReadFromClearTextFile(f); });
       },
       Writer::kContab},
      {"CTABG",
       [](const TCTab &T) { return viaTextFile([&](TextFile &f) { T.WriteToMolConnXFile(3, f); }); },
       [](TCTab &R, const std::string &B) {
         return readTextFile(B, [&](TextFile &f) { return R.ReadFromClearTextFileCTABG(f); });
       },
       Writer::kCtabg},
  };
  return w;
}

// Writes T with every writer and reads the file back: the same table, as
// far as the format holds one (the clear-text tables hold all but the free
// marks, CTABG no z; the MDL files the structure, the molfile its name). A
// table the format cannot hold is refused with the writers' error.
void expectEveryWriterReadsBack(const TCTab &T, const std::string &What) {
  ASSERT_TRUE(listsAgree(T)) << What;
  for (const Writer &w : writers()) {
    SCOPED_TRACE(What + ", " + w.name);
    const bool mdl = w.kind == Writer::kMDL || w.kind == Writer::kMolfile;
    const bool holdable = !(mdl && T.NAtoms() == 0) &&
                          !(w.kind == Writer::kCtabg && mostNeighbours(T) > 8) &&
                          !((w.kind == Writer::kContab || w.kind == Writer::kCtabg) &&
                            nominalLabel(T));
    std::string bytes;
    try {
      bytes = w.write(T);
    } catch (const EZYRCStructError &e) {
      EXPECT_FALSE(holdable) << e.Message();
      EXPECT_EQ(e.Message().rfind("Class TCTab: ", 0), 0u) << e.Message();
      continue;
    }
    EXPECT_TRUE(holdable) << "not refused";
    TCTab r(nullptr);
    ASSERT_TRUE(w.read(r, bytes)) << bytes;
    switch (w.kind) {
    case Writer::kMolfile:
      EXPECT_EQ(r.StrucName(), T.StrucName());
      [[fallthrough]];
    case Writer::kMDL:
      EXPECT_EQ(structureOf(r), structureOf(T));
      break;
    case Writer::kContab:
      EXPECT_EQ(r.CompareWith(T) & ~0x004C, 0) << std::hex << r.CompareWith(T);
      break;
    case Writer::kCtabg:
      EXPECT_EQ(r.CompareWith(T) & ~0x084C, 0) << std::hex << r.CompareWith(T);
      break;
    }
  }
}

// Ferrocene with its hydrogens: the iron (atom 1) bonded to the ten carbons
// of two aromatic rings.
const char *const kFerrocene = R"(ferrocene
  ZyrTest

 21 30  0  0  0  0  0  0  0  0999 V2000
    0.0000    0.0000    0.0000 Fe  0  0  0  0  0  0  0  0  0  0  0  0
    1.2000    0.0000    1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.3700    1.1400    1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.9700    0.7100    1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.9700   -0.7100    1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.3700   -1.1400    1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2000    0.0000   -1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.3700    1.1400   -1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.9700    0.7100   -1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
   -0.9700   -0.7100   -1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.3700   -1.1400   -1.6000 C   0  0  0  0  0  0  0  0  0  0  0  0
    2.2800    0.0000    1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
    0.7000    2.1700    1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
   -1.8400    1.3400    1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
   -1.8400   -1.3400    1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
    0.7000   -2.1700    1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
    2.2800    0.0000   -1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
    0.7000    2.1700   -1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
   -1.8400    1.3400   -1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
   -1.8400   -1.3400   -1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
    0.7000   -2.1700   -1.6000 H   0  0  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  1  3  1  0  0  0  0
  1  4  1  0  0  0  0
  1  5  1  0  0  0  0
  1  6  1  0  0  0  0
  1  7  1  0  0  0  0
  1  8  1  0  0  0  0
  1  9  1  0  0  0  0
  1 10  1  0  0  0  0
  1 11  1  0  0  0  0
  2  3  4  0  0  0  0
  3  4  4  0  0  0  0
  4  5  4  0  0  0  0
  5  6  4  0  0  0  0
  6  2  4  0  0  0  0
  7  8  4  0  0  0  0
  8  9  4  0  0  0  0
  9 10  4  0  0  0  0
 10 11  4  0  0  0  0
 11  7  4  0  0  0  0
  2 12  1  0  0  0  0
  3 13  1  0  0  0  0
  4 14  1  0  0  0  0
  5 15  1  0  0  0  0
  6 16  1  0  0  0  0
  7 17  1  0  0  0  0
  8 18  1  0  0  0  0
  9 19  1  0  0  0  0
 10 20  1  0  0  0  0
 11 21  1  0  0  0  0
M  END
)";

// The acetate ion, the carboxyl carbon first.
const char *const kAcetate = R"(acetate
  ZyrTest

  4  3  0  0  0  0  0  0  0  0999 V2000
    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0
    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0
    2.5981    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0
  1  2  1  0  0  0  0
  1  3  2  0  0  0  0
  1  4  1  0  0  0  0
M  END
)";

void readMolfile(TCTab &T, const std::string &Text) {
  ASSERT_TRUE(readStream(Text, [&](TStream &s) { return T.ReadFromMDLMolStream(s); }));
}

// The editing operations on a copy of T, each result with its name.
std::vector<std::pair<std::string, std::function<void(TCTab &)>>> operations(const TCTab &Other) {
  return {
      {"DeleteAtom of the first atom", [](TCTab &T) { T.DeleteAtom(1); }},
      {"DeleteAtom of a middle atom", [](TCTab &T) { T.DeleteAtom(T.NAtoms() / 2 + 1); }},
      {"DeleteAtom of the last atom", [](TCTab &T) { T.DeleteAtom(T.NAtoms()); }},
      {"DeleteAtom of the best connected atom",
       [](TCTab &T) {
         int32_t at = 0;
         T.MaxNBonds(at);
         T.DeleteAtom(at);
       }},
      {"RemoveHydrogen", [](TCTab &T) { T.RemoveHydrogen(); }},
      {"JoinFragment",
       [&Other](TCTab &T) {
         TCTab src(nullptr);
         src.CopyFrom(Other);
         T.SetAtFlag(1, 7);
         src.SetAtFlag(1, 7);
         T.JoinFragment(src);
       }},
      {"LinkFragment",
       [&Other](TCTab &T) {
         TCTab src(nullptr);
         src.CopyFrom(Other);
         T.SetAtFlag(T.NAtoms(), 5);
         src.SetAtFlag(src.NAtoms() > 1 ? 2 : 1, 5);
         T.LinkFragment(src);
       }},
  };
}

void expectOperationsReadBack(const TCTab &T, const TCTab &Other, const std::string &What) {
  expectEveryWriterReadsBack(T, What);
  for (const auto &[name, op] : operations(Other)) {
    TCTab c(nullptr);
    c.CopyFrom(T);
    op(c);
    expectEveryWriterReadsBack(c, What + ", " + name);
  }
}

} // namespace

TEST(CTabWriters, ReferenceStructuresAndWhatTheOperationsMakeOfThem) {
  for (const char *table : {"rdkit_first_200.props.txt", "rdkit_pubchem.200.txt"}) {
    SCOPED_TRACE(table);
    TCTab previous(nullptr);
    readMolfile(previous, kAcetate);
    const int32_t checked = ForEachReferencedRecord(
        table, [&](TCTab &T, const std::string &, size_t Record) {
          expectOperationsReadBack(T, previous, "record " + std::to_string(Record));
          previous.CopyFrom(T);
        });
    EXPECT_GT(checked, 100);
  }
}

TEST(CTabWriters, FerroceneAndAcetate) {
  TCTab ferrocene(nullptr), acetate(nullptr);
  readMolfile(ferrocene, kFerrocene);
  readMolfile(acetate, kAcetate);
  ASSERT_EQ(ferrocene.NBonds(1), 10);
  expectOperationsReadBack(ferrocene, acetate, "ferrocene");
  expectOperationsReadBack(acetate, ferrocene, "acetate");
  // The iron's ten neighbours do not fit a CTABG record: refused, with the
  // atom named, before anything is written.
  try {
    viaTextFile([&](TextFile &f) { ferrocene.WriteToMolConnXFile(1, f); });
    ADD_FAILURE() << "not refused";
  } catch (const EZYRCStructError &e) {
    EXPECT_EQ(e.Message(), "Class TCTab: atom 1 has 10 neighbours; a CTABG table holds 8 an atom");
  }
}

// Deleting an atom bonds its neighbours to each other: one type at both
// atoms, the type the two replaced bonds share, else single; a bridge that
// does not fit into a full list is left out at both atoms.
TEST(CTabWriters, DeleteAtomBridgesAlike) {
  TCTab acetate(nullptr);
  readMolfile(acetate, kAcetate);
  acetate.DeleteAtom(1); // the carboxyl carbon: O4 moves into place 1
  EXPECT_TRUE(listsAgree(acetate));
  EXPECT_EQ(structureOf(acetate), "1:8/0/-1 2-1 3-1\n"
                                  "2:6/0/0 1-1 3-1\n"
                                  "3:8/0/0 1-1 2-1\n");
  struct Case {
    const char *what;
    int32_t typeAX, typeXB, bridge;
  } cases[] = {{"single, single", 1, 1, 1},
               {"double, single", 2, 1, 1},
               {"single, triple", 1, 3, 1},
               {"aromatic, aromatic", 4, 4, 4},
               {"double, double", 2, 2, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TCTab t(nullptr);
    Build(t, "C C C", {{1, 2, c.typeAX}, {2, 3, c.typeXB}});
    t.DeleteAtom(2);
    EXPECT_TRUE(listsAgree(t));
    EXPECT_EQ(t.CheckConnect(1, 2), c.bridge);
    EXPECT_EQ(t.CheckConnect(2, 1), c.bridge);
  }
  // A hub with ten neighbours; its neighbour 2 has two more. Deleting 2
  // frees one place of the hub: 12 takes it, 13 is bonded to neither.
  TCTab hub(nullptr);
  std::vector<Bond> bonds;
  for (int32_t j = 2; j <= 11; ++j)
    bonds.push_back({1, j, 1});
  bonds.push_back({2, 12, 1});
  bonds.push_back({2, 13, 1});
  Build(hub, Carbons(13), bonds);
  hub.DeleteAtom(2); // 13 moves into place 2
  EXPECT_TRUE(listsAgree(hub));
  EXPECT_EQ(hub.NBonds(1), 10);
  EXPECT_EQ(hub.CheckConnect(1, 12), 1);
  EXPECT_EQ(hub.CheckConnect(2, 12), 1); // the former 13 bonded to 12
  EXPECT_EQ(hub.CheckConnect(2, 1), 0);
  EXPECT_EQ(hub.CheckConnect(1, 2), 0);
}

// Joining or linking onto an atom whose list is full: the bond that does
// not fit is left out at both atoms.
TEST(CTabWriters, JoinAndLinkOntoAFullAtom) {
  std::vector<Bond> bonds;
  for (int32_t j = 2; j <= 11; ++j)
    bonds.push_back({1, j, 1});
  TCTab full(nullptr);
  Build(full, "N " + Carbons(10), bonds);
  full.SetAtFlag(1, 3);
  TCTab frag(nullptr);
  Build(frag, "N O", {{1, 2, 2}});
  frag.SetAtFlag(1, 3);
  TCTab joined(nullptr);
  joined.CopyFrom(full);
  joined.JoinFragment(frag);
  EXPECT_EQ(joined.NAtoms(), 12);
  EXPECT_TRUE(listsAgree(joined));
  EXPECT_EQ(joined.NBonds(1), 10);
  EXPECT_EQ(joined.NBonds(12), 0);
  TCTab linked(nullptr);
  linked.CopyFrom(full);
  linked.LinkFragment(frag);
  EXPECT_EQ(linked.NAtoms(), 13);
  EXPECT_TRUE(listsAgree(linked));
  EXPECT_EQ(linked.NBonds(1), 10);
  EXPECT_EQ(structureOf(linked).substr(structureOf(linked).find("12:")), "12:7/0/0 13-2\n13:8/0/0 12-2\n");
  // With room, both make their bond at both atoms.
  TCTab roomy(nullptr);
  Build(roomy, "N C", {{1, 2, 1}});
  roomy.SetAtFlag(1, 3);
  TCTab j2(nullptr);
  j2.CopyFrom(roomy);
  j2.JoinFragment(frag);
  EXPECT_TRUE(listsAgree(j2));
  EXPECT_EQ(j2.CheckConnect(1, 3), 2);
  roomy.LinkFragment(frag);
  EXPECT_TRUE(listsAgree(roomy));
  EXPECT_EQ(roomy.CheckConnect(1, 3), 1);
}

// Tables no file holds are refused by every writer, before anything is
// written: a bond listed differently at its two atoms or at one only, a type
// outside 1..4, an atom bonded to itself.
TEST(CTabWriters, TablesNoFileHoldsAreRefused) {
  struct Case {
    const char *what;
    std::function<void(TCTab &)> spoil;
    const char *problem;
  } cases[] = {
      {"types differ", [](TCTab &T) { T.EnterConn(1, 2, 2); }, "atoms 1 and 2 do not list their bond alike"},
      {"listed at one atom", [](TCTab &T) { T.EnterConn(3, 1, 1); }, "atoms 3 and 1 do not list their bond alike"},
      {"type 0", [](TCTab &T) { T.EnterConn(1, 2, 0); T.EnterConn(2, 1, 0); }, "the bond of atoms 1 and 2 has the type 0"},
      {"type 9", [](TCTab &T) { T.MakeConnection(2, 3, 9); }, "the bond of atoms 2 and 3 has the type 9"},
      {"bonded to itself", [](TCTab &T) { T.EnterConn(2, 2, 1); }, "atom 2 is bonded to itself"},
  };
  for (const Case &c : cases) {
    TCTab t(nullptr);
    Build(t, "C C O", {{1, 2, 1}});
    c.spoil(t);
    for (const Writer &w : writers()) {
      SCOPED_TRACE(std::string(c.what) + ", " + w.name);
      try {
        w.write(t);
        ADD_FAILURE() << "not refused";
      } catch (const EZYRCStructError &e) {
        EXPECT_EQ(e.Message().rfind(std::string("Class TCTab: ") + c.problem, 0), 0u) << e.Message();
      }
    }
  }
}

// Mass labels equal to the element's nominal mass, from the atom block and
// from "M  ISO" lines, are kept and written back; unlabelled atoms stay as
// they were (weights, formulas).
TEST(CTabWriters, NominalMassLabelsAreKept) {
  TCTab plain(nullptr), labelled(nullptr);
  readMolfile(plain, kAcetate);
  std::string text = kAcetate;
  text.insert(text.find("M  END"), "M  ISO  2   1  12   3  16\n");
  readMolfile(labelled, text);
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(labelled.AtWeight(i), plain.AtWeight(i)) << i;
  EXPECT_TRUE(labelled.AtomEntries(1).MassGiven);
  EXPECT_FALSE(labelled.AtomEntries(2).MassGiven);
  EXPECT_TRUE(labelled.AtomEntries(3).MassGiven);
  EXPECT_FALSE(plain.AtomEntries(1).MassGiven);
  EXPECT_EQ(labelled.CompareWith(plain), 0x0020);
  TFormulaRec a, b;
  ASSERT_TRUE(labelled.CalcMolecularFormula(a));
  ASSERT_TRUE(plain.CalcMolecularFormula(b));
  EXPECT_EQ(a.FLeng, b.FLeng);
  for (int32_t i = 1; i <= a.FLeng; ++i)
    EXPECT_EQ(std::make_tuple(a.AtNum[i], a.AtWgt[i], a.AtCnt[i]),
              std::make_tuple(b.AtNum[i], b.AtWgt[i], b.AtCnt[i]));
  const std::string mol =
      viaStream([&](TStream &s) { labelled.WriteToMDLMolStream(s, "ZK", "zyrtest", 1, ""); });
  EXPECT_NE(mol.find("\r\nM  ISO  2   1  12   3  16\r\n"), std::string::npos) << mol;
  const std::string plainMol =
      viaStream([&](TStream &s) { plain.WriteToMDLMolStream(s, "ZK", "zyrtest", 1, ""); });
  EXPECT_EQ(plainMol.find("M  ISO"), std::string::npos) << plainMol;
  TCTab back(nullptr);
  readMolfile(back, mol);
  EXPECT_EQ(back.CompareWith(labelled), 0);
  // A mass difference in the atom block is a label too, 0 is none.
  std::string block = kAcetate;
  block.replace(block.find(" O   0  0"), 9, " O   2  0"); // 18O
  TCTab heavy(nullptr);
  readMolfile(heavy, block);
  EXPECT_EQ(heavy.AtWeight(3), 18);
  EXPECT_TRUE(heavy.AtomEntries(3).MassGiven);
  EXPECT_FALSE(heavy.AtomEntries(2).MassGiven);
  // Every writer reads the labels back (the clear-text tables refuse the
  // nominal ones).
  expectEveryWriterReadsBack(labelled, "labelled acetate");
  expectEveryWriterReadsBack(heavy, "18O acetate");
}

// The molecules RDKit wrote with their labels in "M  ISO" lines, read and
// written by the library: the files are the committed lib_mlines.sdf
// (ZYR_WRITE_CTAB_REFERENCE=1 writes them afresh), and RDKit reads from
// them the charges and isotopes it wrote (rdkit_lib_mlines.txt, by
// scripts/make_ctab_reference.py).
TEST(RDKitMLines, LibraryMolfilesKeepEveryLabel) {
  const std::string dir = ZYR_CHEM_TEST_DATA;
  TextFile f(dir + "/mlines.sdf");
  f.Reset();
  std::vector<std::string> records;
  TCTab t(nullptr);
  TProps props;
  while (t.ReadFromMDLSDFile(f, props)) {
    // A fixed program line, so that the file does not change with the date.
    std::string mol = viaStream([&](TStream &s) { t.WriteToMDLMolStream(s, "", "", 0, ""); });
    const size_t l1 = mol.find("\r\n") + 2, l2 = mol.find("\r\n", l1);
    mol.replace(l1, l2 - l1, "  ZyrKit");
    records.push_back(mol + "$$$$\r\n");
    TCTab back(nullptr);
    ASSERT_TRUE(readStream(mol, [&](TStream &s) { return back.ReadFromMDLMolStream(s); }));
    EXPECT_EQ(structureOf(back), structureOf(t)) << t.StrucName();
  }
  f.Close();
  ASSERT_GE(records.size(), 50u);
  std::string all;
  for (const std::string &r : records)
    all += r;
  if (std::getenv("ZYR_WRITE_CTAB_REFERENCE") != nullptr)
    std::ofstream(dir + "/lib_mlines.sdf", std::ios::binary) << all;
  EXPECT_EQ(fileBytes(dir + "/lib_mlines.sdf"), all)
      << "lib_mlines.sdf is not what the writer writes: see scripts/make_ctab_reference.py";
  const std::vector<std::string> wrote = ReferenceLines("rdkit_mlines.txt");
  const std::vector<std::string> read = ReferenceLines("rdkit_lib_mlines.txt");
  ASSERT_EQ(read.size(), records.size());
  ASSERT_EQ(wrote.size(), records.size());
  int32_t nominal = 0;
  for (size_t r = 0; r < records.size(); ++r) {
    // "<formula> <charges> <isotopes>" against "<charges> <isotopes>".
    EXPECT_EQ(read[r], wrote[r].substr(wrote[r].find(' ') + 1)) << "record " << r + 1;
    nominal += read[r].find(" 12") != std::string::npos ||
               read[r].find(",12") != std::string::npos;
  }
  EXPECT_GE(nominal, 2); // [12C] among them
}
