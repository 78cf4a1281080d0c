/*
 * Keeps a table of short texts whose cells hold 32-bit handles into a store of fixed-size byte
 * blocks, with a sort index that maps logical rows to physical rows. Every write goes through
 * storeText, which reuses a cell's entry when the new text fits in its bytes and otherwise appends
 * at the first block with room, adding a block when none has any. Every read goes through
 * entryText, which splits a handle into block and offset and walks the stored character count to
 * find the byte length. Sort permutes only the index, CommitSorting moves the handles, and
 * GarbageCollection rebuilds each block from the live handles. The XML reader builds a separate
 * array and swaps it in only when it is complete.
 */
#include "base/ZYR_dstruct_strarray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "base/ZYR_streams_xmlconv.h"
#include "base/ZYR_stringl_text.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// Taken from the block type, so the store's arithmetic follows TStringPool if its size changes.
constexpr int32_t kBlockSize = int32_t(sizeof(TStringPool)); // 32768
constexpr int32_t kMaxEntryEnd = kBlockSize - 1; // the last byte of a block stays unused
// The block number sits in the upper 16 bits of a handle, so no more blocks can be numbered.
constexpr int32_t kMaxBlocks = 65535;            // block numbers are 16 bits
constexpr size_t kMaxCellChars = 255;            // the length byte of an entry counts characters

// Wraps every error of this file in EZYRDStructError, with the class name added by ClassErrorText.
[[noreturn]] void raiseStrArray(const std::string &problem) {
  throw EZYRDStructError(ClassErrorText("TStringArray", problem));
}

// The first 255 characters of s at most.
std::string_view cutToCell(const std::string &s) {
  // Advances by the byte count Utf8CharAt reports for each character, so a multi-byte character is
  // never split. For example, 300 ASCII characters give a view of 255 bytes. The view points into
  // s, so s must outlive it.
  size_t end = 0;
  char32_t cp;
  for (size_t chars = 0; end < s.size() && chars < kMaxCellChars; ++chars)
    end += Utf8CharAt(s, end, cp);
  return std::string_view(s.data(), end);
}

// What a cell stores of s: its first 255 characters, in UTF-8 where each byte
// that starts no valid sequence became its Latin-1 character, so that the
// characters of an entry can be told from their lead bytes. Chars is their
// number.
std::string cellForm(std::string_view s, size_t &Chars) {
  // Copies s first so that s may be a view into the very block that storeText is about to write.
  const std::string in(s);
  std::string out;
  Chars = 0;
  char32_t cp;
  for (size_t i = 0; i < in.size() && Chars < kMaxCellChars; ++Chars) {
    // A length of 0 means no valid sequence starts at i. That single byte is then re-encoded as
    // Latin-1, which takes two bytes for 0x80..0xFF, and still counts as one character.
    const size_t len = Utf8SequenceAt(in, i, cp);
    if (len > 0)
      out.append(in, i, len);
    else
      out += Latin1CharToUtf8(static_cast<unsigned char>(in[i]));
    // An invalid byte is passed over alone, so the next byte is tried as a fresh sequence.
    i += len > 0 ? len : 1;
  }
  return out;
}

// Length of the UTF-8 sequence that Lead starts (a stored entry is valid UTF-8).
size_t sequenceLength(uint8_t Lead) {
  // For example, 0x41 gives 1, 0xC3 gives 2 and 0xE2 gives 3. Continuation bytes also give 1, but
  // entryText only ever passes a lead byte here.
  return Lead < 0xC0 ? 1 : Lead < 0xE0 ? 2 : Lead < 0xF0 ? 3 : 4;
}

