/*
 * Implements the component ownership tree, the stream classes and the string list. A component
 * joins its owner's list in its constructor and deletes its owned components in its destructor.
 * Free notifications are kept on both sides, so either destruction can tell the other. TStream
 * builds Position, Size, exact buffer moves, copying and Latin-1 text on three virtual primitives:
 * Read, Write and Seek. The file stream sits on POSIX descriptors and, with fmCreate, on a
 * TSafeSave. TStringList fires OnChange outside BeginUpdate/EndUpdate brackets and uses binary
 * search while sorted.
 */
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_FileCheck.h"
#include "platform/ZYP_Published_p.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

#include "platform/ZYP_SafeSave.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// ---- TObject / TPersistent -------------------------------------------------

TObject::~TObject() = default;

// Demangles the dynamic type's name, falling back to the raw typeid name if demangling fails.
std::string TObject::ClassName() const {
  const char *mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void *)> dem(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && dem ? dem.get() : mangled;
  // Drop namespaces: "zyr::TMatrix" -> "TMatrix" (template arguments stay).
  const size_t lt = n.find('<');
  // The search for "::" starts at the first '<', so only the outer name's namespace is cut:
  // "zyr::TList<zyr::TItem>" gives "TList<zyr::TItem>". Without a '<', lt is npos and the last
  // "::" anywhere is used.
  const size_t colon = n.rfind("::", lt);
  if (colon != std::string::npos)
    n.erase(0, colon + 2);
  return n;
}

TPersistent::~TPersistent() = default;

// A null Source raises here, before any virtual call, with only this object's class in the
// message.
void TPersistent::Assign(const TPersistent *Source) {
  if (Source == nullptr)
    throw EConvertError("Cannot assign a nil to a " + ClassName());
  Source->AssignTo(this);
}

// Reached when neither Assign nor AssignTo of a subclass handled the pair; both class names go
// into the message.
void TPersistent::AssignTo(TPersistent *Dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

// ---- TComponent ----------------------------------------------------------

EComponentError::~EComponentError() = default;

// Registering through InsertComponent applies the owner's duplicate-name check and sends its
// opInsert Notification.
TComponent::TComponent(TComponent *AOwner) {
  if (AOwner != nullptr)
    AOwner->InsertComponent(this);
}

// csDestroying is set first so that RemoveComponent calls made while owned components go away send
// no Notification back to this object.
TComponent::~TComponent() {
  FComponentState.Include(csDestroying);
  // Tell whoever asked that we are going.
  std::vector<TComponent *> notifies;
  // The loop runs over a local copy, so Notification handlers that change FFreeNotifies do not
  // disturb the iteration.
  notifies.swap(FFreeNotifies);
  for (TComponent *c : notifies) {
    // Each partner drops this object from its own list before being told, so it never keeps a
    // pointer to a destroyed component.
    auto &back = c->FFreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
    c->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr)
    FOwner->RemoveComponent(this);
}

// The Qt parent is the owner's Qt object, or none when the owner has none.
TNonVisualComponent::TNonVisualComponent(TComponent *AOwner)
    : published::TPublishedBase<QObject>(AOwner != nullptr ? AOwner->QtObject() : nullptr),
      TComponent(AOwner) {}

TNonVisualComponent::~TNonVisualComponent() = default;

void TNonVisualComponent::SetName(const std::string &NewName) {
  // The component-level check runs first, so an invalid or duplicate name throws before the Qt
  // object name changes.
  TComponent::SetName(NewName);
  setObjectName(QString::fromStdString(NewName));
  published::NameGiven(this);
}

TComponent *TComponent::Components(int index) const {
  if (index < 0 || index >= int(FComponents.size()))
    return nullptr;
  return FComponents[size_t(index)];
}

// Linear search of the owner's list; -1 without an owner.
int TComponent::ComponentIndex() const {
  if (FOwner == nullptr)
    return -1;
  auto &v = FOwner->FComponents;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : int(it - v.begin());
}

// Names compare without regard to case (SameText), and an empty name never matches, so unnamed
// components can share the owner.
TComponent *TComponent::FindComponent(const std::string &AName) const {
  if (AName.empty())
    return nullptr;
  for (TComponent *c : FComponents)
    if (SameText(c->FName, AName))
      return c;
  return nullptr;
}

// Inserting a component this object already owns does nothing. Inserting one owned elsewhere moves
// it, and its old owner is told with opRemove.
void TComponent::InsertComponent(TComponent *AComponent) {
  if (AComponent == nullptr || AComponent->FOwner == this)
    return;
  // The name is checked before the component leaves its old owner, so a clash leaves it where it
  // was.
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr)
    throw EComponentError("A component named " + AComponent->FName + " already exists");
  if (AComponent->FOwner != nullptr)
    AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  notifyOwnedOfInsert(AComponent);
}

