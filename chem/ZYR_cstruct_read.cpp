// Readers of the connection table: MDL V2000 CTAB blocks, molfiles and SD
// records, and the clear-text tables after "/CONTAB" and "/CTABG".
//
// Every reader fills a scratch table and hands it over only when the input
// was read completely, so a failure leaves the caller's table as it was.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "base/ZYR_streams.h"
#include "chem/ZYR_CData.h"
#include "chem/ZYR_cstruct.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// ---- line sources ----------------------------------------------------------

class LineSource {
public:
  virtual ~LineSource() = default;
  // The next line without its line end; false at the end of the input.
  bool next(std::string &Line) {
    if (FHasPending) {
      FHasPending = false;
      Line = std::move(FPending);
      return true;
    }
    return fetch(Line);
  }
  // Hands Line back: the next call of next returns it again.
  void unget(std::string Line) {
    FPending = std::move(Line);
    FHasPending = true;
  }
  // The first Count characters of the next line (fewer when it is shorter,
  // empty at the end of the input), which stays unread: a line the reader
  // does not take stays in the caller's file or stream.
  std::string lookAhead(size_t Count) {
    if (FHasPending)
      return FPending.substr(0, Count);
    return peek(Count);
  }
  virtual std::string name() const { return std::string(); }

protected:
  virtual bool fetch(std::string &Line) = 0;
  // By default the line is taken and handed back.
  virtual std::string peek(size_t Count) {
    std::string line;
    if (!fetch(line))
      return std::string();
    unget(line);
    return line.substr(0, Count);
  }
  // Bytes read ahead cut at the line end.
  static std::string headOfLine(std::string Bytes) {
    const size_t end = Bytes.find_first_of("\r\n");
    if (end != std::string::npos)
      Bytes.resize(end);
    return Bytes;
  }

private:
  std::string FPending;
  bool FHasPending = false;
};

class FileLines final : public LineSource {
public:
  explicit FileLines(TextFile &F) : FFile(F) {}
  std::string name() const override { return FFile.FileName(); }

protected:
  bool fetch(std::string &Line) override {
    if (FFile.Eof())
      return false;
    Line = FFile.ReadLn();
    return true;
  }
  std::string peek(size_t Count) override { return headOfLine(FFile.PeekChars(Count)); }

private:
  TextFile &FFile;
};

class StreamLines final : public LineSource {
public:
  explicit StreamLines(TStream &S) : FStream(S) {}

protected:
  bool fetch(std::string &Line) override {
    bool eos = false;
    Line = ReadLnStream(FStream, eos, 0); // LF ends a line, a CR before it goes
    return !(eos && Line.empty());
  }
  std::string peek(size_t Count) override {
    const int64_t at = FStream.Position();
    std::string bytes(Count, '\0');
    bytes.resize(size_t(std::max<int64_t>(0, FStream.Read(bytes.data(), int64_t(Count)))));
    FStream.SetPosition(at);
    return headOfLine(std::move(bytes));
  }

private:
  TStream &FStream;
};

// ---- fields ------------------------------------------------------------------

bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Columns From..To (1-based, inclusive) of the line, as far as it reaches.
std::string_view columns(const std::string &Line, size_t From, size_t To) {
  if (Line.size() < From)
    return {};
  return std::string_view(Line).substr(From - 1, To - From + 1);
}

// A whole token as a number (a "+" sign allowed); false when it is not one.
// Reals must fit a single.
template <typename T> bool parseNumber(std::string_view s, T &v) {
  if (!s.empty() && s.front() == '+')
    s.remove_prefix(1);
  if (s.empty() || s.front() == '+')
    return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size())
    return false;
  if constexpr (std::is_floating_point_v<T>)
    return std::isfinite(float(v));
  return true;
}

bool parseInt(std::string_view s, int32_t &v) { return parseNumber(s, v); }
bool parseReal(std::string_view s, double &v) { return parseNumber(s, v); }

// Fixed-column fields: a field that is not a number reads as 0.
int32_t fieldInt(const std::string &Line, size_t From, size_t To) {
  int32_t v = 0;
  return parseInt(trimmed(columns(Line, From, To)), v) ? v : 0;
}

// ---- free format within one line (SD records) ----------------------------------

