#include <algorithm>
#include <cctype>
#include <new>
#include <stdexcept>
#include <utility>

#include "base/ZYR_stringl.h"
#include "base/ZYR_zyrcolors.h"
#include "platform/ZYP_System.h"

namespace zyr {

EZYRColArrayError::~EZYRColArrayError() = default;

TColorArray::TColorArray(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  resizeStorage(1000, "not enough memory on heap");
  FillByInterpolation(0, ColorArray_Rainbow);
}

TColorArray::~TColorArray() = default;

bool TColorArray::resizeStorage(int32_t NewSize, const char *Problem) {
  try {
    FColArray.resize(size_t(NewSize), 0);
  } catch (const std::bad_alloc &) {
    RaiseError<EZYRColArrayError>(this, Problem);
  } catch (const std::length_error &) {
    RaiseError<EZYRColArrayError>(this, Problem);
  }
  FNColors = NewSize;
  return true;
}

void TColorArray::Assign(const TPersistent *Source) {
  if (auto *src = dynamic_cast<const TColorArray *>(Source)) {
    if (src != this) {
      FColArray = src->FColArray;
      FNColors = src->FNColors;
    }
    return;
  }
  TComponent::Assign(Source);
}

void TColorArray::AssignTo(TPersistent *Dest) const {
  if (auto *dst = dynamic_cast<TColorArray *>(Dest)) {
    dst->Assign(this);
    return;
  }
  TComponent::AssignTo(Dest);
}

void TColorArray::SetSize(int32_t NewSize) {
  if (NewSize > 0 && NewSize != FNColors)
    Resize(NewSize);
}

TColor TColorArray::ColorElem(int32_t Index) const {
  if (FColArray.empty())
    return 0;
  const int32_t i = std::clamp(Index, 1, FNColors);
  return FColArray[size_t(i - 1)];
}

void TColorArray::SetColorElem(int32_t Index, TColor Color) {
  if (Index < 1 || Index > FNColors)
    return;
  FColArray[size_t(Index - 1)] = Color;
  Changed();
}

bool TColorArray::Resize(int32_t NewSize) {
  if (NewSize == FNColors)
    return true;
  if (NewSize < 1)
    return false;
  resizeStorage(NewSize, "not enough memory");
  Changed();
  return true;
}

void TColorArray::Fill(TColor Color) {
  std::fill(FColArray.begin(), FColArray.end(), Color);
  Changed();
}

void TColorArray::FillByInterpolation(int32_t DiscreteLevels, const TColor *Colors, size_t Count) {
  if (Colors == nullptr || Count == 0)
    return;
  if (Count == 1) {
    Fill(Colors[0]);
    return;
  }
  const int32_t N = FNColors;
  const double H = double(Count - 1);
  for (int32_t i = 1; i <= N; ++i) {
    // b: the position whose colour element i takes; with levels it snaps to
    // the nearest of 0, N/L, 2N/L, ..., N.
    double b = i;
    if (DiscreteLevels > 0) {
      const double c = double(Round(double(i) / N * DiscreteLevels));
      b = double(Round(c * (double(N) / DiscreteLevels)));
    }
    int64_t k = Trunc(H * (b - 1) / N);
    k = std::clamp<int64_t>(k, 0, int64_t(Count) - 2);
    FColArray[size_t(i - 1)] = InterpolateColor(Colors[k], Colors[k + 1], H * b / N - double(k));
  }
  Changed();
}

int32_t TColorArray::ColorToIndex(TColor Color, double &Distance) const {
  Distance = 1.0;
  int32_t result = 1;
  for (int32_t i = 1; i <= FNColors; ++i) {
    const double d = RGBColorDistance(Color, FColArray[size_t(i - 1)]);
    if (Distance > d) {
      Distance = d;
      result = i;
    }
  }
  return result;
}

void TColorArray::CopyFrom(const TColorArray *ColArraySource, int32_t SourceElemLo,
                           int32_t SourceElemHi, int32_t DestElem) {
  if (ColArraySource == nullptr)
    return;
  const int32_t n = ColArraySource->Size();
  int32_t lo = std::clamp(SourceElemLo, 1, n);
  int32_t hi = std::clamp(SourceElemHi, 1, n);
  if (lo > hi)
    std::swap(lo, hi);
  // From a copy when copying within this array, so that overlapping ranges
  // move as a block.
  std::vector<TColor> snapshot;
  const std::vector<TColor> *src = &ColArraySource->FColArray;
  if (ColArraySource == this) {
    snapshot = FColArray;
    src = &snapshot;
  }
  for (int32_t s = lo; s <= hi; ++s) {
    const int64_t dest = int64_t(DestElem) + (s - lo);
    if (dest >= 1 && dest <= FNColors)
      FColArray[size_t(dest - 1)] = (*src)[size_t(s - 1)];
  }
  Changed();
}

void TColorArray::InvertColors() {
  for (TColor &c : FColArray)
    c = InvertColor(c);
  Changed();
}

void TColorArray::MirrorColors() {
  std::reverse(FColArray.begin(), FColArray.end());
  Changed();
}

bool TColorArray::IsEqual(const TColorArray *OtherColorArray) const {
  return OtherColorArray != nullptr && OtherColorArray->FNColors == FNColors &&
         OtherColorArray->FColArray == FColArray;
}

void TColorArray::Changed() {
  if (OnChange)
    OnChange(this);
}

// ---- text format ----

bool TColorArray::WriteToOpenTextFile(TextFile &F, int32_t First, int32_t Last) const {
  if (First > Last)
    std::swap(First, Last);
  First = std::max(First, 1);
  Last = std::min(Last, FNColors);
  try {
    F.WriteLn(std::to_string(First) + " " + std::to_string(Last));
    for (int32_t i = First; i <= Last; ++i)
      F.WriteLn(FormatHexDigits(uint32_t(ColorElem(i)), 8));
    F.Flush(); // so that a full disk shows here, not later
  } catch (const Exception &) {
    return false;
  }
  return true;
}

bool TColorArray::StoreOnFile(int32_t FirstElem, int32_t LastElem,
                              const std::string &FileName) const {
  TextFile f;
  try {
    f.Assign(FileName);
    f.Rewrite();
    if (!WriteToOpenTextFile(f, FirstElem, LastElem))
      return false; // a write failed: the destructor drops the new file
    f.Close();
  } catch (const Exception &) {
    return false;
  }
  return true;
}

namespace {
// A hexadecimal colour at the start of the line (blanks and one leading "$"
// allowed); false when the line holds none.
bool scanColorLine(const std::string &Line, TColor &Color) {
  size_t p = Line.find_first_not_of(' ');
  if (p == std::string::npos)
    return false;
  if (Line[p] == '$')
    ++p;
  if (p >= Line.size() || !std::isxdigit(static_cast<unsigned char>(Line[p])))
    return false;
  std::string digits = Line.substr(p);
  int pos = 1;
  Color = TColor(ScanHexInString(digits, pos));
  return true;
}
} // namespace

bool TColorArray::ReadFromOpenTextFile(TextFile &F, bool AdjustSize) {
  int32_t first, last;
  std::vector<std::pair<int32_t, TColor>> read;
  int32_t newSize = FNColors;
  try {
    first = F.ReadInteger();
    last = F.ReadInteger();
    F.ReadLn();
    if (first > last)
      return false; // reversed bounds: the writer never makes them
    if (AdjustSize && last >= 1)
      newSize = last;
    if (newSize < last)
      return false; // nothing read
    // Growing is bounded by the file: beyond MaxReadColors the lines must
    // cover at least half of the new size.
    if (newSize > FNColors && newSize > MaxReadColors &&
        int64_t(last) - first + 1 < int64_t(newSize) / 2)
      return false;
    // The lines are read before anything changes, so a file that ends early
    // leaves the colours as they were, and a large index in the header
    // costs no memory unless the file holds that many lines.
    for (int64_t idx = first; idx <= last; ++idx) {
      if (F.Eof())
        return false;
      const std::string line = F.ReadLn();
      TColor c;
      if (idx >= 1 && idx <= newSize && scanColorLine(line, c))
        read.emplace_back(int32_t(idx), c);
    }
    if (newSize != FNColors)
      resizeStorage(newSize, "not enough memory");
  } catch (const Exception &) {
    return false;
  }
  for (const auto &[idx, c] : read)
    FColArray[size_t(idx - 1)] = c;
  Changed();
  return true;
}

bool TColorArray::LoadFromFile(const std::string &FileName, bool AdjustSize) {
  TextFile f;
  bool ok = false;
  try {
    f.Assign(FileName);
    f.Reset();
    ok = ReadFromOpenTextFile(f, AdjustSize);
    f.Close();
  } catch (const Exception &) {
    return false;
  }
  return ok;
}

} // namespace zyr