void TComponent::notifyOwnedOfInsert(TComponent *c) {
  if (!FComponentState.Contains(csDestroying))
    Notification(c, opInsert);
}

// Components owned by someone else are ignored; the Notification goes out before the entry leaves
// the list.
void TComponent::RemoveComponent(TComponent *AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this)
    return;
  if (!FComponentState.Contains(csDestroying))
    Notification(AComponent, opRemove);
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent),
                    FComponents.end());
  AComponent->FOwner = nullptr;
}

// Nulling FOwner before delete keeps the child's destructor from calling RemoveComponent, so this
// owner gets no opRemove for it.
void TComponent::DestroyComponents() {
  // Last created goes first; each destructor removes itself from the list.
  while (!FComponents.empty()) {
    TComponent *c = FComponents.back();
    FComponents.pop_back();
    c->FOwner = nullptr;
    delete c;
  }
}

namespace {
// ASCII letters, '_' and digits, with no digit first: "_a1" passes, "1a" and "a-b" fail.
bool isIdent(const std::string &s) {
  if (s.empty())
    return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(s[0]))
    return false;
  for (char c : s)
    if (!alpha(c) && !(c >= '0' && c <= '9'))
      return false;
  return true;
}
} // namespace

// An empty name is accepted and clears the name. Uniqueness is only checked against the same
// owner's components.
void TComponent::SetName(const std::string &NewName) {
  if (NewName == FName)
    return;
  if (!NewName.empty() && !isIdent(NewName))
    throw EComponentError("'" + NewName + "' is not a valid component name");
  if (FOwner != nullptr && !NewName.empty()) {
    TComponent *other = FOwner->FindComponent(NewName);
    if (other != nullptr && other != this)
      throw EComponentError("A component named " + NewName + " already exists");
  }
  FName = NewName;
}

void TComponent::SetLoading(bool on) {
  if (on)
    FComponentState.Include(csLoading);
  else
    FComponentState.Exclude(csLoading);
}

// Applied recursively to every owned component, so a whole owned tree enters or leaves design
// state together.
void TComponent::SetDesigning(bool on) {
  if (on)
    FComponentState.Include(csDesigning);
  else
    FComponentState.Exclude(csDesigning);
  for (TComponent *c : FComponents)
    c->SetDesigning(on);
}

void TComponent::SetParentComponent(TComponent *) {}

void TComponent::GetChildren(const std::function<void(TComponent *)> &, TComponent *) {}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

// Self and null are ignored. A pair is recorded on both sides only if this side lacks it, so
// repeated calls add no duplicates.
void TComponent::FreeNotification(TComponent *AComponent) {
  if (AComponent == nullptr || AComponent == this)
    return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
  }
}