class LineFields {
public:
  explicit LineFields(const std::string &Line) : FLine(Line) {}
  // The next blank-separated token; empty at the end of the line.
  std::string_view token() {
    while (FPos < FLine.size() && isBlank(FLine[FPos]))
      ++FPos;
    const size_t b = FPos;
    while (FPos < FLine.size() && !isBlank(FLine[FPos]))
      ++FPos;
    return std::string_view(FLine).substr(b, FPos - b);
  }
  bool integer(int32_t &v) { return parseInt(token(), v); }
  bool real(double &v) { return parseReal(token(), v); }
  // Up to N characters, not past the end of the line.
  std::string_view chars(size_t N) {
    const size_t b = std::min(FPos, FLine.size());
    FPos = std::min(FLine.size(), b + N);
    return std::string_view(FLine).substr(b, FPos - b);
  }

private:
  const std::string &FLine;
  size_t FPos = 0;
};

// ---- free format across lines (clear-text tables) --------------------------------

// Characters of the lines, each line followed by a line end ('\n'). Numbers
// are separated by blanks and line ends; a field that is not a number
// raises EInOutError 106, as the text file's own number reading does.
class FreeReader {
public:
  explicit FreeReader(LineSource &Src) : FSrc(Src) {}
  bool eof() { return !ensure(); }
  // The next character, '\n' for a line end, -1 at the end of the input.
  int readChar() {
    if (!ensure())
      return -1;
    if (FPos < FLine.size())
      return static_cast<unsigned char>(FLine[FPos++]);
    FHasLine = false;
    return '\n';
  }
  bool atLineEnd() { return !ensure() || FPos >= FLine.size(); }
  // Passes one character of the line: a file's byte, which the line holds
  // as one or two bytes of UTF-8.
  void skipChar() {
    if (atLineEnd())
      return;
    const unsigned char lead = static_cast<unsigned char>(FLine[FPos++]);
    while (lead >= 0xC0 && FPos < FLine.size() &&
           (static_cast<unsigned char>(FLine[FPos]) & 0xC0) == 0x80)
      ++FPos;
  }
  std::string restOfLine() {
    if (!ensure())
      return std::string();
    FHasLine = false;
    return FLine.substr(std::min(FPos, FLine.size()));
  }
  int32_t readInt() { return read<int32_t>(); }
  double readReal() { return read<double>(); }

private:
  bool ensure() {
    if (FHasLine)
      return true;
    if (FEnd || !FSrc.next(FLine)) {
      FEnd = true;
      return false;
    }
    FHasLine = true;
    FPos = 0;
    return true;
  }
  std::string_view token() {
    for (;;) {
      if (!ensure())
        return {};
      while (FPos < FLine.size() && isBlank(FLine[FPos]))
        ++FPos;
      if (FPos < FLine.size())
        break;
      FHasLine = false;
    }
    const size_t b = FPos;
    while (FPos < FLine.size() && !isBlank(FLine[FPos]))
      ++FPos;
    return std::string_view(FLine).substr(b, FPos - b);
  }
  // The next number; 0 at the end of the input.
  template <typename T> T read() {
    T v = 0;
    const std::string_view t = token();
    if (!t.empty() && !parseNumber(t, v))
      fail();
    return v;
  }
  [[noreturn]] void fail() {
    std::string msg = "Invalid numeric format";
    if (!FSrc.name().empty())
      msg += " \"" + FSrc.name() + "\"";
    throw EInOutError(msg, 106);
  }
  LineSource &FSrc;
  std::string FLine;
  size_t FPos = 0;
  bool FHasLine = false;
  bool FEnd = false;
};

constexpr const char *PropNames[MaxProps] = {
    "MELTP", "BOILP", "DENSI", "REFRX", "LGKOC", "ACCOF", "WAALA", "WAALB", "WSOLU", "DHF0",
    "DFF0",  "LOGKF", "ENTR0", "LOGHY", "DIPOL", "HEATV", "MOLVL", "RETIX", "CRITT", "POLAR"};

// Stored charge of an MDL atom-block charge code: 1..7 give +3..-3, any
// other code is kept as read (0 when it does not fit a signed byte).
int8_t chargeOfCode(int32_t Code) {
  if (Code >= 1 && Code <= 7)
    return int8_t(4 - Code);
  return Code >= -128 && Code <= 127 ? int8_t(Code) : 0;
}

// Mass number from the element's nominal weight and the mass difference,
// kept within a byte.
uint8_t weightOf(int32_t Z, int32_t MassDiff) {
  return uint8_t(std::clamp(IntAtWeight(Z) + MassDiff, 0, 255));
}

