// The component model (TObject, TPersistent, TComponent), streams and
// TStringList.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "platform/ZYP_PublishedBase.h"
#include "platform/ZYP_System.h"

namespace zyr {

class TObject;
class TComponent;
class TStream;

using TNotifyEvent = std::function<void(TObject *Sender)>;

class ZYRPLATFORM_EXPORT TObject {
public:
  TObject() = default;
  TObject(const TObject &) = delete;
  TObject &operator=(const TObject &) = delete;
  virtual ~TObject();
  // The class name without namespace ("TMatrix"), used in
  // "Class TName: problem" messages.
  virtual std::string ClassName() const;
};

// Settings objects copy values between each other with Assign.
class ZYRPLATFORM_EXPORT TPersistent : public TObject {
public:
  ~TPersistent() override;
  // Copies Source into this object. The default asks Source to AssignTo
  // this; when neither side knows the other, EConvertError
  // "Cannot assign a TSource to a TDest" is raised.
  virtual void Assign(const TPersistent *Source);

protected:
  virtual void AssignTo(TPersistent *Dest) const;
};

enum TComponentStateItem : uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csUpdating
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : uint8_t { opInsert, opRemove };

// A component is owned by at most one owner, which destroys it. Owned
// components may be destroyed first; they leave their owner's list then.
class ZYRPLATFORM_EXPORT TComponent : public TPersistent {
public:
  explicit TComponent(TComponent *AOwner);
  ~TComponent() override;

  TComponent *Owner() const { return FOwner; }
  const std::string &Name() const { return FName; }
  // Raises EComponentError when the name is not an identifier or another
  // component of the same owner has it (compared without regard to case).
  virtual void SetName(const std::string &NewName);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t t) { FTag = t; }

  int ComponentCount() const { return int(FComponents.size()); }
  // 0-based; nullptr outside the range.
  TComponent *Components(int index) const;
  int ComponentIndex() const;
  TComponent *FindComponent(const std::string &AName) const;
  void InsertComponent(TComponent *AComponent);
  void RemoveComponent(TComponent *AComponent);
  // Destroys every owned component now (a control's destructor calls this
  // before its own parts go away).
  void DestroyComponents();

  TComponentState ComponentState() const { return FComponentState; }
  // Form building in code: SetLoading(true), set properties, then Loaded().
  void SetLoading(bool on);
  void SetDesigning(bool on);
  // Called when all properties are set; clears csLoading.
  virtual void Loaded();

  // Ask to be told (Notification with opRemove) when AComponent goes away.
  void FreeNotification(TComponent *AComponent);
  void RemoveFreeNotification(TComponent *AComponent);

  // The tree a form resource stores: the component whose element holds
  // this one's (a control's parent, a menu item's menu; nullptr: the form
  // itself), set by the reader after creating the component; and the
  // components stored inside this one's element, in order, of those that
  // Root owns.
  virtual TComponent *GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent *Value);
  virtual void GetChildren(const std::function<void(TComponent *)> &Proc, TComponent *Root);

  // The Qt object of the component, through which its published
  // properties are read and written (nullptr for a component without one).
  virtual QObject *QtObject() { return nullptr; }

protected:
  virtual void Notification(TComponent *AComponent, TOperation Operation);
  TComponentState FComponentState;

private:
  void notifyOwnedOfInsert(TComponent *c);
  TComponent *FOwner = nullptr;
  std::string FName;
  int32_t FTag = 0;
  std::vector<TComponent *> FComponents;
  std::vector<TComponent *> FFreeNotifies;
};

// A component without a window (a timer, a menu, a data container): a Qt
// object too, with the owner's Qt object as its parent, so that Qt code
// finds it among the owner's children (findChildren, qobject_cast). The
// owner frees it as every component; Qt deleting the parent first frees
// it the same way.
class ZYRPLATFORM_EXPORT TNonVisualComponent : public published::TPublishedBase<QObject>,
                                             public TComponent {
  Q_OBJECT
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
  // Tag is written to a form resource only while it is not 0.
  Q_INVOKABLE bool qtStoredTag() const { return Tag() != 0; }
  explicit TNonVisualComponent(TComponent *AOwner);
  ~TNonVisualComponent() override;
  void SetName(const std::string &NewName) override;
  QObject *QtObject() override { return this; }
};

class ZYRPLATFORM_EXPORT EComponentError : public Exception {
public:
  using Exception::Exception;
  ~EComponentError() override;
};

// ---- streams --------------------------------------------------------------

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

class ZYRPLATFORM_EXPORT TStream : public TObject {
public:
  ~TStream() override;
  // Reads up to Count bytes; returns how many were read (0 at the end).
  virtual int64_t Read(void *Buffer, int64_t Count) = 0;
  // Writes Count bytes; returns how many were written.
  virtual int64_t Write(const void *Buffer, int64_t Count) = 0;
  // Returns the new position; positions before 0 are refused (EStreamError).
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

  int64_t Position();
  void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize);

  // Exact reads and writes: EStreamError "Stream read error" /
  // "Stream write error" when fewer bytes move (a file stream names its file
  // and the cause).
  void ReadBuffer(void *Buffer, int64_t Count);
  void WriteBuffer(const void *Buffer, int64_t Count);
  // Copies Count bytes from Source (all of it from its start when Count is 0).
  int64_t CopyFrom(TStream &Source, int64_t Count);

  // Text on streams is Latin-1: WriteText converts the UTF-8 text, ReadText
  // reads up to Count bytes and returns them as UTF-8.
  void WriteText(const std::string &utf8);
  std::string ReadText(int64_t Count);