// Removes the link in both directions.
void TComponent::RemoveFreeNotification(TComponent *AComponent) {
  if (AComponent == nullptr)
    return;
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
  auto &back = AComponent->FFreeNotifies;
  back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::Notification(TComponent *, TOperation) {}

// ---- TStream ------------------------------------------------------------------

TStream::~TStream() = default;

int64_t TStream::Position() { return Seek(0, soCurrent); }

// Costs three seeks: it remembers the position, seeks to the end to learn the size, then restores
// the position.
int64_t TStream::Size() {
  const int64_t pos = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(int64_t) { throw EStreamError("Stream size cannot be changed"); }

// A Count of zero or less moves nothing and cannot fail; a short Read raises.
void TStream::ReadBuffer(void *Buffer, int64_t Count) {
  if (Count > 0 && Read(Buffer, Count) != Count)
    throw EStreamError("Stream read error");
}

// The message comes from the virtual WriteErrorText, so a file stream can name its file and errno.
void TStream::WriteBuffer(const void *Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count)
    throw EStreamError(WriteErrorText());
}

std::string TStream::WriteErrorText() const { return "Stream write error"; }

// With Count 0, Source is rewound and its whole size is copied; otherwise copying starts at
// Source's current position. Data moves in chunks of at most 65537 bytes: Count 100000 goes as
// 65537 then 34463. A short source raises EStreamError through ReadBuffer.
int64_t TStream::CopyFrom(TStream &Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  const int64_t total = Count;
  std::vector<uint8_t> buf(size_t(std::min<int64_t>(Count, 1 << 16)) + 1);
  while (Count > 0) {
    const int64_t n = std::min<int64_t>(Count, int64_t(buf.size()));
    Source.ReadBuffer(buf.data(), n);
    WriteBuffer(buf.data(), n);
    Count -= n;
  }
  return total;
}

void TStream::WriteText(const std::string &utf8) {
  const std::string b = Utf8ToLatin1(utf8);
  WriteBuffer(b.data(), int64_t(b.size()));
}

// Reads in chunks of up to 16 MiB and stops early at the end of the stream, so fewer than Count
// bytes may come back. The conversion to UTF-8 happens once, after all bytes are gathered.
std::string TStream::ReadText(int64_t Count) {
  if (Count <= 0)
    return std::string();
  std::string b(size_t(std::min<int64_t>(Count, 1 << 24)), '\0');
  std::string all;
  while (Count > 0) {
    const int64_t want = std::min<int64_t>(Count, int64_t(b.size()));
    const int64_t got = Read(&b[0], want);
    if (got <= 0)
      break;
    all.append(b, 0, size_t(got));
    Count -= got;
  }
  return Latin1ToUtf8(all);
}

// ---- TFileStream ------------------------------------------------------------

TFileStream::TFileStream(const std::string &FileName, uint16_t Mode) : FFileName(FileName) {
  // fmCreate fills the whole high byte, so the test compares the masked high byte with it rather
  // than testing a single bit.
  if ((Mode & 0xFF00) == fmCreate) {
    FSave = std::make_unique<TSafeSave>();
    // Open returns an errno value, given to strerror directly.
    const int rc = FSave->Open(FileName);
    if (rc != 0)
      throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(rc));
    FHandle = FSave->Handle();
    // Records how many exceptions are in flight now, so the destructor can tell whether it runs
    // during unwinding caused by a later exception.
    FUncaught = std::uncaught_exceptions();
    return;
  }
  if ((Mode & 3) == fmOpenRead) {
    int e = 0;
    FHandle = OpenRegularFileForReading(FileName, e);
    if (FHandle < 0)
      throw EFOpenError("Cannot open file \"" + FileName + "\". " + ReadOpenErrorText(e));
    return;
  }
  // Only modes with low bits 1, 2 or 3 get here; 3 falls to the default and opens read-only.
  int flags = O_CLOEXEC;
  switch (Mode & 3) {
  case fmOpenWrite: flags |= O_WRONLY; break;
  case fmOpenReadWrite: flags |= O_RDWR; break;
  default: flags |= O_RDONLY;
  }
  FHandle = ::open(FileName.c_str(), flags);
  if (FHandle >= 0) {
    struct stat st;
    // Opening a directory read-only can succeed under POSIX, so fstat rejects it and the error is
    // reported as EISDIR.
    if (fstat(FHandle, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(FHandle);
      FHandle = -1;
      errno = EISDIR;
    }
  }
  if (FHandle < 0)
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
}

// Destructors must not throw, so a failed Commit is ignored here; Close is the place to learn of
// it.
TFileStream::~TFileStream() {
  if (FSave) {
    if (FSave->IsOpen() && FWriteError == 0 && std::uncaught_exceptions() <= FUncaught)
      (void)FSave->Commit();
    else
      FSave->Discard();
  } else if (FHandle >= 0) {
    ::close(FHandle);
  }
}

void TFileStream::Close() {
  // FHandle is cleared before anything can throw, so later reads and writes use -1 and move
  // nothing. A second Close returns early for a created file, or finds nothing to close for an
  // opened one.
  const int h = FHandle;
  FHandle = -1;
  int rc = 0;
  if (FSave) {
    if (!FSave->IsOpen())
      return;
    // A recorded write error wins over committing: the new content is discarded and the first
    // error is reported.
    if (FWriteError != 0) {
      rc = FWriteError;
      FSave->Discard();
    } else {
      rc = FSave->Commit();
    }
  } else if (h >= 0 && ::close(h) != 0) {
    rc = errno;
  }
  if (rc != 0)
    throw EFCreateError(FileErrorText("Cannot write file", FFileName, rc));
}

// Falls back to EBADF when no write error was recorded.
std::string TFileStream::WriteErrorText() const {
  return FileErrorText("Stream write error: cannot write file", FFileName,
                       FWriteError != 0 ? FWriteError : EBADF);
}

// Loops until Count bytes are read, retrying EINTR; end of file or an error ends the loop with a
// short count, which ReadBuffer turns into an exception.
int64_t TFileStream::Read(void *Buffer, int64_t Count) {
  if (Count <= 0)
    return 0;
  int64_t done = 0;
  auto *p = static_cast<char *>(Buffer);
  while (done < Count) {
    const ssize_t r = ::read(FHandle, p + done, size_t(Count - done));
    if (r < 0 && errno == EINTR)
      continue;
    if (r <= 0)
      break;
    done += r;
  }
  return done;
}

int64_t TFileStream::Write(const void *Buffer, int64_t Count) {
  if (Count <= 0)
    return 0;
  int64_t done = 0;
  auto *p = static_cast<const char *>(Buffer);
  while (done < Count) {
    const ssize_t r = ::write(FHandle, p + done, size_t(Count - done));
    if (r < 0 && errno == EINTR)
      continue;
    // A write of 0 bytes is recorded as ENOSPC; only the first error is kept.
    if (r <= 0) {
      // Kept for the message, and so that the new file is not put in place.
      if (FWriteError == 0)
        FWriteError = r < 0 ? errno : ENOSPC;
      break;
    }
    done += r;
  }
  return done;
}

// Any lseek failure raises, including a resulting position before 0.
int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int whence = Origin == soBeginning ? SEEK_SET : Origin == soCurrent ? SEEK_CUR : SEEK_END;
  const off_t r = ::lseek(FHandle, off_t(Offset), whence);
  if (r < 0)
    throw EStreamError("Stream seek error: " + std::string(std::strerror(errno)));
  return int64_t(r);
}