enum TReadOutcome { roFailed, roRead, roBadBondType };

// Fixed-column fields of the atom and bond blocks. A field that is not a
// number reads as 0; in a strict reading (SD records) it spoils the reading
// instead, but for an empty field marked Optional (an atom line may end
// after its element symbol).
class BlockFields {
public:
  explicit BlockFields(bool Strict) : FStrict(Strict) {}
  bool bad() const { return FBad; }
  int32_t integer(const std::string &Line, size_t From, size_t To, bool Optional = false) {
    const std::string_view f = trimmed(columns(Line, From, To));
    int32_t v = 0;
    if (!parseInt(f, v))
      spoil(f, Optional);
    return v;
  }
  float real(const std::string &Line, size_t From, size_t To) {
    const std::string_view f = trimmed(columns(Line, From, To));
    double v = 0;
    if (!parseReal(f, v)) {
      spoil(f, false);
      v = 0;
    }
    return float(v);
  }

private:
  void spoil(std::string_view Field, bool Optional) {
    if (FStrict && !(Optional && Field.empty()))
      FBad = true;
  }
  bool FStrict;
  bool FBad = false;
};

// The neighbours named by a bond block so far, to refuse what the table
// cannot hold: an atom bonded to itself or to more than MaxConn others.
class NeighbourBook {
public:
  bool add(int32_t A1, int32_t A2) {
    if (A1 == A2)
      return false;
    if (FAdj[A1][A2])
      return true; // the same bond again (its type is replaced)
    FAdj[A1][A2] = FAdj[A2][A1] = true;
    return ++FDeg[A1] <= MaxConn && ++FDeg[A2] <= MaxConn;
  }

private:
  bool FAdj[MaxAtoms + 1][MaxAtoms + 1] = {};
  int32_t FDeg[MaxAtoms + 1] = {};
};

// The lines of one SD record: its "$$$$" line ends them (and is consumed).
class RecordLines final : public LineSource {
public:
  explicit RecordLines(LineSource &Src) : FSrc(Src) {}
  std::string name() const override { return FSrc.name(); }

protected:
  bool fetch(std::string &Line) override {
    if (FEnded || !FSrc.next(Line) || trimmed(Line) == "$$$$") {
      FEnded = true;
      return false;
    }
    return true;
  }

private:
  LineSource &FSrc;
  bool FEnded = false;
};

// The field name of an SD data header in upper case: the line (blanks
// around it allowed) starts with ">", and the name stands in angle
// brackets, with any text before it (a DT number) and after it (registry
// numbers). False for any other line.
bool dataHeader(const std::string &Line, std::string &Field) {
  const std::string_view s = trimmed(Line);
  if (s.empty() || s.front() != '>')
    return false;
  const size_t open = s.find('<', 1);
  if (open == std::string_view::npos)
    return false;
  const size_t close = s.find('>', open + 1);
  if (close == std::string_view::npos)
    return false;
  Field = UpperCase(std::string(s.substr(open + 1, close - open - 1)));
  return true;
}

void clearProps(TProps &Props) {
  for (int32_t k = 1; k <= MaxProps; ++k)
    Props[k].ID.clear();
}

} // namespace

// Reading code with access to the table's fields.
class TCTabReading {
public:
  static void fillAtom(TCTab &T, int32_t Ix, float X, float Y, float Z, std::string_view Symbol,
                       int32_t MassDiff, int32_t ChargeCode) {
    CTElem &e = T.FAtomEntries[Ix];
    e.Coords[1] = X;
    e.Coords[2] = Y;
    e.Coords[3] = Z;
    e.AtNum = uint8_t(AtomicNumber(std::string(trimmed(Symbol))));
    e.AtWeight = weightOf(e.AtNum, MassDiff);
    // A mass difference of 0 is no label: the field's default.
    e.MassGiven = MassDiff != 0 && e.AtWeight != 0;
    e.Charge = chargeOfCode(ChargeCode);
  }