protected:
  // The message of a failed WriteBuffer.
  virtual std::string WriteErrorText() const;
};

enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmShareCompat = 0x0000,
  fmShareExclusive = 0x0010,
  fmShareDenyWrite = 0x0020,
  fmShareDenyRead = 0x0030,
  fmShareDenyNone = 0x0040,
  fmCreate = 0xFF00,
};

class TSafeSave;

class ZYRPLATFORM_EXPORT TFileStream : public TStream {
public:
  // Raises EFOpenError "Cannot open file "name". reason" or EFCreateError
  // "Cannot create file "name". reason". Share flags are accepted and ignored.
  // Opened for reading (fmOpenRead), only a regular file is taken: a pipe,
  // device or socket is refused before it is opened.
  // With fmCreate the stream writes a new content of the file, which
  // replaces the earlier one only at Close (see TSafeSave): until then, and
  // after a failure, the earlier file stays as it was.
  TFileStream(const std::string &FileName, uint16_t Mode);
  // Without raising: a stream made with fmCreate puts its file in place only
  // when no write failed and no exception is on its way (else the earlier
  // file stays). Writers call Close to hear of a failure.
  ~TFileStream() override;
  // Ends the stream's use of the file (further reads and writes move
  // nothing); with fmCreate the new file replaces the earlier one here.
  // Raises EFCreateError "Cannot write file "name": cause" when a write
  // failed or the file cannot be flushed or put in place.
  void Close();
  int64_t Read(void *Buffer, int64_t Count) override;
  int64_t Write(const void *Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;
  const std::string &FileName() const { return FFileName; }

protected:
  std::string WriteErrorText() const override;

private:
  std::string FFileName;
  int FHandle = -1;
  std::unique_ptr<TSafeSave> FSave; // with fmCreate
  int FWriteError = 0;
  int FUncaught = 0;
};

// A stream on a growable block of memory.
class ZYRPLATFORM_EXPORT TMemoryStream : public TStream {
public:
  TMemoryStream();
  ~TMemoryStream() override;
  int64_t Read(void *Buffer, int64_t Count) override;
  int64_t Write(const void *Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return int64_t(FData.size()); }
  void SetSize(int64_t NewSize) override;
  void Clear();
  uint8_t *Memory() { return FData.data(); }
  const uint8_t *Memory() const { return FData.data(); }
  void LoadFromStream(TStream &Stream);
  void SaveToStream(TStream &Stream);
  void LoadFromFile(const std::string &FileName);
  void SaveToFile(const std::string &FileName);

protected:
  std::vector<uint8_t> FData;
  int64_t FPosition = 0;
};

// A memory stream over the Latin-1 bytes of a text.
class ZYRPLATFORM_EXPORT TStringStream : public TMemoryStream {
public:
  // The UTF-8 text is stored as Latin-1 bytes.
  explicit TStringStream(const std::string &utf8 = std::string());
  ~TStringStream() override;
  // The whole content as UTF-8 text.
  std::string DataString() const;
  // The raw bytes.
  std::string Bytes() const;
};

// ---- string list -------------------------------------------------------------

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class ZYRPLATFORM_EXPORT TStringList : public TPersistent {
public:
  TStringList();
  ~TStringList() override;
  void Assign(const TPersistent *Source) override;

  int Count() const { return int(FItems.size()); }
  // 0-based; EListError "List index out of bounds (i)" outside the range.
  const std::string &Strings(int Index) const;
  void SetStrings(int Index, const std::string &S);
  const std::string &operator[](int Index) const { return Strings(Index); }
  TObject *Objects(int Index) const;
  void SetObjects(int Index, TObject *Obj);

  int Add(const std::string &S);
  int AddObject(const std::string &S, TObject *Obj);
  void Insert(int Index, const std::string &S);
  void Delete(int Index);
  void Clear();
  void Exchange(int Index1, int Index2);
  void Move(int CurIndex, int NewIndex);
  int IndexOf(const std::string &S) const;
  // Binary search of a sorted list; Index receives the insertion point.
  bool Find(const std::string &S, int &Index) const;
  void Sort();
  void CustomSort(const std::function<int(const TStringList &, int, int)> &Compare);

  // Name=Value lines.
  std::string Names(int Index) const;
  std::string ValueFromIndex(int Index) const;
  std::string Values(const std::string &Name) const;
  void SetValues(const std::string &Name, const std::string &Value);
  int IndexOfName(const std::string &Name) const;

  // All lines joined by LineBreak (each line followed by it); setting splits
  // at LF and CR LF.
  std::string Text() const;
  void SetText(const std::string &S);
  std::string CommaText() const;
  void SetCommaText(const std::string &S);
  const std::string &LineBreak() const { return FLineBreak; }
  void SetLineBreak(const std::string &lb) { FLineBreak = lb; }

  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates d) { FDuplicates = d; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool v);

  // Files and streams hold Latin-1 text with CR LF line ends.
  void LoadFromFile(const std::string &FileName);
  void SaveToFile(const std::string &FileName) const;
  void LoadFromStream(TStream &Stream);
  void SaveToStream(TStream &Stream) const;

  void BeginUpdate();
  void EndUpdate();

  TNotifyEvent OnChange;

private:
  int compare(const std::string &a, const std::string &b) const;
  void changed();
  void checkIndex(int Index) const;
  struct Item {
    std::string S;
    TObject *Obj;
  };
  std::vector<Item> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
  int FUpdateCount = 0;
  std::string FLineBreak = "\r\n";
};

} // namespace zyr