// After truncating, a position past the new end is pulled back to it.
void TFileStream::SetSize(int64_t NewSize) {
  if (NewSize < 0 || ::ftruncate(FHandle, off_t(NewSize)) != 0)
    throw EStreamError("Stream size cannot be changed");
  if (Position() > NewSize)
    Seek(NewSize, soBeginning);
}

// ---- TMemoryStream -------------------------------------------------------------

TMemoryStream::TMemoryStream() = default;
TMemoryStream::~TMemoryStream() = default;

// FPosition may lie past the end after Seek; avail is then negative and nothing is read.
int64_t TMemoryStream::Read(void *Buffer, int64_t Count) {
  const int64_t avail = int64_t(FData.size()) - FPosition;
  if (Count <= 0 || avail <= 0)
    return 0;
  const int64_t n = std::min(Count, avail);
  std::memcpy(Buffer, FData.data() + FPosition, size_t(n));
  FPosition += n;
  return n;
}

int64_t TMemoryStream::Write(const void *Buffer, int64_t Count) {
  if (Count <= 0)
    return 0;
  // Growing with resize zero-fills. For example, with size 4, Seek(10, soBeginning) and a 2-byte
  // Write, the size becomes 12 and bytes 4 to 9 are 0.
  const int64_t end = FPosition + Count;
  if (end > int64_t(FData.size())) {
    try {
      FData.resize(size_t(end));
    } catch (const std::bad_alloc &) {
      throw EOutOfMemory("Out of memory while expanding memory stream");
    }
  }
  std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
  FPosition = end;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t np = Offset;
  if (Origin == soCurrent)
    np += FPosition;
  else if (Origin == soEnd)
    np += int64_t(FData.size());
  if (np < 0)
    throw EStreamError("Stream seek error: negative position");
  // Positions beyond the end are allowed; the next Write fills the gap with 0.
  FPosition = np;
  return FPosition;
}