  // A bond of the MDL blocks; false when it names an atom outside 1..N,
  // bonds an atom to itself or gives an atom more than MaxConn neighbours.
  static bool enterBond(TCTab &T, NeighbourBook &Book, int32_t A1, int32_t A2, int32_t Type,
                        bool &BadType) {
    if (A1 < 1 || A1 > T.FNumValidAtoms || A2 < 1 || A2 > T.FNumValidAtoms)
      return false;
    if (!Book.add(A1, A2))
      return false;
    if (Type < 1 || Type > 4) {
      Type = 1;
      BadType = true;
    }
    T.EnterConn(A1, A2, Type);
    return true;
  }

  // A CTAB block from its counts line through "M  END". Strict: the fields
  // of the atom and bond lines must be numbers (SD records).
  static TReadOutcome readCTab(LineSource &Src, TCTab &T, bool Strict) {
    std::string line;
    if (!Src.next(line))
      return roFailed;
    const int32_t na = fieldInt(line, 1, 3);
    const int32_t nb = fieldInt(line, 4, 6);
    if (na < 1 || na > MaxAtoms)
      return roFailed;
    T.FNumValidAtoms = na;
    BlockFields f(Strict);
    for (int32_t i = 1; i <= na; ++i) {
      if (!Src.next(line))
        return roFailed;
      const float x = f.real(line, 1, 10), y = f.real(line, 11, 20), z = f.real(line, 21, 30);
      const int32_t md = f.integer(line, 35, 36, true), cc = f.integer(line, 37, 39, true);
      if (f.bad())
        return roFailed;
      fillAtom(T, i, x, y, z, columns(line, 32, 34), md, cc);
    }
    NeighbourBook book;
    bool badType = false;
    for (int32_t b = 1; b <= nb; ++b) {
      if (!Src.next(line))
        return roFailed;
      const int32_t a1 = f.integer(line, 1, 3), a2 = f.integer(line, 4, 6);
      const int32_t ty = f.integer(line, 7, 9);
      if (f.bad() || !enterBond(T, book, a1, a2, ty, badType))
        return roFailed;
    }
    if (!readProperties(Src, T))
      return roFailed;
    finish(T);
    return badType ? roBadBondType : roRead;
  }

  // The properties block behind the bonds, through "M  END". A block
  // without it ends before the first line that is no property line (a
  // letter and two blanks: "M  ", "A  ", "G  ", "V  ", "S  "), which stays
  // unread: the next block's counts line, a data header or "$$$$" of an SD
  // record, or the host program's own lines. The first "M  CHG" or "M  RAD" line sets every
  // charge to 0: the charge (and radical) lines replace the atom block's
  // charges; radicals themselves are not kept. "M  ISO" gives the
  // listed atoms' mass numbers. An entry that cannot be applied (an atom
  // outside 1..N, a charge outside -15..15, a mass below 1, a field that is
  // not a number) refuses the block.
  static bool readProperties(LineSource &Src, TCTab &T) {
    std::string line;
    bool charged = false;
    for (;;) {
      const std::string head = Src.lookAhead(3);
      if (head.size() < 3 || head.substr(1) != "  " ||
          std::string_view("MAGVS").find(head[0]) == std::string_view::npos || !Src.next(line))
        return true;
      if (line.rfind("M  END", 0) == 0)
        return true;
      const bool chg = line.rfind("M  CHG", 0) == 0;
      const bool iso = line.rfind("M  ISO", 0) == 0;
      if ((chg || line.rfind("M  RAD", 0) == 0) && !charged) {
        for (int32_t i = 1; i <= T.FNumValidAtoms; ++i)
          T.FAtomEntries[i].Charge = 0;
        charged = true;
      }
      if (!chg && !iso) {
        // An atom alias or group abbreviation has its text on the next line.
        if (line.rfind("A  ", 0) == 0 || line.rfind("G  ", 0) == 0)
          Src.next(line);
        continue;
      }
      LineFields f(line);
      f.chars(6);
      int32_t n = 0;
      if (!f.integer(n) || n < 1 || n > 8)
        return false;
      for (int32_t k = 0; k < n; ++k) {
        int32_t a = 0, v = 0;
        if (!f.integer(a) || !f.integer(v) || a < 1 || a > T.FNumValidAtoms)
          return false;
        CTElem &e = T.FAtomEntries[a];
        if (chg) {
          if (v < -15 || v > 15)
            return false;
          e.Charge = int8_t(v);
        } else {
          if (v < 1)
            return false;
          e.AtWeight = weightOf(e.AtNum, v - IntAtWeight(e.AtNum));
          e.MassGiven = e.AtWeight != 0;
        }
      }
    }
    return true;
  }

