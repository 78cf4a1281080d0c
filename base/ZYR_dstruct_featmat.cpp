/*
 * Implements TFeatureMatrix, a table of feature values kept as texts: one column of object values
 * per feature plus one property record per feature, both addressed from 1. Typed getters and
 * setters check the feature's kind and convert between numbers or tri-states and their texts,
 * raising EZYRDStructError on a mismatch. Shape changes build new tables aside and swap them in,
 * and most changes end with Changed, which calls OnChange. Files hold a #featdef section of
 * property lines and a #featvals section of nonempty values; loading reads into a separate matrix,
 * checks the claimed counts against the lines actually present, and swaps the result in only on
 * success.
 */
#include "base/ZYR_dstruct_featmat.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

#include "base/ZYR_dstruct.h"
#include "base/ZYR_stringl.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Empty values are not written, so the counts of a file are claims its
// lines cannot confirm. A table of up to kFreeValues values (empty texts of
// 32 bytes each; a count of 0 counts as 1, since each feature and each
// object has its own bookkeeping) and up to kFreeFeatures property records
// is taken as claimed; beyond that the file must hold a line for at least
// one in kValuesPerLine values (the six property lines of each feature
// count as well), so that the memory a file costs grows with its length.
constexpr int64_t kFreeFeatures = int64_t(1) << 16;
constexpr int64_t kFreeValues = int64_t(1) << 20;
constexpr int64_t kValuesPerLine = 8;

// Indexed by the kind's number; SaveToOpenFile writes these names and loadSections matches them.
const char *const kKindNames[] = {"fkUndefined", "fkInteger", "fkDouble", "fkString", "fkTriState"};

// The first n characters of a UTF-8 text (a character is a lead byte and its
// continuation bytes), never cutting inside one.
std::string cutChars(const std::string &s, int32_t n) {
  // A byte whose top two bits are not 10 starts a character, and the cut falls at the lead byte of
  // character n + 1. "héllo" with n = 2 gives "hé", n = 0 gives an empty text, and a text of n
  // characters or fewer is returned whole.
  int32_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n)
        return s.substr(0, i);
      ++count;
    }
  }
  return s;
}

bool isTriStateText(const std::string &s) {
  // The comparison ignores case, and the empty text is accepted as well.
  const std::string t = LowerCase(s);
  return t.empty() || t == "true" || t == "false";
}

bool isFloatText(const std::string &s) { return IsValidFPString(s, true, 1); }

// The general text of a value with "." whatever the host's separator.
std::string floatText(double v) {
  // FloatToStr follows the host's FormatSettings, and only the first separator is replaced; under
  // a comma separator "3,5" becomes "3.5".
  std::string s = FloatToStr(v);
  const char sep = FormatSettings.DecimalSeparator;
  if (sep != '.') {
    const size_t p = s.find(sep);
    if (p != std::string::npos)
      s[p] = '.';
  }
  return s;
}

// A value-initialized record, unlike ClearFeatProps, which names the feature "undefined"; records
// created by resizing and loading get this one.
TFeatProps zeroProps() { return TFeatProps{}; }

} // namespace

// Resets every field, setting the GUIElem link to nullptr; GetFeatProps and InsertFeature use it.
void ClearFeatProps(TFeatProps &FeatProps) {
  FeatProps.FeatNum = 0;
  FeatProps.FeatName = "undefined";
  FeatProps.FeatKind = fkUndefined;
  FeatProps.Comment.clear();
  FeatProps.PresetValues.clear();
  FeatProps.Sorted = false;
  FeatProps.GUIElem = nullptr;
}

// Starts with no features and no objects, through Clear.
TFeatureMatrix::TFeatureMatrix(TComponent *AOwner) : TNonVisualComponent(AOwner) { Clear(); }

TFeatureMatrix::~TFeatureMatrix() = default;

// Every kind check of this class ends here, raising EZYRDStructError with this matrix as sender.
void TFeatureMatrix::kindError(const std::string &problem) const {
  RaiseError<EZYRDStructError>(this, problem);
}

void TFeatureMatrix::Changed() {
  if (OnChange)
    OnChange(this);
}

// ---- shape ------------------------------------------------------------------