// Shrinking also pulls the position back to the new end; growing zero-fills.
void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0)
    throw EStreamError("Stream size cannot be changed");
  try {
    FData.resize(size_t(NewSize));
  } catch (const std::bad_alloc &) {
    throw EOutOfMemory("Out of memory while expanding memory stream");
  }
  if (FPosition > NewSize)
    FPosition = NewSize;
}

// shrink_to_fit releases the buffer's capacity as well as its contents.
void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  FPosition = 0;
}

// Rewinds the source and reads all of it, whatever its position was; afterwards this stream's
// position is 0.
void TMemoryStream::LoadFromStream(TStream &Stream) {
  Stream.SetPosition(0);
  const int64_t n = Stream.Size();
  SetSize(n);
  if (n > 0)
    Stream.ReadBuffer(FData.data(), n);
  FPosition = 0;
}

// Writes the whole buffer regardless of FPosition, at the target's current position.
void TMemoryStream::SaveToStream(TStream &Stream) {
  if (!FData.empty())
    Stream.WriteBuffer(FData.data(), int64_t(FData.size()));
}

void TMemoryStream::LoadFromFile(const std::string &FileName) {
  TFileStream fs(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(fs);
}

// Close is called explicitly so a failed write or replace raises; the destructor alone would keep
// the old file silently.
void TMemoryStream::SaveToFile(const std::string &FileName) {
  TFileStream fs(FileName, fmCreate);
  SaveToStream(fs);
  fs.Close();
}

// ---- TStringStream ------------------------------------------------------------

TStringStream::TStringStream(const std::string &utf8) {
  const std::string b = Utf8ToLatin1(utf8);
  FData.assign(b.begin(), b.end());
}
TStringStream::~TStringStream() = default;

std::string TStringStream::DataString() const { return Latin1ToUtf8(Bytes()); }

std::string TStringStream::Bytes() const {
  return std::string(reinterpret_cast<const char *>(FData.data()), FData.size());
}

// ---- TStringList ------------------------------------------------------------

TStringList::TStringList() = default;
TStringList::~TStringList() = default;

// Only the items (strings and object pointers) are copied, not Sorted, CaseSensitive, Duplicates
// or LineBreak. The update bracket makes the copy fire OnChange at most once.
void TStringList::Assign(const TPersistent *Source) {
  if (auto *sl = dynamic_cast<const TStringList *>(Source)) {
    if (sl == this)
      return;
    BeginUpdate();
    FItems = sl->FItems;
    EndUpdate();
    return;
  }
  TPersistent::Assign(Source);
}

void TStringList::checkIndex(int Index) const {
  if (Index < 0 || Index >= int(FItems.size()))
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

// While an update bracket is open, changes are not reported; EndUpdate reports once when the count
// returns to 0.
void TStringList::changed() {
  if (FUpdateCount == 0 && OnChange)
    OnChange(this);
}

const std::string &TStringList::Strings(int Index) const {
  checkIndex(Index);
  return FItems[size_t(Index)].S;
}

// Refused on a sorted list because changing a string could break the order Find relies on.
// SetObjects is allowed, since objects do not affect the order.
void TStringList::SetStrings(int Index, const std::string &S) {
  checkIndex(Index);
  if (FSorted)
    throw EListError("Operation not allowed on sorted list");
  FItems[size_t(Index)].S = S;
  changed();
}

TObject *TStringList::Objects(int Index) const {
  checkIndex(Index);
  return FItems[size_t(Index)].Obj;
}

void TStringList::SetObjects(int Index, TObject *Obj) {
  checkIndex(Index);
  FItems[size_t(Index)].Obj = Obj;
  changed();
}

// Case-insensitive by default, through CompareText; the same comparison drives sorting, Find,
// IndexOf and IndexOfName.
int TStringList::compare(const std::string &a, const std::string &b) const {
  return FCaseSensitive ? a.compare(b) : CompareText(a, b);
}

int TStringList::Add(const std::string &S) { return AddObject(S, nullptr); }

// Unsorted lists append. Sorted lists insert at Find's position; an existing equal string returns
// its index under dupIgnore, raises under dupError, and is inserted next to under dupAccept.
int TStringList::AddObject(const std::string &S, TObject *Obj) {
  int idx = int(FItems.size());
  if (FSorted) {
    if (Find(S, idx)) {
      if (FDuplicates == dupIgnore)
        return idx;
      if (FDuplicates == dupError)
        throw EListError("String list does not allow duplicates");
    }
  }
  FItems.insert(FItems.begin() + idx, Item{S, Obj});
  changed();
  return idx;
}

void TStringList::Insert(int Index, const std::string &S) {
  if (FSorted)
    throw EListError("Operation not allowed on sorted list");
  if (Index < 0 || Index > int(FItems.size()))
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
  FItems.insert(FItems.begin() + Index, Item{S, nullptr});
  changed();
}

void TStringList::Delete(int Index) {
  checkIndex(Index);
  FItems.erase(FItems.begin() + Index);
  changed();
}

void TStringList::Clear() {
  if (FItems.empty())
    return;
  FItems.clear();
  changed();
}

void TStringList::Exchange(int Index1, int Index2) {
  checkIndex(Index1);
  checkIndex(Index2);
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
  changed();
}

// Both indexes are checked against the current count. Move(0, 2) on [a,b,c] erases a to give
// [b,c], then inserts it at 2 to give [b,c,a].
void TStringList::Move(int CurIndex, int NewIndex) {
  checkIndex(CurIndex);
  checkIndex(NewIndex);
  if (CurIndex == NewIndex)
    return;
  Item it = FItems[size_t(CurIndex)];
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, it);
  changed();
}

// A sorted list uses binary search; otherwise the first equal line wins.
int TStringList::IndexOf(const std::string &S) const {
  if (FSorted) {
    int idx;
    return Find(S, idx) ? idx : -1;
  }
  for (size_t i = 0; i < FItems.size(); ++i)
    if (compare(FItems[i].S, S) == 0)
      return int(i);
  return -1;
}

// lo ends at the insertion point. Without dupAccept, a match sets lo to mid and ends the loop
// there. With dupAccept the search keeps narrowing left, so Index lands on the first of equal
// strings. In [a,b,c], "b" gives true and 1; "bb" gives false and 2.
bool TStringList::Find(const std::string &S, int &Index) const {
  int lo = 0, hi = int(FItems.size()) - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = compare(FItems[size_t(mid)].S, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (FDuplicates != dupAccept)
          lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

// stable_sort keeps equal strings in their earlier relative order.
void TStringList::Sort() {
  if (FItems.size() < 2)
    return;
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const Item &a, const Item &b) { return compare(a.S, b.S) < 0; });
  changed();
}

// Compare sees the list unchanged while the indices are sorted, because FItems is only replaced
// afterwards. FSorted is left as it is.
void TStringList::CustomSort(const std::function<int(const TStringList &, int, int)> &Compare) {
  // Sort indices with the caller's comparison, then permute.
  std::vector<int> idx(FItems.size());
  for (size_t i = 0; i < idx.size(); ++i)
    idx[i] = int(i);
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return Compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(FItems.size());
  for (int i : idx)
    sorted.push_back(FItems[size_t(i)]);
  FItems.swap(sorted);
  changed();
}

// Turning sorting off keeps the current order.
void TStringList::SetSorted(bool v) {
  if (v == FSorted)
    return;
  FSorted = v;
  if (v)
    Sort();
}

// A sorted list is re-sorted because its order depends on the comparison.
void TStringList::SetCaseSensitive(bool v) {
  if (v == FCaseSensitive)
    return;
  FCaseSensitive = v;
  if (FSorted)
    Sort();
}

// The split is at the first '=': "a=b=c" has name "a" and value "b=c". A line without '=' has an
// empty name and value.
std::string TStringList::Names(int Index) const {
  const std::string &s = Strings(Index);
  const size_t p = s.find('=');
  return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int Index) const {
  const std::string &s = Strings(Index);
  const size_t p = s.find('=');
  return p == std::string::npos ? std::string() : s.substr(p + 1);
}

// A linear scan even on a sorted list, since names are prefixes of the sorted strings.
int TStringList::IndexOfName(const std::string &Name) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    const std::string &s = FItems[i].S;
    const size_t p = s.find('=');
    if (p != std::string::npos && compare(s.substr(0, p), Name) == 0)
      return int(i);
  }
  return -1;
}