// Only the letters A to Z change.
inline unsigned char lowerAZ(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Byte order of UTF-8 is the order of the code points.
int compareLowerAZ(std::string_view a, std::string_view b) {
  // Bytes other than A..Z are compared unchanged, so non-ASCII text orders by code point. A string
  // that is a prefix of the other comes first: "ab" < "abc", and "abc" vs "ABD" gives -1 at the
  // third byte.
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    const unsigned char ca = lowerAZ(static_cast<unsigned char>(a[k]));
    const unsigned char cb = lowerAZ(static_cast<unsigned char>(b[k]));
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Only the space character counts as blank, not tabs. An empty text counts as blank.
bool blanksOnly(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

int32_t clampTo(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// A capacity of at least n that grows geometrically, so that adding rows
// one at a time does not copy the tables every AllocRowsBy rows.
template <typename V> void reserveFor(V &v, size_t n) {
  // Doubles the capacity when that is more than n: capacity 10 and n 11 reserve 20. resizeTables
  // relies on this so that the later resize calls cannot allocate.
  if (n > v.capacity())
    v.reserve(std::max(n, v.capacity() * 2));
}

} // namespace

TStringArray::TStringArray(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  try {
    // One column more than FNCol, for column 0. Each handle starts at 0, which means the cell has
    // no entry.
    FPoiArray.assign(size_t(FNCol) + 1, std::vector<uint32_t>(size_t(FRAllocated), 0));
    FSortIx.resize(size_t(FRAllocated));
    // The index starts as the identity over every allocated row, not just FNRow.
    for (int32_t i = 0; i < FRAllocated; ++i)
      FSortIx[size_t(i)] = i + 1;
    FRowAttrib.assign(size_t(FRAllocated), 0);
    FColAttrib.assign(size_t(FNCol), 0);
    // Starts with one block whose first entry will have its length byte at index 0 and its text
    // from offset 1.
    FStgPool.push_back(std::make_unique<TStringPool>());
    FFirstFree.assign(1, 1);
  } catch (const std::bad_alloc &) {
    // An allocation failure becomes an EZYRDStructError rather than escaping as std::bad_alloc.
    raiseStrArray("failed to initialize (out of memory)");
  }
}

TStringArray::~TStringArray() = default;

// ---- copying -------------------------------------------------------------------

void TStringArray::Assign(const TPersistent *Source) {
  // Any source that is not a TStringArray is handed to the base class.
  const auto *src = dynamic_cast<const TStringArray *>(Source);
  if (src == nullptr) {
    TComponent::Assign(Source);
    return;
  }
  if (src == this)
    return;
  // All block copies are made before any field changes, so a failed allocation leaves this array
  // as it was.
  std::vector<std::unique_ptr<TStringPool>> pools;
  pools.reserve(src->FStgPool.size());
  for (const auto &b : src->FStgPool)
    pools.push_back(std::make_unique<TStringPool>(*b));
  // The scratch keys FKey1 and FKey2 are not copied; compareKeys overwrites them before each use.
  FNCol = src->FNCol;
  FNRow = src->FNRow;
  FAllocRowsBy = src->FAllocRowsBy;
  FRAllocated = src->FRAllocated;
  FNumPoolAddr = src->FNumPoolAddr;
  FFirstFree = src->FFirstFree;
  FPoiArray = src->FPoiArray;
  FSortIx = src->FSortIx;
  FStgPool = std::move(pools);
  FRowAttrib = src->FRowAttrib;
  FColAttrib = src->FColAttrib;
  OnChange = src->OnChange;
  OnBeforeSortExchange = src->OnBeforeSortExchange;
  OnPercentDone = src->OnPercentDone;
}

// Lets a TStringArray destination do the copying through Assign; any other destination goes to the
// base class.
void TStringArray::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TStringArray *>(Dest))
    d->Assign(this);
  else
    TComponent::AssignTo(Dest);
}

// ---- the string store ----------------------------------------------------------------

std::string_view TStringArray::entryText(uint32_t h) const {
  const uint32_t block = h >> 16;
  const uint32_t off = h & 0xFFFF;
  // Handle 0 and any handle naming a missing block or an offset outside 1..kMaxEntryEnd read as
  // the empty text.
  if (block < 1 || block > uint32_t(FNumPoolAddr) || off < 1 || off > uint32_t(kMaxEntryEnd))
    return std::string_view();
  const TStringPool &pool = *FStgPool[block - 1];
  // The length byte counts characters; their bytes follow. Runs of eight
  // ASCII characters are passed over a word at a time.
  size_t end = off;
  // k starts as the entry's character count from the length byte and falls to 0 as characters are
  // passed.
  size_t k = pool[off - 1];
  // A word with no high bit set holds eight ASCII characters of one byte each. The first word that
  // has one stops the loop without advancing, and the byte loop takes over from there.
  for (uint64_t w; k >= 8 && end + 8 <= size_t(kBlockSize); k -= 8, end += 8) {
    std::memcpy(&w, pool.data() + end, 8);
    if ((w & 0x8080808080808080ull) != 0)
      break;
  }
  // Example: "héllo" counts 5 and occupies 1+2+1+1+1 = 6 bytes. The count is below 8, so only this
  // loop runs and ends at off + 6.
  for (; k > 0 && end < size_t(kBlockSize); --k)
    end += sequenceLength(pool[end]);
  end = std::min(end, size_t(kBlockSize));
  // The view points into the block. It goes stale when the entry is rewritten, when
  // GarbageCollection replaces the block, or when Clear drops the block.
  return std::string_view(reinterpret_cast<const char *>(pool.data()) + off, end - off);
}

void TStringArray::storeText(int32_t c, int32_t p, std::string_view s) {
  // s may point into the store itself: cellForm copies it first.
  size_t chars = 0;
  const std::string buf = cellForm(s, chars);
  const size_t n = buf.size();

  // A reference to the cell's handle. FPoiArray is not resized in this method, and adding a block
  // does not touch it, so the reference stays valid.
  uint32_t &h = FPoiArray[size_t(c)][size_t(p - 1)];
  if (h != 0) {
    const uint32_t block = h >> 16;
    const uint32_t off = h & 0xFFFF;
    if (block >= 1 && block <= uint32_t(FNumPoolAddr) && off >= 1 &&
        off <= uint32_t(kMaxEntryEnd)) {
      // Reuse needs the old entry to have at least as many bytes. A shorter text overwrites the
      // front, and the new count makes entryText ignore the rest: old "hello" with new "hi" leaves
      // "llo" as dead bytes until GarbageCollection.
      if (entryText(h).size() >= n) {
        TStringPool &pool = *FStgPool[block - 1];
        pool[off - 1] = uint8_t(chars);
        std::memcpy(pool.data() + off, buf.data(), n);
        return;
      }
    }
  }
  // First fit: the lowest-numbered block with room wins, so earlier blocks fill first.
  int32_t b = 0;
  for (int32_t k = 1; k <= FNumPoolAddr; ++k)
    if (FFirstFree[size_t(k - 1)] + int32_t(n) <= kMaxEntryEnd) {
      b = k;
      break;
    }
  // No block has room, so one is added, up to kMaxBlocks; past that the write raises and the cell
  // keeps its old handle.
  if (b == 0) {
    if (FNumPoolAddr >= kMaxBlocks)
      raiseStrArray("string store is full");
    FStgPool.push_back(std::make_unique<TStringPool>());
    FFirstFree.push_back(1);
    b = ++FNumPoolAddr;
  }
  int32_t &f = FFirstFree[size_t(b - 1)];
  TStringPool &pool = *FStgPool[size_t(b - 1)];
  pool[size_t(f - 1)] = uint8_t(chars);
  std::memcpy(pool.data() + f, buf.data(), n);
  // For example, block 2 at offset 1 gives 0x00020001.
  h = (uint32_t(b) << 16) | uint32_t(f);
  // The next entry begins after this entry's text and the next entry's own length byte.
  f += int32_t(n) + 1;
}

// ---- size ------------------------------------------------------------------------

void TStringArray::resetSortIndex() {
  // Only the first FNRow entries are reset; entries for allocated rows beyond that keep their
  // values.
  for (int32_t i = 1; i <= FNRow; ++i)
    FSortIx[size_t(i - 1)] = i;
}

bool TStringArray::resizeTables(int32_t Nc, int32_t Nr) {
  // A step below 1 is treated as 1.
  const int64_t step = std::max(FAllocRowsBy, 1);
  // Rounds Nr up to a multiple of the step in 64 bits: Nr 23 with step 10 gives 30. A result that
  // does not fit int32_t fails before anything changes.
  const int64_t r64 = step * ((int64_t(Nr) - 1) / step + 1);
  if (r64 > std::numeric_limits<int32_t>::max())
    return false;
  const size_t R = size_t(r64);
  // Columns 0..min(Nc, FNCol) keep their handles. Columns above Nc are dropped, and their entries
  // remain in the store until GarbageCollection.
  const size_t keptCols = size_t(std::min(Nc, FNCol)) + 1;
  std::vector<std::vector<uint32_t>> newCols;
  try {
    // Everything that can fail happens before the first change.
    for (int32_t c = FNCol + 1; c <= Nc; ++c)
      newCols.emplace_back(R, 0);
    for (size_t c = 0; c < keptCols; ++c)
      reserveFor(FPoiArray[c], R);
    FPoiArray.reserve(size_t(Nc) + 1);
    reserveFor(FSortIx, R);
    reserveFor(FRowAttrib, R);
    FColAttrib.reserve(size_t(Nc));
  } catch (const std::bad_alloc &) {
    return false;
  } catch (const std::length_error &) {
    return false;
  }
  FPoiArray.resize(keptCols);
  // R can be below the old allocation when only the column count changes, so rows above R lose
  // their handles.
  for (auto &col : FPoiArray)
    col.resize(R, 0);
  for (auto &col : newCols)
    FPoiArray.push_back(std::move(col));
  // New index slots are 0 here; Resize sets the identity right after.
  FSortIx.resize(R, 0);
  FRowAttrib.resize(R, 0);
  FColAttrib.resize(size_t(Nc), 0);
  FNCol = Nc;
  FNRow = Nr;
  FRAllocated = int32_t(R);
  return true;
}

bool TStringArray::Resize(int32_t Nc, int32_t Nr) {
  // Returns before any check or event, so same-size calls never fire OnChange.
  if (Nc == FNCol && Nr == FNRow)
    return true;
  if (Nc <= 0 || Nr <= 0)
    return false;
  const int32_t oldRows = FNRow;
  const size_t oldCols = size_t(FNCol) + 1;
  const int32_t oldAllocated = FRAllocated;
  bool ok = true;
  // The tables are rebuilt only for a new column count or for rows beyond the allocation.
  // Otherwise only the row count moves, and rows above it keep their old handles.
  if (Nc != FNCol || Nr > FRAllocated)
    ok = resizeTables(Nc, Nr);
  else
    FNRow = Nr;
  if (ok) {
    // Rows that come back hold nothing of their former contents. Only rows
    // that were allocated before can hold any, and only in the columns kept
    // (new columns and new rows start empty): column by column.
    const int32_t stale = std::min(FNRow, oldAllocated);
    if (stale > oldRows) {
      // Only columns that existed before can hold old handles; the min covers tables that just
      // lost columns.
      const size_t kept = std::min(oldCols, FPoiArray.size());
      for (size_t c = 0; c < kept; ++c)
        std::fill(FPoiArray[c].begin() + oldRows, FPoiArray[c].begin() + stale, 0u);
      std::fill(FRowAttrib.begin() + oldRows, FRowAttrib.begin() + stale, uint8_t(0));
    }
    // Every successful resize drops any sort order.
    resetSortIndex();
  }
  // Fires even when ok is false, once the arguments have passed the checks.
  Changed();
  return ok;
}

int32_t TStringArray::AddRow() {
  (void)Resize(FNCol, FNRow + 1);
  return FNRow;
}

// ---- cells -------------------------------------------------------------------------

std::string TStringArray::GetString(int32_t c, int32_t r) const {
  if (!inRange(c, r))
    return std::string();
  // Copied, because the view into the store can go stale on the next write.
  return std::string(cellText(c, physRow(r)));
}

void TStringArray::SetString(int32_t c, int32_t r, const std::string &s) {
  if (!inRange(c, r))
    return;
  // Cuts at 255 characters by the UTF-8 reading; storeText then applies the cell form.
  storeText(c, physRow(r), cutToCell(s));
  Changed();
}

double TStringArray::GetAsNumber(int32_t c, int32_t r) const {
  const std::string text = GetString(c, r);
  // For example, " 3,5 " becomes "3.5" and reads as 3.5. Only blanks that StripLTBlanks removes
  // are dropped.
  const std::string t = ReplaceCharInString(StripLTBlanks(text), ',', '.');
  if (t.empty())
    return 0.0;
  double v = 0;
  int code = 0;
  // A nonzero code from Val marks text that is not a number.
  Val(t, v, code);
  if (code != 0)
    raiseStrArray("invalid numeric string: [" + std::to_string(c) + "," + std::to_string(r) +
                  "]: " + text);
  return v;
}

int32_t TStringArray::GetAsInteger(int32_t c, int32_t r) const {
  const double v = GetAsNumber(c, r);
  // Values beyond the range clamp to ±2147483647, so -2147483648 never comes back.
  if (v < -2147483647.0)
    return -2147483647;
  if (v > 2147483647.0)
    return 2147483647;
  return int32_t(Round(v));
}

uint8_t TStringArray::GetRowAttrib(int32_t r) const {
  if (r < 1 || r > FNRow)
    return 0;
  // Looked up through the physical row, so an attribute stays with its row when the index is
  // sorted.
  return FRowAttrib[size_t(physRow(r) - 1)];
}

void TStringArray::SetRowAttrib(int32_t r, uint8_t b) {
  if (r < 1 || r > FNRow)
    return;
  FRowAttrib[size_t(physRow(r) - 1)] = b;
  Changed();
}

uint8_t TStringArray::GetColAttrib(int32_t c) const {
  if (c < 1 || c > FNCol)
    return 0;
  // The vector is 0-based and has no slot for column 0.
  return FColAttrib[size_t(c - 1)];
}

void TStringArray::SetColAttrib(int32_t c, uint8_t b) {
  if (c < 1 || c > FNCol)
    return;
  FColAttrib[size_t(c - 1)] = b;
  Changed();
}

int32_t TStringArray::GetSortOrder(int32_t ix) const {
  if (ix < 1 || ix > FNRow)
    return -1;
  return FSortIx[size_t(ix - 1)];
}

void TStringArray::SetSortOrder(int32_t ix, int32_t Position) {
  if (ix < 1 || ix > FNRow || Position < 1 || Position > FNRow)
    return;
  // Not checked for being a permutation, and no event fires.
  FSortIx[size_t(ix - 1)] = Position;
}

void TStringArray::Changed() {
  if (OnChange)
    OnChange(this);
}

// ---- rows and whole contents ------------------------------------------------------

void TStringArray::InsertRow(int32_t r) {
  if (r < 1 || r > FNRow)
    return;
  // p is the physical row that logical row r shows now; the new empty row takes that physical
  // position.
  const int32_t p = physRow(r);
  const int32_t n = FNRow;
  // The view order is saved before Resize resets the index to the identity.
  std::vector<int32_t> order(FSortIx.begin(), FSortIx.begin() + n);
  if (!Resize(FNCol, n + 1))
    return;
  // Shifts physical rows p..n up by one, working from the top down so that each row is copied
  // before it is overwritten. cellText points into the store, which cellForm copies before
  // writing.
  for (int32_t a = n; a >= p; --a) {
    for (int32_t c = 0; c <= FNCol; ++c) {
      storeText(c, a + 1, cellText(c, a));
      Changed();
    }
    FRowAttrib[size_t(a)] = FRowAttrib[size_t(a - 1)];
  }
  // Leaves row p empty. Each cell keeps or gets an entry with count 0 rather than handle 0.
  for (int32_t c = 0; c <= FNCol; ++c) {
    storeText(c, p, std::string_view());
    Changed();
  }
  FRowAttrib[size_t(p - 1)] = 0;
  // Example: n = 3, order [3,1,2], r = 1, so p = 3. Shifting gives [4,1,2], and inserting p at
  // index 0 gives [3,4,1,2].
  for (int32_t &e : order)
    if (e >= p)
      ++e;
  order.insert(order.begin() + (r - 1), p);
  std::copy(order.begin(), order.end(), FSortIx.begin());
}

void TStringArray::RemoveRow(int32_t r) {
  if (r < 1 || r > FNRow)
    return;
  // Resize refuses 0 rows, so the last remaining row is emptied in place instead.
  if (FNRow == 1) {
    const int32_t p = physRow(1);
    for (int32_t c = 0; c <= FNCol; ++c) {
      storeText(c, p, std::string_view());
      Changed();
    }
    FRowAttrib[size_t(p - 1)] = 0;
    return;
  }
  const int32_t p = physRow(r);
  const int32_t n = FNRow;
  // Shifts physical rows p+1..n down by one, bottom up. Physical row n keeps its handles until a
  // later Resize clears it.
  for (int32_t a = p; a < n; ++a) {
    for (int32_t c = 0; c <= FNCol; ++c) {
      storeText(c, a, cellText(c, a + 1));
      Changed();
    }
    FRowAttrib[size_t(a - 1)] = FRowAttrib[size_t(a)];
  }
  // Example: order [2,3,1] with r = 1, so p = 2. Erasing gives [3,1], and decrementing entries
  // above 2 gives [2,1].
  std::vector<int32_t> order(FSortIx.begin(), FSortIx.begin() + n);
  order.erase(order.begin() + (r - 1));
  for (int32_t &e : order)
    if (e > p)
      --e;
  // Resize resets the index, so the saved order is written back only after it succeeds.
  if (Resize(FNCol, n - 1))
    std::copy(order.begin(), order.end(), FSortIx.begin());
}

void TStringArray::CopyRow(int32_t Source, int32_t Target) {
  if (Source < 1 || Source > FNRow || Target < 1 || Target > FNRow)
    return;
  // Source equal to Target rewrites each cell with itself, which reuses the entry.
  const int32_t ps = physRow(Source);
  const int32_t pt = physRow(Target);
  for (int32_t c = 0; c <= FNCol; ++c) {
    storeText(c, pt, cellText(c, ps));
    Changed();
  }
  FRowAttrib[size_t(pt - 1)] = FRowAttrib[size_t(ps - 1)];
}

void TStringArray::Clear() {
  // Only handles of the first FNRow rows are zeroed.
  for (auto &col : FPoiArray)
    std::fill(col.begin(), col.begin() + FNRow, 0);
  resetSortIndex();
  std::fill(FRowAttrib.begin(), FRowAttrib.begin() + FNRow, 0);
  std::fill(FColAttrib.begin(), FColAttrib.end(), 0);
  // The first block is kept and any others are released. Resetting its free offset abandons all
  // old entries at once.
  if (FNumPoolAddr > 1) {
    FStgPool.resize(1);
    FFirstFree.resize(1);
    FNumPoolAddr = 1;
  }
  FFirstFree[0] = 1;
}

void TStringArray::Fill(const std::string &s) {
  // An empty s takes the Clear path, which fires no event; otherwise each SetString fires
  // OnChange.
  if (s.empty()) {
    Clear();
    return;
  }
  for (int32_t c = 0; c <= FNCol; ++c)
    for (int32_t r = 1; r <= FNRow; ++r)
      SetString(c, r, s);
}

bool TStringArray::ColumnEmpty(int32_t ACol) const {
  if (ACol < 0 || ACol > FNCol)
    return true;
  // Scans physical rows, since the order does not matter for emptiness. Column 0 is accepted here.
  for (int32_t p = 1; p <= FNRow; ++p)
    if (!blanksOnly(cellText(ACol, p)))
      return false;
  return true;
}

bool TStringArray::RowEmpty(int32_t ARow) const {
  if (ARow < 1 || ARow > FNRow)
    return true;
  const int32_t p = physRow(ARow);
  // Column 0 is not examined for a row.
  for (int32_t c = 1; c <= FNCol; ++c)
    if (!blanksOnly(cellText(c, p)))
      return false;
  return true;
}

// ---- searching ---------------------------------------------------------------------

bool TStringArray::findCell(const std::string &FindStr, bool MatchCase, int32_t ColLow,
                            int32_t ColHigh, int32_t RowLow, int32_t RowHigh, bool Exact,
                            int32_t &Col, int32_t &Row) const {
  const std::string f = MatchCase ? FindStr : LowerCase(FindStr);
  int32_t cl = ColLow, ch = ColHigh, rl = RowLow, rh = RowHigh;
  // Either column bound at -1 selects all columns, but rows need both bounds at -1. A single -1
  // row bound is just clamped to 1, so RowLow -1 with RowHigh 5 searches rows 1..5.
  if (cl == -1 || ch == -1) {
    cl = 0;
    ch = FNCol;
  }
  if (rl == -1 && rh == -1) {
    rl = 1;
    rh = FNRow;
  }
  cl = clampTo(cl, 0, FNCol);
  ch = clampTo(ch, 0, FNCol);
  rl = clampTo(rl, 1, FNRow);
  rh = clampTo(rh, 1, FNRow);
  if (cl > ch)
    std::swap(cl, ch);
  if (rl > rh)
    std::swap(rl, rh);
  // Reused across cells; t views it, so lowered must stay unchanged until the comparison is done.
  std::string lowered;
  for (int32_t r = rl; r <= rh; ++r) {
    const int32_t p = physRow(r);
    for (int32_t c = cl; c <= ch; ++c) {
      std::string_view t = cellText(c, p);
      if (!MatchCase) {
        lowered = LowerCase(std::string(t));
        t = lowered;
      }
      // Exact matching compares whole texts, so an empty FindStr matches an empty cell.
      const bool match = Exact ? t == f : !f.empty() && t.find(f) != std::string_view::npos;
      if (match) {
        Col = c;
        Row = r;
        return true;
      }
    }
  }
  return false;
}

bool TStringArray::FindCell(const std::string &FindStr, bool MatchCase, int32_t ColLow,
                            int32_t ColHigh, int32_t RowLow, int32_t RowHigh, int32_t &Col,
                            int32_t &Row) const {
  return findCell(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, false, Col, Row);
}

bool TStringArray::FindCellExact(const std::string &FindStr, bool MatchCase, int32_t ColLow,
                                 int32_t ColHigh, int32_t RowLow, int32_t RowHigh, int32_t &Col,
                                 int32_t &Row) const {
  return findCell(FindStr, MatchCase, ColLow, ColHigh, RowLow, RowHigh, true, Col, Row);
}

bool TStringArray::FindCellInSortedColumn(const std::string &FindStr, bool MatchCase, int32_t ColIx,
                                          int32_t RowLow, int32_t RowHigh, bool ColIsAscending,
                                          int32_t &Row) const {
  const std::string f = MatchCase ? FindStr : LowerCase(FindStr);
  int32_t low = RowLow, high = RowHigh;
  if (low == -1 && high == -1) {
    low = 1;
    high = FNRow;
  }
  // The column is only clamped; -1 becomes column 0, not every column.
  const int32_t col = clampTo(ColIx, 0, FNCol);
  low = clampTo(low, 1, FNRow);
  high = clampTo(high, 1, FNRow);
  if (low > high)
    std::swap(low, high);
  // Returns a copy, since the lowered text cannot be a view into the store.
  auto text = [&](int32_t r) {
    const std::string_view t = cellText(col, physRow(r));
    return MatchCase ? std::string(t) : LowerCase(std::string(t));
  };
  bool found = false;
  Row = (low + high) / 2;
  // Bisection over low..high with std::string's byte order. For an ascending column, a key below
  // the cell text moves high down to mid; for a descending column it moves low up past mid.
  while (!found && low < high) {
    const int32_t mid = (low + high) / 2;
    Row = mid;
    const std::string t = text(mid);
    if (t == f) {
      found = true;
    } else {
      const bool less = f < t;
      if (less == ColIsAscending)
        high = mid;
      else
        low = mid + 1;
    }
  }
  // The range has closed to one row, which is tested directly.
  if (!found) {
    Row = low;
    found = text(low) == f;
  }
  // Example: ascending rows "a","b","b","b","c" searching for "b". Row 3 is hit first and the walk
  // stops at row 2, possibly below RowLow.
  if (found)
    while (Row > 1 && text(Row - 1) == f)
      --Row;
  return found;
}

// ---- sorting -----------------------------------------------------------------------

void TStringArray::BeforeSortExchange(const std::string &InString, std::string &OutString) {
  OutString = InString;
  if (OnBeforeSortExchange)
    OnBeforeSortExchange(this, InString, OutString);
}

int TStringArray::compareKeys(int32_t Col, int32_t i, int32_t j) {
  // A column out of range makes both keys empty, so every pair compares equal.
  const bool haveCol = Col >= 0 && Col <= FNCol;
  const std::string_view a = haveCol ? cellText(Col, physRow(i)) : std::string_view();
  const std::string_view b = haveCol ? cellText(Col, physRow(j)) : std::string_view();
  // Without a handler the stored views are compared directly, with no copies.
  if (!OnBeforeSortExchange)
    return compareLowerAZ(a, b);
  // The handler takes std::string, so the views are copied; the keys land in the reused scratch
  // strings.
  const std::string inA(a), inB(b);
  BeforeSortExchange(inA, FKey1);
  BeforeSortExchange(inB, FKey2);
  return compareLowerAZ(FKey1, FKey2);
}

void TStringArray::Sort(int32_t Col, int32_t ColSec, bool Ascending) {
  if (OnPercentDone)
    OnPercentDone(this, 0);
  const int32_t n = FNRow;
  // The number of comparisons the passes will make at least: every pass
  // down to gap 1, then one pass at gap 1.
  auto nextGap = [](int32_t g) {
    // Divides by 1.3 and truncates, never going below 1. For n = 10 the gaps are 7,5,3,2,1, so
    // total = 3+5+7+8+9 + 10 = 42.
    const int32_t ng = int32_t(static_cast<long double>(g) / 1.3L);
    return ng == 0 ? 1 : ng;
  };
  int64_t total = 0;
  int32_t g = n;
  do {
    g = nextGap(g);
    total += n - g;
  } while (g != 1);
  total += n;
  if (n > 1) {
    int64_t k = 0;
    g = n;
    bool exchanged;
    do {
      g = nextGap(g);
      exchanged = false;
      // Compares logical rows i and i+g and swaps only their index entries; texts never move.
      for (int32_t i = 1; i + g <= n; ++i) {
        int cmp = compareKeys(Col, i, i + g);
        if (cmp == 0 && ColSec >= 1)
          cmp = compareKeys(ColSec, i, i + g);
        // Only strictly misordered pairs are exchanged, so equal keys keep their order.
        if (Ascending ? cmp > 0 : cmp < 0) {
          std::swap(FSortIx[size_t(i - 1)], FSortIx[size_t(i + g - 1)]);
          exchanged = true;
        }
        ++k;
      }
      if (OnPercentDone)
        OnPercentDone(this, int32_t(Round(double(k) / double(total) * 100.0)));
    } while (g != 1 || exchanged);
    Changed();
  }
  if (OnPercentDone)
    OnPercentDone(this, 100);
}

void TStringArray::UnSort() {
  resetSortIndex();
  Changed();
}

void TStringArray::CommitSorting() {
  // Snapshots are needed because the permutation reads rows that it has already overwritten.
  // Example: with index [3,1,2], physical row 1 receives old row 3's handles.
  const std::vector<std::vector<uint32_t>> handles = FPoiArray;
  const std::vector<uint8_t> attribs = FRowAttrib;
  for (int32_t i = 1; i <= FNRow; ++i) {
    const size_t from = size_t(FSortIx[size_t(i - 1)] - 1);
    for (size_t c = 0; c < FPoiArray.size(); ++c)
      FPoiArray[c][size_t(i - 1)] = handles[c][from];
    FRowAttrib[size_t(i - 1)] = attribs[from];
  }
  // The rows now stand in their logical order, so the identity index shows the same view.
  resetSortIndex();
}

void TStringArray::GarbageCollection() {
  // The handles of each block in visiting order (columns outer, rows inner).
  std::vector<std::vector<uint32_t *>> byBlock(static_cast<size_t>(FNumPoolAddr));
  for (auto &col : FPoiArray)
    for (int32_t p = 1; p <= FNRow; ++p) {
      uint32_t &h = col[size_t(p - 1)];
      const uint32_t block = h >> 16;
      // Handle 0 and offset 0 have no entry and are skipped.
      if (block >= 1 && block <= uint32_t(FNumPoolAddr) && (h & 0xFFFF) >= 1)
        byBlock[block - 1].push_back(&h);
    }
  // New offset of each old entry, so that an entry two handles share (after
  // SetSortOrder broke the index) is copied once and the block cannot overflow.
  std::vector<uint16_t> moved(size_t(kBlockSize) + 1, 0);
  // Records which slots of moved were set, so only those are cleared between blocks.
  std::vector<uint32_t> touched;
  for (int32_t j = 1; j <= FNumPoolAddr; ++j) {
    const TStringPool &old = *FStgPool[size_t(j - 1)];
    auto fresh = std::make_unique<TStringPool>();
    int32_t f = 1;
    for (uint32_t *h : byBlock[size_t(j - 1)]) {
      const uint32_t off = *h & 0xFFFF;
      if (moved[off] == 0) {
        // Reads the old block, which stays in FStgPool until the swap below. Dead tails of reused
        // entries are not counted, so they are dropped.
        const size_t len = entryText(*h).size();
        (*fresh)[size_t(f - 1)] = old[off - 1]; // the number of characters
        std::memcpy(fresh->data() + f, old.data() + off, len);
        moved[off] = uint16_t(f);
        touched.push_back(off);
        // Entries are packed back to back. Their bytes fit in the old block, so they fit in the
        // new one.
        f += int32_t(len) + 1;
      }
      *h = (uint32_t(j) << 16) | moved[off];
    }
    for (uint32_t off : touched)
      moved[off] = 0;
    touched.clear();
    FStgPool[size_t(j - 1)] = std::move(fresh);
    // The new free offset lets storeText append after the packed entries.
    FFirstFree[size_t(j - 1)] = f;
  }
}

// ---- XML -------------------------------------------------------------------------------

void TStringArray::WriteToOpenXMLFile(TextFile &F, bool CreateHeader,
                                      const std::string &DataID) const {
  TXMLConvWriter w(F, 1);
  w.BeginElement("strarray", "TStringArray", DataID, CreateHeader);
  w.ChildEmpty("numcols", {XMLConvAttr("val", std::to_string(FNCol))});
  w.ChildEmpty("numrows", {XMLConvAttr("val", std::to_string(FNRow))});
  // Written in logical order, so reading the file back makes the sorted view the physical order.
  for (int32_t r = 1; r <= FNRow; ++r)
    for (int32_t c = 0; c <= FNCol; ++c) {
      const std::string_view t = cellText(c, physRow(r));
      // Empty cells, including those of column 0, are left out, and the text is escaped.
      if (!t.empty())
        w.Line("<cell " + XMLConvAttr("col", std::to_string(c)) + " " +
               XMLConvAttr("row", std::to_string(r)) + ">" + XMLConvEscape(std::string(t)) +
               "</cell>");
    }
  w.EndElement();
}

bool TStringArray::ReadFromOpenXMLFile(TextFile &F, const std::string &DataID) {
  // The child names are listed in the order of the switch cases: 0 numcols, 1 numrows, 2 cell.
  TXMLConvReader rd(F, "strarray", {"numcols", "numrows", "cell"});
  if (!rd.FindElement(DataID))
    return false;
  struct Cell {
    int32_t c, r;
    std::string text;
  };
  std::vector<Cell> cells;
  // A size missing from the element keeps the present one.
  int32_t nc = FNCol, nr = FNRow;
  while (rd.NextChild()) {
    // The scan position starts at 1 for each child.
    int32_t pos = 1;
    switch (rd.Index()) {
    case 0: nc = ScanDecimalInString(rd.Attrib("val"), pos); break;
    case 1: nr = ScanDecimalInString(rd.Attrib("val"), pos); break;
    case 2: {
      int32_t pc = 1, pr = 1;
      const int32_t c = ScanDecimalInString(rd.Attrib("col"), pc);
      const int32_t r = ScanDecimalInString(rd.Attrib("row"), pr);
      // Cells are collected first, because their range can only be checked against the final size.
      cells.push_back({c, r, rd.Text()});
      break;
    }
    default: break;
    }
  }
  // An element cut before its closing tag returns false before anything is built.
  if (!rd.Closed())
    return false; // a cut element leaves the array as it was
  // A size that cannot be had keeps the present one.
  if (nc < 1 || nr < 1) {
    nc = FNCol;
    nr = FNRow;
  }
  // Empty cells are not written, so the size is a claim the cells cannot
  // confirm: it is taken up to MaxXMLClaimCells, and beyond only as far as
  // the element holds cells (4 table entries per cell read). A column costs
  // its own bookkeeping besides its entries: counted as 16 entries.
  const int64_t claimed = (int64_t(nc) + 1) * (int64_t(nr) + 16);
  if (claimed > std::max<int64_t>(MaxXMLClaimCells, 4 * int64_t(cells.size())))
    return false;
  // Built aside and swapped in, so the array changes only when complete.
  TStringArray fresh(nullptr);
  fresh.FAllocRowsBy = FAllocRowsBy;
  if (!fresh.Resize(nc, nr))
    return false;
  // Cells outside the size are dropped. A repeated cell overwrites, so the last one wins.
  for (const Cell &cell : cells)
    if (fresh.inRange(cell.c, cell.r))
      fresh.storeText(cell.c, fresh.physRow(cell.r), cutToCell(cell.text));
  swapContents(fresh);
  // The events stay with this array, since swapContents does not exchange them.
  Changed();
  return true;
}

void TStringArray::swapContents(TStringArray &Other) {
  // The events, AllocRowsBy and the scratch keys are not exchanged.
  std::swap(FNCol, Other.FNCol);
  std::swap(FNRow, Other.FNRow);
  std::swap(FRAllocated, Other.FRAllocated);
  std::swap(FNumPoolAddr, Other.FNumPoolAddr);
  FFirstFree.swap(Other.FFirstFree);
  FPoiArray.swap(Other.FPoiArray);
  FSortIx.swap(Other.FSortIx);
  FStgPool.swap(Other.FStgPool);
  FRowAttrib.swap(Other.FRowAttrib);
  FColAttrib.swap(Other.FColAttrib);
}

void TStringArray::SaveAsXMLFile(const std::string &FName, const std::string &DataID) const {
  TextFile f(FName);
  // Rewrite opens the file for writing from the start, and the element is written with its XML
  // declaration.
  f.Rewrite();
  WriteToOpenXMLFile(f, true, DataID);
  f.Close();
}

bool TStringArray::LoadFromXMLFile(const std::string &FName, const std::string &DataID) {
  TextFile f(FName);
  // Close runs whether or not the read found the element.
  f.Reset();
  const bool ok = ReadFromOpenXMLFile(f, DataID);
  f.Close();
  return ok;
}

} // namespace zyr