  // Symmetric bonds, then coordinates rescaled to whole numbers 0..32767:
  // the wider of x (onto 800) and y (onto 600) sets the scale.
  static void finish(TCTab &T) {
    T.MakeSymmetricConnections();
    double mn[4] = {0, 1e10, 1e10, 1e10};
    double mx[4] = {0, -1e10, -1e10, -1e10};
    const int32_t n = T.FNumValidAtoms;
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t d = 1; d <= 3; ++d) {
        const double v = T.FAtomEntries[i].Coords[d];
        mn[d] = std::min(mn[d], v);
        mx[d] = std::max(mx[d], v);
      }
    const double sx = mx[1] - mn[1] > 1e-6 ? 800.0 / (mx[1] - mn[1]) : 0.0;
    const double sy = mx[2] - mn[2] > 1e-6 ? 600.0 / (mx[2] - mn[2]) : 0.0;
    double scale = std::max(sx, sy);
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t d = 1; d <= 3; ++d) {
        const double off = double(T.FAtomEntries[i].Coords[d]) - mn[d];
        if (off * scale > 32767.0)
          scale = 32767.0 / off;
      }
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t d = 1; d <= 3; ++d) {
        const double off = double(T.FAtomEntries[i].Coords[d]) - mn[d];
        T.FAtomEntries[i].Coords[d] = float(Round(off * scale));
      }
  }

  static bool commit(TCTab &Dest, const TCTab &Read, TReadOutcome Outcome) {
    if (Outcome == roFailed)
      return false;
    Dest.takeOver(Read);
    return Outcome == roRead;
  }

  static bool molfile(TCTab &Dest, LineSource &Src) {
    std::string name, l2, l3;
    if (!Src.next(name) || !Src.next(l2) || !Src.next(l3))
      return false;
    TCTab t(nullptr);
    const TReadOutcome o = readCTab(Src, t, false);
    t.FStrucName = name;
    return commit(Dest, t, o);
  }

  // One SD record through its "$$$$" line (or the end of the file). A
  // refused record leaves the table as it was and no properties.
  static bool sdRecord(TCTab &Dest, TextFile &F, TProps &Props) {
    clearProps(Props);
    FileLines file(F);
    RecordLines src(file);
    std::string name, line;
    TCTab t(nullptr);
    TReadOutcome o = roFailed;
    if (src.next(name) && src.next(line) && src.next(line)) {
      o = readCTab(src, t, true);
      t.FStrucName = name;
    }
    // The data items, through "$$$$".
    std::string field;
    while (src.next(line)) {
      if (!dataHeader(line, field))
        continue;
      if (field == "CAS_RN" || field == "CASREGNR") {
        if (src.next(line))
          t.SetCASNr(line);
        continue;
      }
      const auto p = std::find(std::begin(PropNames), std::end(PropNames), field);
      if (p == std::end(PropNames) || !src.next(line))
        continue;
      LineFields value(line);
      const std::string_view tok = value.token();
      double v = 0;
      if (tok.empty())
        continue; // an item without a value
      if (!parseReal(tok, v)) {
        o = roFailed;
        continue;
      }
      for (int32_t k = 1; k <= MaxProps; ++k)
        if (Props[k].ID.empty()) {
          Props[k].ID = *p;
          Props[k].Par = v;
          break;
        }
    }
    if (o == roFailed)
      clearProps(Props);
    return commit(Dest, t, o);
  }

  // The clear-text bodies; Wide: CONTAB (k neighbours, two lines per
  // atom), otherwise CTABG (x, y and 8 neighbour places).
  static bool clearBody(FreeReader &R, TCTab &T, bool Wide) {
    if (R.eof())
      return false;
    const int32_t l = R.readInt();
    const int32_t n = R.readInt();
    R.restOfLine();
    if (l <= 0 || n < 0 || n > MaxAtoms)
      return false;
    const int64_t names = int64_t(l) - (Wide ? 2 : 1) * int64_t(n);
    for (int64_t k = 0; k < names && !R.eof(); ++k) {
      R.skipChar();
      T.FStrucName += R.restOfLine();
    }
    for (int32_t i = 1; i <= n; ++i) {
      if (R.eof())
        return false;
      CTElem e;
      if (Wide)
        R.readInt(); // the atom's number
      const int32_t z = R.readInt(), w = R.readInt(), a = R.readInt(), c = R.readInt();
      if (z < 0 || z > 103 || w < 0 || w > 255 || a < 0 || a > 255 || c < -128 || c > 127)
        return false;
      e.AtNum = uint8_t(z);
      e.AtWeight = uint8_t(w);
      // The tables hold the mass number only: a label is what differs from
      // the nominal mass (their writers refuse a nominal label).
      e.MassGiven = MassLabelled(e);
      e.Attrib = uint8_t(a);
      e.Charge = int8_t(c);
      for (int32_t d = 1; d <= (Wide ? 3 : 2); ++d)
        e.Coords[d] = float(R.readReal());
      const int32_t places = Wide ? R.readInt() : 8;
      if (places < 0 || places > MaxConn)
        return false;
      for (int32_t p = 1; p <= places; ++p) {
        const int32_t nb = R.readInt();
        if (nb < (Wide ? 1 : 0) || nb > n)
          return false;
        e.ConnTo[p] = uint8_t(nb);
      }
      for (int32_t p = 1; p <= places; ++p) {
        const int32_t ty = R.readInt();
        if (ty < 0 || ty > 255)
          return false;
        e.TypConn[p] = uint8_t(ty);
      }
      if (R.eof())
        return false; // the input ended inside the record
      T.AddAtom(e);
    }
    return listsAgree(T);
  }

  // The clear-text tables list every bond at both of its atoms: each must
  // name the other with the same type 1..4, and no atom names itself.
  static bool listsAgree(const TCTab &T) {
    for (int32_t i = 1; i <= T.FNumValidAtoms; ++i) {
      const CTElem &e = T.FAtomEntries[i];
      for (int32_t p = 1; p <= MaxConn && e.ConnTo[p] != 0; ++p) {
        const int32_t j = e.ConnTo[p], ty = e.TypConn[p];
        if (j == i || ty < 1 || ty > 4 || T.CheckConnect(j, i) != ty)
          return false;
      }
    }
    return true;
  }

  static bool findMarker(FreeReader &R, const std::string &Marker) {
    for (;;) {
      int c;
      do
        c = R.readChar();
      while (c != -1 && c != '/');
      if (c == -1)
        return false;
      std::string tok;
      while (tok.size() < 8) {
        c = R.readChar();
        if (c == -1)
          break;
        tok += char(c);
        if (c <= ' ')
          break; // white space ends the token
      }
      if (tok.find(Marker) != std::string::npos)
        return true;
      if (c == -1)
        return false;
    }
  }

  static bool clearText(TCTab &Dest, TextFile &F, const char *Marker, bool Wide, bool Search,
                        bool Twice) {
    FileLines src(F);
    FreeReader r(src);
    if (Search)
      findMarker(r, Marker);
    TCTab t(nullptr);
    if (!clearBody(r, t, Wide))
      return false;
    Dest.takeOver(t);
    if (Twice)
      Dest.Changed();
    return true;
  }

};