void TFeatureMatrix::resizeTables(int32_t NFeats, int32_t NObjs) {
  // Negative counts raise ERangeError before anything changes.
  if (NFeats < 0 || NObjs < 0)
    throw ERangeError("Range check error");
  // Build the new value table aside so that a failed allocation leaves the
  // matrix as it was.
  auto vals = std::vector<std::vector<std::string>>(static_cast<size_t>(NFeats));
  // Kept columns are copied, then cut or padded with empty texts to NObjs; new columns start with
  // NObjs empty texts.
  for (int32_t f = 0; f < NFeats; ++f) {
    if (f < FNFeats)
      vals[size_t(f)] = FFeatVals[size_t(f)];
    vals[size_t(f)].resize(size_t(NObjs));
  }
  // The property records are copied too and padded with zeroProps records or cut, before either
  // table is swapped in.
  std::vector<TFeatProps> props = FFeatProps;
  props.resize(size_t(NFeats), zeroProps());
  // Swapping cannot fail, so from here on the new tables and counts are set together.
  FFeatVals.swap(vals);
  FFeatProps.swap(props);
  FNFeats = NFeats;
  FNObjs = NObjs;
}

// Any failure of resizeTables propagates, and Changed is then skipped.
void TFeatureMatrix::SetNFeatures(int32_t n) {
  resizeTables(n, FNObjs);
  Changed();
}

void TFeatureMatrix::SetNObjects(int32_t n) {
  resizeTables(FNFeats, n);
  Changed();
}

// Unlike the setters, reports bad counts or failed allocations as false, leaving the matrix
// unchanged and OnChange unfired.
bool TFeatureMatrix::Resize(int32_t NFeats, int32_t NObjs) {
  try {
    resizeTables(NFeats, NObjs);
  } catch (const std::bad_alloc &) {
    return false;
  } catch (const std::length_error &) {
    return false;
  } catch (const ERangeError &) {
    return false;
  }
  Changed();
  return true;
}

void TFeatureMatrix::Clear() {
  FNFeats = 0;
  FNObjs = 0;
  FFeatProps.clear();
  FFeatVals.clear();
  Changed();
}

TFeatProps TFeatureMatrix::GetFeatProps(int32_t fix) const {
  // An index out of range returns a cleared record named "undefined" rather than raising.
  if (fix >= 1 && fix <= FNFeats)
    return FFeatProps[size_t(fix - 1)];
  TFeatProps p;
  ClearFeatProps(p);
  return p;
}

void TFeatureMatrix::SetFeatProps(int32_t fix, const TFeatProps &FeatProps) {
  if (fix < 1 || fix > FNFeats)
    return;
  TFeatProps &p = FFeatProps[size_t(fix - 1)];
  p = FeatProps;
  // Name and comment are cut to at most MaxFeatNameLeng and MaxFeatCommentLeng characters, keeping
  // whole UTF-8 characters.
  p.FeatName = cutChars(p.FeatName, MaxFeatNameLeng);
  p.Comment = cutChars(p.Comment, MaxFeatCommentLeng);
  Changed();
}

// ---- values -----------------------------------------------------------------

void TFeatureMatrix::checkText(int32_t fix, const std::string &FeatVal, bool EmptyNumbersOk) const {
  const auto offered = [&](const char *what) {
    kindError("feature value \"" + FeatVal + "\" is not a valid " + what);
  };
  // fkString and any kind after fkTriState take any text; fkUndefined always raises.
  switch (FFeatProps[size_t(fix - 1)].FeatKind) {
  case fkUndefined: kindError("feature " + IntToStr(fix) + " is undefined");
  case fkInteger:
    // EmptyNumbersOk lets an empty text stand for a missing number; SetFeatValStr passes true and
    // the text Fill passes false.
    if (!(EmptyNumbersOk && FeatVal.empty()) && !IsDecimalIntString(FeatVal))
      offered("integer number");
    break;
  case fkDouble:
    if (!(EmptyNumbersOk && FeatVal.empty()) && !isFloatText(FeatVal))
      offered("floating point number");
    break;
  case fkTriState:
    if (!isTriStateText(FeatVal))
      offered("tri-state value");
    break;
  default: break;
  }
}