std::string TStringList::Values(const std::string &Name) const {
  const int i = IndexOfName(Name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

// An empty Value deletes the line. A new name is added through Add, so a sorted list places it in
// order.
void TStringList::SetValues(const std::string &Name, const std::string &Value) {
  const int i = IndexOfName(Name);
  if (Value.empty()) {
    if (i >= 0)
      Delete(i);
    return;
  }
  if (i < 0)
    Add(Name + "=" + Value);
  else {
    FItems[size_t(i)].S = Name + "=" + Value;
    changed();
  }
}

// Each line is followed by the break, so ["a","b"] gives "a\r\nb\r\n" and an empty list gives "".
std::string TStringList::Text() const {
  std::string r;
  for (const Item &it : FItems) {
    r += it.S;
    r += FLineBreak;
  }
  return r;
}

// Splits at LF and drops one CR right before it; a lone CR stays in the line. A final line break
// adds no empty line: "a\r\nb\r\n" gives [a,b], "a\n\nb" gives [a,"",b]. Lines go through Add, so
// sorting and duplicate rules apply.
void TStringList::SetText(const std::string &S) {
  BeginUpdate();
  FItems.clear();
  size_t start = 0;
  while (start < S.size()) {
    size_t lf = S.find('\n', start);
    size_t end = lf == std::string::npos ? S.size() : lf;
    size_t stop = end;
    if (stop > start && S[stop - 1] == '\r')
      --stop;
    Add(S.substr(start, stop - start));
    if (lf == std::string::npos)
      break;
    start = lf + 1;
  }
  EndUpdate();
}

std::string TStringList::CommaText() const {
  std::string r;
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (i > 0)
      r += ',';
    const std::string &s = FItems[i].S;
    // A line is quoted when it is empty or holds a space, comma, quote or control character;
    // quotes inside are doubled. ["a b","x",""] gives "a b",x,"" with those quotes.
    const bool quote =
        s.empty() || s.find_first_of(" ,\"") != std::string::npos ||
        std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (!quote) {
      r += s;
      continue;
    }
    r += '"';
    for (char c : s) {
      if (c == '"')
        r += '"';
      r += c;
    }
    r += '"';
  }
  return r;
}

// Blanks (bytes up to space) separate items as commas do, so an unquoted "a b" yields two items. A
// doubled quote inside quotes yields one quote. "a,,b" gives [a,"",b], and a trailing comma adds
// an empty last item.
void TStringList::SetCommaText(const std::string &S) {
  BeginUpdate();
  FItems.clear();
  size_t i = 0;
  const size_t n = S.size();
  auto skipBlanks = [&] {
    while (i < n && static_cast<unsigned char>(S[i]) <= ' ')
      ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string item;
    if (S[i] == '"') {
      ++i;
      while (i < n) {
        if (S[i] == '"') {
          if (i + 1 < n && S[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += S[i++];
      }
      // Characters right after a closing quote, up to a comma or blank, join the same item.
      while (i < n && S[i] != ',' && static_cast<unsigned char>(S[i]) > ' ')
        item += S[i++];
    } else {
      while (i < n && S[i] != ',' && static_cast<unsigned char>(S[i]) > ' ')
        item += S[i++];
    }
    Add(item);
    skipBlanks();
    if (i < n && S[i] == ',') {
      ++i;
      skipBlanks();
      if (i >= n)
        Add(std::string());
    }
  }
  EndUpdate();
}

// Reads from the current position to the end, not from the start.
void TStringList::LoadFromStream(TStream &Stream) {
  const int64_t left = Stream.Size() - Stream.Position();
  SetText(Stream.ReadText(left));
}

void TStringList::SaveToStream(TStream &Stream) const { Stream.WriteText(Text()); }

void TStringList::LoadFromFile(const std::string &FileName) {
  TFileStream fs(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(fs);
}

// Close raises on a failed write or replace, which the destructor would not.
void TStringList::SaveToFile(const std::string &FileName) const {
  TFileStream fs(FileName, fmCreate);
  SaveToStream(fs);
  fs.Close();
}

void TStringList::BeginUpdate() { ++FUpdateCount; }

// Unbalanced extra calls are ignored while the count is already 0.
void TStringList::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0)
    changed();
}

} // namespace zyr