bool TCTab::ReadFromMDLCTabFile(TextFile &F) {
  FileLines src(F);
  TCTab t(nullptr);
  return TCTabReading::commit(*this, t, TCTabReading::readCTab(src, t, false));
}

bool TCTab::ReadFromMDLCTabStream(TStream &InStream) {
  StreamLines src(InStream);
  TCTab t(nullptr);
  return TCTabReading::commit(*this, t, TCTabReading::readCTab(src, t, false));
}

bool TCTab::ReadFromMDLMolFile(TextFile &F) {
  FileLines src(F);
  return TCTabReading::molfile(*this, src);
}

bool TCTab::ReadFromMDLMolStream(TStream &InStream) {
  StreamLines src(InStream);
  return TCTabReading::molfile(*this, src);
}

bool TCTab::ReadFromMDLSDFile(TextFile &F, TProps &Props) {
  return TCTabReading::sdRecord(*this, F, Props);
}

bool TCTab::ReadFromClearTextFile(TextFile &F) {
  return TCTabReading::clearText(*this, F, "CONTAB", true, true, true);
}

bool TCTab::ReadConnTabBody(TextFile &F) {
  return TCTabReading::clearText(*this, F, "CONTAB", true, false, false);
}

bool TCTab::ReadFromClearTextFileCTABG(TextFile &F) {
  return TCTabReading::clearText(*this, F, "CTABG", false, true, false);
}

} // namespace zyr