std::string TFeatureMatrix::GetFeatValStr(int32_t fix, int32_t obj) const {
  if (!inRange(fix, obj))
    return std::string();
  // The range is checked first, so a position outside the matrix gives an empty text even for an
  // undefined feature.
  if (FFeatProps[size_t(fix - 1)].FeatKind == fkUndefined)
    kindError("feature " + IntToStr(fix) + " is undefined");
  return cell(fix, obj);
}

void TFeatureMatrix::SetFeatValStr(int32_t fix, int32_t obj, const std::string &FeatVal) {
  if (!inRange(fix, obj))
    return;
  // Raises before writing, so a rejected text leaves the cell as it was.
  checkText(fix, FeatVal, true);
  if (FFeatProps[size_t(fix - 1)].FeatKind <= fkTriState)
    cell(fix, obj) = FeatVal;
  Changed();
}

int64_t TFeatureMatrix::GetFeatValInt(int32_t fix, int32_t obj) const {
  if (!inRange(fix, obj))
    return 0;
  // There is no kind check here: any cell whose text is a decimal integer is read, whatever the
  // feature's kind, and an empty cell raises.
  const std::string &s = cell(fix, obj);
  if (!IsDecimalIntString(s))
    kindError("feature is not an integer");
  // The whole 64-bit range, as the setter writes it; beyond it the
  // platform's conversion error.
  return StrToInt64(s);
}

void TFeatureMatrix::SetFeatValint(int32_t fix, int32_t obj, int64_t FeatVal) {
  if (!inRange(fix, obj))
    return;
  const TFeatKind k = FFeatProps[size_t(fix - 1)].FeatKind;
  // Features of kind fkInteger, fkDouble and fkString accept an integer, which is stored as its
  // decimal text.
  if (k == fkUndefined || k == fkTriState)
    kindError("feature is not of numeric or string type");
  cell(fix, obj) = IntToStr(FeatVal);
  Changed();
}

double TFeatureMatrix::GetFeatValDouble(int32_t fix, int32_t obj) const {
  if (!inRange(fix, obj))
    return 0;
  const std::string &s = cell(fix, obj);
  if (!isFloatText(s))
    kindError("feature is not a floating point number");
  // The same scanner as the test above: "." as separator, whatever the
  // host's FormatSettings.
  int32_t pos = 1;
  return ScanFloatInString(s, true, 1, pos);
}

void TFeatureMatrix::SetFeatValDouble(int32_t fix, int32_t obj, double FeatVal) {
  if (!inRange(fix, obj))
    return;
  const TFeatKind k = FFeatProps[size_t(fix - 1)].FeatKind;
  if (k != fkDouble && k != fkString)
    kindError("feature is not a floating point or string type");
  // The text is written with ".", as floatText makes it, so GetFeatValDouble reads it back
  // whatever the host's separator.
  cell(fix, obj) = floatText(FeatVal);
  Changed();
}

TTriState TFeatureMatrix::GetFeatValTriState(int32_t fix, int32_t obj) const {
  if (!inRange(fix, obj))
    return tsUndefined;
  const std::string &s = cell(fix, obj);
  // Accepts only "true" or "false" in any case, or an empty text; any other text raises.
  if (!isTriStateText(s))
    kindError("feature is not a tri-state value");
  return StrToTriState(s);
}

void TFeatureMatrix::SetFeatValTriState(int32_t fix, int32_t obj, TTriState FeatVal) {
  if (!inRange(fix, obj))
    return;
  const TFeatKind k = FFeatProps[size_t(fix - 1)].FeatKind;
  if (k != fkTriState && k != fkString)
    kindError("feature is not a tri-state or string type");
  cell(fix, obj) = TriStateToStr(FeatVal, 0);
  Changed();
}

// Each Fill returns false only for a feature index out of range, and raises when the value does
// not suit the feature's kind.
bool TFeatureMatrix::Fill(int32_t fix, const std::string &FeatVal) {
  if (fix < 1 || fix > FNFeats)
    return false;
  // Empty texts are refused here for numeric features, unlike in SetFeatValStr.
  checkText(fix, FeatVal, false);
  for (std::string &v : FFeatVals[size_t(fix - 1)])
    v = FeatVal;
  Changed();
  return true;
}

