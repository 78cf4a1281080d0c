// Connection-table readers: the first byte picks one (MDL CTAB block from a
// text file or a stream, molfile from a file or a stream, every SD record
// of the file, CONTAB with and without its marker search, CTABG); the rest
// is the input. Whatever a reader accepts must write as CONTAB and read
// back to the same table (but for the CAS number, which CONTAB lacks; a
// mass label equal to the nominal mass, which CONTAB cannot hold, is
// refused before writing), and write as a molfile that reads back to the
// same atoms, mass labels and bonds.
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include "chem/ZYR_CData.h"
#include "chem/ZYR_cstruct.h"
#include "fuzz/fuzz_support.h"

using namespace zyr;

namespace {

// A molfile holds the elements and the bonds of any table a reader took
// (coordinates are rescaled, and it lacks some fields), each bond once: the
// table read back has the same atoms, mass labels and bonds, perhaps
// listed in another order.
void checkMolfileRoundTrip(const TCTab &T) {
  if (T.NAtoms() == 0)
    return; // a molfile has no empty table
  TMemoryStream m;
  T.WriteToMDLMolStream(m, "", "", 0, "");
  m.SetPosition(0);
  TCTab back(nullptr);
  if (!back.ReadFromMDLMolStream(m) || back.NAtoms() != T.NAtoms())
    std::abort();
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    if (back.AtNum(i) != T.AtNum(i) || back.NBonds(i) != T.NBonds(i) ||
        MassLabelled(back.AtomEntries(i)) != MassLabelled(T.AtomEntries(i)))
      std::abort();
    for (int32_t p = 1; p <= T.NBonds(i); ++p)
      if (back.CheckConnect(i, T.AtConnTo(i, p)) != T.AtTypConn(i, p))
        std::abort();
  }
}

// An atom labelled with its element's nominal mass, which CONTAB (holding
// the mass number only) cannot tell from an unlabelled one.
bool nominalLabel(const TCTab &T) {
  for (int32_t i = 1; i <= T.NAtoms(); ++i) {
    const CTElem e = T.AtomEntries(i);
    if (MassLabelled(e) && (e.AtWeight == 0 || e.AtWeight == IntAtWeight(e.AtNum)))
      return true;
  }
  return false;
}

void checkRoundTrip(const TCTab &T) {
  static fuzz::ScratchFile out("ctab_back");
  {
    TextFile f(out.Name());
    f.Rewrite();
    try {
      T.WriteToClearTextFile(f);
    } catch (const EZYRCStructError &) {
      // Refused, before writing, only for what CONTAB cannot hold.
      f.Close();
      std::error_code ec;
      if (!nominalLabel(T) || std::filesystem::file_size(out.Name(), ec) != 0 || ec)
        std::abort();
      checkMolfileRoundTrip(T);
      return;
    }
    f.Close();
  }
  TCTab back(nullptr);
  TextFile f(out.Name());
  f.Reset();
  // CONTAB holds no CAS number, and writes a name's line breaks as blanks.
  std::string name = T.StrucName();
  for (char &c : name)
    if (c == '\r' || c == '\n')
      c = ' ';
  if (!back.ReadFromClearTextFile(f) || (back.CompareWith(T) & ~0x000A) != 0 ||
      back.StrucName() != name)
    std::abort();
  checkMolfileRoundTrip(T);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size == 0)
    return 0;
  static fuzz::ScratchFile file("ctab");
  const uint8_t which = Data[0] % 8;
  ++Data;
  --Size;
  TCTab t(nullptr);
  bool ok = false;
  try {
    if (which == 1 || which == 3) {
      auto s = fuzz::MemoryStream(Data, Size);
      ok = which == 1 ? t.ReadFromMDLCTabStream(*s) : t.ReadFromMDLMolStream(*s);
    } else {
      fuzz::WithTextFile(file, Data, Size, [&](TextFile &f) {
        switch (which) {
        case 0: ok = t.ReadFromMDLCTabFile(f); break;
        case 2: ok = t.ReadFromMDLMolFile(f); break;
        case 4: {
          TProps p;
          while (!f.Eof()) {
            TCTab r(nullptr);
            if (r.ReadFromMDLSDFile(f, p))
              checkRoundTrip(r);
          }
          break;
        }
        case 5: ok = t.ReadFromClearTextFile(f); break;
        case 6: ok = t.ReadConnTabBody(f); break;
        default: ok = t.ReadFromClearTextFileCTABG(f); break;
        }
      });
    }
  } catch (const EInOutError &) {
    // a clear-text field that is not a number, as documented
    if (t.NAtoms() != 0)
      std::abort(); // the table must stay as it was
  }
  if (ok || t.NAtoms() != 0)
    checkRoundTrip(t);
  return 0;
}