bool TFeatureMatrix::Fill(int32_t fix, int64_t FeatVal) {
  if (fix < 1 || fix > FNFeats)
    return false;
  // Stricter than SetFeatValint: only fkInteger features take an integer fill.
  if (FFeatProps[size_t(fix - 1)].FeatKind != fkInteger)
    kindError("feature " + IntToStr(fix) + " is not an integer number");
  const std::string s = IntToStr(FeatVal);
  for (std::string &v : FFeatVals[size_t(fix - 1)])
    v = s;
  Changed();
  return true;
}

bool TFeatureMatrix::Fill(int32_t fix, double FeatVal) {
  if (fix < 1 || fix > FNFeats)
    return false;
  if (FFeatProps[size_t(fix - 1)].FeatKind != fkDouble)
    kindError("feature " + IntToStr(fix) + " is not floating point number");
  const std::string s = floatText(FeatVal);
  for (std::string &v : FFeatVals[size_t(fix - 1)])
    v = s;
  Changed();
  return true;
}

bool TFeatureMatrix::Fill(int32_t fix, TTriState FeatVal) {
  if (fix < 1 || fix > FNFeats)
    return false;
  if (FFeatProps[size_t(fix - 1)].FeatKind != fkTriState)
    kindError("feature " + IntToStr(fix) + " is not a tri-state value");
  const std::string s = TriStateToStr(FeatVal, 0);
  for (std::string &v : FFeatVals[size_t(fix - 1)])
    v = s;
  Changed();
  return true;
}

// ---- objects and features ---------------------------------------------------

std::string TFeatureMatrix::defaultValue(int32_t fix) const {
  // Numeric features default to "0"; all others default to the empty text.
  const TFeatKind k = FFeatProps[size_t(fix - 1)].FeatKind;
  return k == fkInteger || k == fkDouble ? "0" : "";
}

void TFeatureMatrix::ClearObject(int32_t obj) {
  if (obj < 1 || obj > FNObjs)
    return;
  for (int32_t f = 1; f <= FNFeats; ++f)
    cell(f, obj) = defaultValue(f);
  Changed();
}

void TFeatureMatrix::ClearFeature(int32_t feat) {
  if (feat < 1 || feat > FNFeats)
    return;
  const std::string d = defaultValue(feat);
  for (std::string &v : FFeatVals[size_t(feat - 1)])
    v = d;
  Changed();
}

void TFeatureMatrix::ResetToDefault() {
  // Each ClearObject fires Changed, so OnChange runs once per object, and not at all when there
  // are no objects.
  for (int32_t o = 1; o <= FNObjs; ++o)
    ClearObject(o);
}

void TFeatureMatrix::CopyObject(int32_t Source, int32_t Target) {
  if (Source < 1 || Source > FNObjs || Target < 1 || Target > FNObjs)
    return;
  // A Source equal to Target copies each cell onto itself and still fires Changed.
  for (int32_t f = 1; f <= FNFeats; ++f)
    cell(f, Target) = cell(f, Source);
  Changed();
}

void TFeatureMatrix::InsertObject(int32_t obj) {
  // obj must name an existing object, so this cannot append after the last one.
  if (obj < 1 || obj > FNObjs)
    return;
  // SetNObjects first appends one empty object at the end and fires Changed.
  SetNObjects(FNObjs + 1);
  // Bubbles the new last entry down to obj. With 3 objects and obj 2, FNObjs is now 4, and the
  // swaps 4-3 then 3-2 move old objects 2 and 3 to positions 3 and 4.
  for (auto &col : FFeatVals)
    for (int32_t o = FNObjs; o > obj; --o)
      col[size_t(o - 1)].swap(col[size_t(o - 2)]);
  // The new object then gets the default values; OnChange runs three times in all.
  ClearObject(obj);
  Changed();
}

void TFeatureMatrix::RemoveObject(int32_t obj) {
  if (obj < 1 || obj > FNObjs)
    return;
  // Bubbles object obj to the end so that shrinking drops it; removing object 2 of 4 swaps 2-3 and
  // then 3-4.
  for (auto &col : FFeatVals)
    for (int32_t o = obj; o < FNObjs; ++o)
      col[size_t(o - 1)].swap(col[size_t(o)]);
  SetNObjects(FNObjs - 1);
  Changed();
}

void TFeatureMatrix::InsertFeature(int32_t feat) {
  // feat may be FNFeats + 1, which appends a feature.
  if (feat < 1 || feat > FNFeats + 1)
    return;
  SetNFeatures(FNFeats + 1);
  // The swaps move the values and property records of the features from feat up by one, leaving
  // the new empty column at feat.
  for (int32_t f = FNFeats; f > feat; --f) {
    FFeatVals[size_t(f - 1)].swap(FFeatVals[size_t(f - 2)]);
    std::swap(FFeatProps[size_t(f - 1)], FFeatProps[size_t(f - 2)]);
  }
  // The inserted column holds empty texts, not defaultValue, and its record is cleared to the
  // fkUndefined kind.
  for (std::string &v : FFeatVals[size_t(feat - 1)])
    v.clear();
  ClearFeatProps(FFeatProps[size_t(feat - 1)]);
  Changed();
}

int32_t TFeatureMatrix::FindFeatName(const std::string &Name) const {
  // Both sides are compared after LowerCase; the first match wins, and -1 means none.
  const std::string n = LowerCase(Name);
  for (int32_t f = 0; f < FNFeats; ++f)
    if (LowerCase(FFeatProps[size_t(f)].FeatName) == n)
      return f + 1;
  return -1;
}

int32_t TFeatureMatrix::FindFeatNum(int32_t Num) const {
  // Returns the first feature whose FeatNum equals Num, since nothing here keeps FeatNum unique.
  for (int32_t f = 0; f < FNFeats; ++f)
    if (FFeatProps[size_t(f)].FeatNum == Num)
      return f + 1;
  return -1;
}

// ---- copying ------------------------------------------------------------------

void TFeatureMatrix::Assign(const TPersistent *Source) {
  if (const auto *src = dynamic_cast<const TFeatureMatrix *>(Source)) {
    if (src == this)
      return;
    // Copies the tables, the counts and OnChange without firing Changed.
    FFeatProps = src->FFeatProps;
    FFeatVals = src->FFeatVals;
    FNFeats = src->FNFeats;
    FNObjs = src->FNObjs;
    OnChange = src->OnChange;
    return;
  }
  TComponent::Assign(Source);
}

void TFeatureMatrix::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TFeatureMatrix *>(Dest)) {
    d->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

// ---- file ---------------------------------------------------------------------

void TFeatureMatrix::SaveToOpenFile(TextFile &f) const {
  // Writes the feature count and format version 1, the only version whose property lines
  // loadSections reads.
  f.WriteLn("#featdef " + IntToStr(FNFeats) + " 1");
  for (int32_t i = 1; i <= FNFeats; ++i) {
    const TFeatProps &p = FFeatProps[size_t(i - 1)];
    const std::string ix = IntToStr(i);
    // Kinds after fkTriState are written as fkUndefined, so the index into the name table stays
    // within its five entries.
    const int kind = p.FeatKind <= fkTriState ? int(p.FeatKind) : int(fkUndefined);
    f.WriteLn(ix + " fplFeatNum " + IntToStr(p.FeatNum));
    f.WriteLn(ix + " fplFeatName " + p.FeatName);
    f.WriteLn(ix + " fplFeatKind " + kKindNames[kind]);
    f.WriteLn(ix + " fplComment " + p.Comment);
    f.WriteLn(ix + " fplPresets " + p.PresetValues);
    // GUIElem is not written, and loadSections skips the fplGUIElem key.
    f.WriteLn(ix + " fplSorted " + BoolToStr(p.Sorted, 0));
  }
  f.WriteLn("#featvals " + IntToStr(FNFeats) + " " + IntToStr(FNObjs));
  // Objects form the outer loop and features the inner one; empty values are left out, so on
  // loading a missing line is an empty text.
  for (int32_t o = 1; o <= FNObjs; ++o)
    for (int32_t fx = 1; fx <= FNFeats; ++fx) {
      const std::string &v = cell(fx, o);
      if (!v.empty())
        f.WriteLn(IntToStr(fx) + " " + IntToStr(o) + " " + v);
    }
  f.WriteLn("#featend");
}

void TFeatureMatrix::Save(const std::string &FName) const {
  // Rewrite opens the file for writing before the sections go out.
  TextFile f(FName);
  f.Rewrite();
  SaveToOpenFile(f);
  f.Close();
}

// Reads the sections in file order. Lines that do not start with "#" or have no blank after the
// keyword are skipped, and so is #featend. result becomes 0 on reaching either data section, and
// the #featvals section ends the reading.
void TFeatureMatrix::loadSections(TextFile &f, int32_t &result) {
  static const std::vector<std::string> sections{"featdef", "featvals", "featend"};
  static const std::vector<std::string> keys{"fplFeatNum", "fplFeatName", "fplFeatKind",
                                             "fplComment", "fplPresets",  "fplSorted",
                                             "fplGUIElem"};
  const auto checkCounts = [](int64_t nf, int64_t no) {
    if (nf < 0 || no < 0)
      throw ERangeError("Range check error");
  };
  // A short file: it claims more than its lines can bear out.
  const auto shortFile = [] { throw EInOutError("feature matrix file ends early", 100); };
  int64_t propLines = 0; // property lines read, which bear out values too
  while (!f.Eof()) {
    const std::string line = f.ReadLn();
    if (line.empty() || line[0] != '#')
      continue;
    const size_t blank = line.find(' ');
    if (blank == std::string::npos)
      continue; // no keyword
    const std::string rest = StripLTBlanks(line.substr(blank + 1));
    // StringIx gives the keyword's position among sections, counted from 1 as the tests below use
    // it.
    const int section = StringIx(line.substr(1, blank - 1), false, sections);
    if (section == 1) {
      result = 0;
      int32_t pos = 1;
      // Both numbers follow the keyword: first the feature count, then the format version.
      const int32_t n = ScanDecimalInString(rest, pos);
      const int32_t version = ScanDecimalInString(rest, pos);
      checkCounts(n, 0);
      // Any other version keeps only the count, limited to kFreeFeatures; its property lines are
      // then skipped as lines without "#".
      if (version != 1) {
        if (n > kFreeFeatures)
          shortFile();
        FNFeats = n;
        continue;
      }
      // Six lines per feature, whatever they hold; a file that ends early
      // has nothing more to give. They are read before the records are
      // made, so that a large count costs memory only when the lines are
      // there.
      struct PropLine {
        int32_t i;
        std::string s;
      };
      std::vector<PropLine> lines;
      std::exception_ptr failure; // raised again once the lines before it are taken
      try {
        // Reads an integer and the rest of its line for each of the 6 * n expected lines, stopping
        // early at the end of the file.
        for (int64_t k = 0; k < int64_t(6) * n && !f.Eof(); ++k) {
          const int32_t i = f.ReadInteger();
          lines.push_back({i, StripLTBlanks(f.ReadLn())});
        }
      } catch (const std::exception &) {
        failure = std::current_exception();
      }
      if (failure)
        std::rethrow_exception(failure);
      // With n = 2 the file must supply 12 property lines, or the load fails with EInOutError code
      // 100.
      if (int64_t(lines.size()) < int64_t(6) * n)
        shortFile();
      // Property lines count toward the allowance checked in the values section.
      propLines += int64_t(lines.size());
      FNFeats = n;
      FFeatProps.assign(size_t(n), zeroProps());
      for (const PropLine &line : lines) {
        const int32_t i = line.i;
        const std::string &s = line.s;
        const size_t b = s.find(' ');
        // Lines without a value, or with an index outside 1..n, are dropped; a later line for the
        // same key overrides an earlier one.
        if (b == std::string::npos || i < 1 || i > n)
          continue;
        const std::string value = s.substr(b + 1);
        TFeatProps &p = FFeatProps[size_t(i - 1)];
        switch (StringIx(s.substr(0, b), false, keys)) {
        case 1: p.FeatNum = StrToInt(value); break;
        case 2: p.FeatName = cutChars(value, MaxFeatNameLeng); break;
        case 3:
          // Kind names match whatever their case; an unknown name keeps the kind of the zeroProps
          // record.
          for (int kind = 0; kind <= int(fkTriState); ++kind)
            if (SameText(value, kKindNames[kind]))
              p.FeatKind = TFeatKind(kind);
          break;
        case 4: p.Comment = cutChars(value, MaxFeatCommentLeng); break;
        case 5: p.PresetValues = value; break;
        // Any text other than "true", in any case, reads as false.
        case 6: p.Sorted = SameText(value, "true"); break;
        default: break; // fplGUIElem and unknown keys
        }
      }
    } else if (section == 2) {
      result = 0;
      const size_t b = rest.find(' ');
      // n is read from the text before the first blank and m from the rest; with no blank, m is
      // read from an empty text.
      const int32_t n = StrToInt(rest.substr(0, b));
      const int32_t m = StrToInt(b == std::string::npos ? std::string() : rest.substr(b + 1));
      checkCounts(n, m);
      // The value lines are read before the table is made (see
      // kFreeValues).
      struct ValueLine {
        int32_t fx, o;
        std::string value;
      };
      std::vector<ValueLine> lines;
      // An empty line, a section line ("#featend") or the end of the file
      // ends the values.
      while (!f.Eof()) {
        const std::string vl = f.ReadLn();
        // The line that ends the values, such as "#featend", is consumed here and not seen again.
        if (vl.empty() || vl[0] == '#')
          break;
        int32_t p = 1;
        const int32_t fx = ScanDecimalInString(vl, p);
        const int32_t o = ScanDecimalInString(vl, p);
        // Lines whose indices lie outside the counts are dropped and do not count toward the
        // allowance.
        if (fx < 1 || fx > n || o < 1 || o > m)
          continue;
        // p - 1 is the offset just after the two scanned numbers; the text from there on, possibly
        // empty, is the value.
        const size_t from = size_t(p - 1) < vl.size() ? size_t(p - 1) : vl.size();
        lines.push_back({fx, o, StripLTBlanks(vl.substr(from))});
      }
      // Take n = 1000 and m = 2000: they claim 2,000,000 values, more than kFreeValues, so borne
      // must reach 2,000,000, which is 250,000 lines; the 6000 property lines leave 244,000 value
      // lines that must be present.
      const int64_t borne = kValuesPerLine * (int64_t(lines.size()) + propLines);
      if (std::max<int64_t>(n, 1) * std::max<int64_t>(m, 1) > std::max(kFreeValues, borne) ||
          n > std::max(kFreeFeatures, borne))
        shortFile();
      FFeatVals.assign(size_t(n), std::vector<std::string>());
      for (std::vector<std::string> &col : FFeatVals)
        col.resize(size_t(m));
      FNFeats = n;
      FNObjs = m;
      // When several lines name the same cell, the last one's value stays.
      for (ValueLine &line : lines)
        cell(line.fx, line.o) = std::move(line.value);
      return; // the values section ends the reading
    }
  }
}

int32_t TFeatureMatrix::LoadFromOpenFile(TextFile &f) {
  // Read into a matrix of its own and taken over only when complete, so
  // that a failed read leaves this one as it was.
  TFeatureMatrix fresh(nullptr);
  // -1 stays when neither data section was found; -2 marks an exception during reading.
  int32_t result = -1;
  try {
    fresh.loadSections(f, result);
  } catch (const std::exception &) {
    result = -2;
  }
  if (result != 0)
    return result;
  // The sections may disagree on the feature count: bring both tables to
  // the counts read last, so that no access leaves them.
  fresh.FFeatProps.resize(size_t(fresh.FNFeats), zeroProps());
  // With "#featdef 3 1" followed by "#featvals 5 ...", FNFeats ends at 5 and the property table
  // grows from 3 to 5 zeroProps records.
  fresh.FFeatVals.resize(size_t(fresh.FNFeats));
  for (auto &col : fresh.FFeatVals)
    col.resize(size_t(fresh.FNObjs));
  // The swaps hand the old contents to fresh, which frees them on return.
  std::swap(FNFeats, fresh.FNFeats);
  std::swap(FNObjs, fresh.FNObjs);
  FFeatProps.swap(fresh.FFeatProps);
  FFeatVals.swap(fresh.FFeatVals);
  Changed();
  return result;
}

int32_t TFeatureMatrix::Load(const std::string &FName) {
  struct stat st;
  // A path that stat cannot read, or a directory, gives -1 without opening anything.
  if (::stat(FName.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    return -1;
  TextFile f(FName);
  f.Reset();
  const int32_t r = LoadFromOpenFile(f);
  f.Close();
  // Shifts the codes of LoadFromOpenFile down by one to keep them apart from the -1 above, so a
  // file with no section gives -2 and a read error gives -3.
  return r == 0 ? 0 : r - 1;
}

} // namespace zyr
