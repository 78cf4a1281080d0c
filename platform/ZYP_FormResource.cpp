// Form resources: the class registry and the reader. The document is
// parsed whole (Qt's XML reader) before anything is created, so malformed
// or cut documents fail with nothing made; then each element is created,
// given its properties and placed, and Loaded runs once all are read.
#include "platform/ZYP_FormResource.h"

#include <QColor>
#include <QFile>
#include <QFont>
#include <QMetaProperty>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QXmlStreamReader>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/ZYP_Controls.h"
#include "platform/ZYP_FileCheck.h"
#include "platform/ZYP_FormBinder.h"
#include "platform/ZYP_FormResource_p.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Published.h"

namespace zyr {

EFormResourceError::~EFormResourceError() = default;

// ---- registry ------------------------------------------------------------------

namespace {
struct TRegisteredClass {
  const QMetaObject *Meta = nullptr;
  TComponentFactory Factory;
};
struct TRegistry {
  std::map<std::string, TRegisteredClass> Classes;
  std::map<std::string, THolderClass> Holders;
};

// filled is set before RegisterPlatformClasses runs, so any registration it makes through
// registry() finds the registry already marked and does not start the filling again.
TRegistry &registry() {
  static TRegistry r;
  static bool filled = false;
  if (!filled) {
    filled = true;
    formresource::RegisterPlatformClasses();
  }
  return r;
}
} // namespace

void RegisterComponentClass(const QMetaObject *Meta, TComponentFactory Factory) {
  // Keyed by the Qt class name: registering the same name again replaces the earlier factory.
  registry().Classes[Meta->className()] = {Meta, std::move(Factory)};
}

std::vector<std::string> RegisteredComponentClasses() {
  std::vector<std::string> r;
  // std::map iterates in key order, so the names come sorted.
  for (const auto &c : registry().Classes)
    r.push_back(c.first);
  return r;
}

void RegisterHolderClass(const QMetaObject *Holder, const QMetaObject *Held, THolderFactory Make,
                         bool Container) {
  // Keyed by the holder's Qt class name; a later registration of the same holder replaces the
  // earlier one.
  registry().Holders[Holder->className()] = {Holder, Held, std::move(Make), Container};
}

std::vector<THolderClass> RegisteredHolderClasses() {
  std::vector<THolderClass> r;
  for (const auto &h : registry().Holders)
    r.push_back(h.second);
  return r;
}

namespace {
const TRegisteredClass *findClass(const std::string &QtClassName) {
  const auto &c = registry().Classes;
  auto it = c.find(QtClassName);
  return it == c.end() ? nullptr : &it->second;
}
} // namespace

const QMetaObject *FindComponentClass(const std::string &QtClassName) {
  const TRegisteredClass *c = findClass(QtClassName);
  return c != nullptr ? c->Meta : nullptr;
}

TComponent *CreateComponent(const std::string &QtClassName, TComponent *Owner) {
  const TRegisteredClass *c = findClass(QtClassName);
  if (c == nullptr)
    throw EFormResourceError("No component class \"" + QtClassName + "\" is registered");
  return c->Factory(Owner);
}

namespace formresource {

const TComponentFactory *FindFactory(const std::string &QtClassName) {
  const TRegisteredClass *c = findClass(QtClassName);
  if (c == nullptr) {
    // A holder's element (a document Designer saved) makes its component.
    const auto &h = registry().Holders;
    const auto it = h.find(QtClassName);
    if (it != h.end())
      c = findClass(it->second.Held->className());
  }
  return c != nullptr ? &c->Factory : nullptr;
}

TTarget TargetOf(TComponent *C) {
  TTarget t;
  // A component without a Qt object yields a target with no Meta, which setProperty refuses as
  // having no published properties.
  t.Object = C->QtObject();
  if (t.Object != nullptr)
    t.Meta = t.Object->metaObject();
  return t;
}

// A dotted property path like "A.B" walks through A only when A is a read-only pointer to a gadget
// or QObject; a writable pointer is a reference instead.
bool NestedObject(const QMetaProperty &P) {
  const QMetaType::TypeFlags f = P.metaType().flags();
  return !P.isWritable() &&
         (f.testFlag(QMetaType::PointerToGadget) || f.testFlag(QMetaType::PointerToQObject));
}

// Such a value names another component of the form; it is written only after every component
// exists (resolveReferences).
bool ComponentReference(const QMetaProperty &P) {
  return P.isWritable() && P.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

QVariant Read(const TTarget &T, const QMetaProperty &P) {
  // A target holds either a QObject or a gadget pointer; the other stays null.
  return T.Object != nullptr ? P.read(T.Object) : P.readOnGadget(T.Gadget);
}

bool Follow(TTarget &T, const QMetaProperty &P) {
  const QVariant v = Read(T, P);
  // The variant stores a pointer, so its first bytes are read as one; an invalid or null value
  // means there is nothing to follow.
  void *ptr = v.isValid() ? *reinterpret_cast<void *const *>(v.constData()) : nullptr;
  if (ptr == nullptr)
    return false;
  TTarget next;
  if (P.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
    next.Object = static_cast<QObject *>(ptr);
    next.Meta = next.Object->metaObject();
  } else {
    next.Gadget = ptr;
    // A gadget's meta-object comes from the property's type; if the type has none, Follow returns
    // false.
    next.Meta = P.metaType().metaObject();
  }
  T = next;
  return T.Meta != nullptr;
}

} // namespace formresource

// ---- reader --------------------------------------------------------------------

namespace {
using namespace formresource;

// One parsed element: its attributes, its gathered text, its children in document order and the
// line where it started, for error messages.
struct TNode {
  QString Name;
  QXmlStreamAttributes Attributes;
  QString Text;
  std::vector<TNode> Children;
  qint64 Line = 0;

  const TNode *Child(const char *N) const {
    for (const TNode &c : Children)
      if (c.Name == QLatin1String(N))
        return &c;
    return nullptr;
  }
  QString Attr(const char *N) const { return Attributes.value(QLatin1String(N)).toString(); }
};

// The binder's fields of the read now going on (ClearOnFailedRead).
thread_local std::vector<std::function<void()>> *activeClears = nullptr;

// Nesting deeper than this is refused (a hostile document cannot exhaust
// the stack).
constexpr int MaxDepth = 200;

// One reader serves one read. It records every component it makes so a failure can free them,
// defers component references until all exist, and keeps the form's prior values so they can be
// restored.
class TReader {
public:
  TReader(TCustomForm *Form, std::string Source, const TFormBinder &Bind)
      : FForm(Form), FSource(std::move(Source)), FBind(Bind) {}
  void Read(const QByteArray &Data);

private:
  [[noreturn]] void fail(const TNode &N, const std::string &Problem) const;
  TNode parse(const QByteArray &Data) const;
  void readComponent(const TNode &N, TComponent *C);
  TComponent *create(const TNode &N, TComponent *Parent);
  void setProperty(const TNode &N, TComponent *C);
  QVariant value(const TNode &P, const TNode &V) const;
  qlonglong wholeNumber(const TNode &N) const;
  int field(const TNode &V, const char *Name) const;
  void resolveReferences();
  void loadComponents(const TNode &Top);
  void loadForm(const TNode &Top);
  void discard();
  void keepForm();
  void restoreForm();

  struct TReference {
    const TNode *Node;
    TTarget Target;
    QMetaProperty Property;
    QString Name;
  };

  TCustomForm *FForm;
  std::string FSource;
  // Held by reference: the reader must not outlive the binder, which ReadFormResource ensures by
  // using a temporary reader.
  const TFormBinder &FBind;
  std::vector<TComponent *> FCreated;
  // The element each made component came from.
  std::map<TComponent *, const TNode *> FNodes;
  std::vector<TReference> FReferences;
  // The form's own values before the read, restored when it fails.
  struct TKept {
    TTarget Target;
    QMetaProperty Property;
    QVariant Value;
  };
  std::vector<TKept> FKept;
  std::string FKeptName;
  int FKeptClientWidth = 0;
  int FKeptClientHeight = 0;
  // A setter's refusal while one property is written.
  std::string FRefused;
};

void TReader::fail(const TNode &N, const std::string &Problem) const {
  // Every failure reads as: Form resource "name", line N: problem.
  std::string where = "Form resource \"" + FSource + "\", line " + std::to_string(N.Line);
  throw EFormResourceError(where + ": " + Problem);
}

TNode TReader::parse(const QByteArray &Data) const {
  QXmlStreamReader x(Data);
  TNode doc;
  // The stack holds pointers to the open elements. A child is appended to its parent before its
  // address is taken. The parent's vector only grows again after that child closes, by which time
  // its pointer has been popped.
  std::vector<TNode *> stack{&doc};
  while (!x.atEnd()) {
    const QXmlStreamReader::TokenType t = x.readNext();
    if (t == QXmlStreamReader::StartElement) {
      // The stack holds the document node plus the open elements, so once 200 elements are open
      // the next nested one is refused.
      if (int(stack.size()) > MaxDepth) {
        TNode here;
        here.Line = x.lineNumber();
        fail(here, "elements nested too deeply");
      }
      TNode n;
      n.Name = x.name().toString();
      n.Attributes = x.attributes();
      n.Line = x.lineNumber();
      stack.back()->Children.push_back(std::move(n));
      stack.push_back(&stack.back()->Children.back());
    } else if (t == QXmlStreamReader::EndElement) {
      stack.pop_back();
    } else if (t == QXmlStreamReader::Characters) {
      // Spaces count: a text may be or hold nothing else (" ", "a &amp; b"
      // comes in three pieces).
      stack.back()->Text += x.text();
    }
  }
  // Reading stops at the first error, including a cut document's premature end, so the error is
  // checked once after the loop.
  if (x.hasError()) {
    TNode here;
    here.Line = x.lineNumber();
    fail(here, "not a well-formed document: " + x.errorString().toStdString());
  }
  // Exactly one top element, named ui, is accepted.
  if (doc.Children.size() != 1 || doc.Children[0].Name != QLatin1String("ui"))
    fail(doc.Children.empty() ? doc : doc.Children[0], "the document is no <ui> document");
  return std::move(doc.Children[0]);
}

// Elements of a Designer document that hold nothing the form needs.
bool ignoredTopElement(const QString &N) {
  static const char *const names[] = {
      "class",       "resources",      "connections",    "customwidgets",
      "includes",    "tabstops",       "designerdata",   "slots",
      "author",      "comment",        "exportmacro",    "pixmapfunction",
      "layoutdefault", "layoutfunction", "buttongroups", "header"};
  return std::any_of(std::begin(names), std::end(names),
                     [&](const char *s) { return N == QLatin1String(s); });
}

void TReader::Read(const QByteArray &Data) {
  const TNode ui = parse(Data);
  const TNode *top = nullptr;
  // Exactly one widget element is allowed at the top; elements neither known nor listed as ignored
  // fail the read instead of being skipped.
  for (const TNode &c : ui.Children) {
    if (c.Name == QLatin1String("widget")) {
      if (top != nullptr)
        fail(c, "a second form element");
      top = &c;
    } else if (!ignoredTopElement(c.Name)) {
      fail(c, "unknown element <" + c.Name.toStdString() + ">");
    }
  }
  if (top == nullptr)
    fail(ui, "no form element (<widget>)");

  // The form's class must be the document's or derive from it.
  const std::string cls = top->Attr("class").toStdString();
  bool known = false;
  // Walks up from the form's own class, so a document written for a base form class fits a form
  // derived from it.
  for (const QMetaObject *m = FForm->metaObject(); m != nullptr; m = m->superClass())
    if (cls == m->className())
      known = true;
  if (!known)
    fail(*top, "the form is a " + std::string(FForm->metaObject()->className()) +
                   ", not a \"" + cls + "\"");

  published::TFailureSink sink = [this](const char *, const std::string &Message) {
    // Only the first refusal of the property being written is kept; setProperty clears FRefused
    // before each write.
    if (FRefused.empty())
      FRefused = Message;
  };
  // Values are kept before anything is changed, so restoreForm can set back exactly what the read
  // altered.
  keepForm();
  FForm->SetLoading(true);
  // What the binder bound, set back when the read fails after it.
  std::vector<std::function<void()>> clears;
  // A read started inside a binder gets its own list; the outer read's list is put back on both
  // the success and the failure path.
  std::vector<std::function<void()>> *outerClears = std::exchange(activeClears, &clears);
  try {
    {
      // Setters' refusals come to the reader only while it sets properties.
      published::TFailureSink *old = published::SetFailureSink(&sink);
      // Restores the previous sink even when fail throws from inside this block.
      struct TRestore {
        published::TFailureSink *Old;
        ~TRestore() { published::SetFailureSink(Old); }
      } restore{old};
      const QString name = top->Attr("name");
      if (!name.isEmpty()) {
        try {
          // The form's name is set first because resolveReferences compares referenced names with
          // it.
          FForm->SetName(name.toStdString());
        } catch (const std::exception &e) {
          fail(*top, std::string("the form's name: ") + e.what());
        }
      }
      readComponent(*top, FForm);
      // References are resolved after the whole tree is made, so a component may name one that
      // appears later in the document.
      resolveReferences();
    }
    // Loaded runs after the sink is restored; only an exception from it fails the read.
    loadComponents(*top);
    if (FBind)
      FBind();
    loadForm(*top);
  } catch (...) {
    // On failure, the bound fields are cleared in reverse order before the components are freed.
    // The form then leaves the loading state and gets its kept values back, and the exception
    // propagates.
    activeClears = outerClears;
    for (auto it = clears.rbegin(); it != clears.rend(); ++it)
      (*it)();
    discard();
    FForm->SetLoading(false);
    restoreForm();
    throw;
  }
  activeClears = outerClears;
}

void TReader::loadComponents(const TNode &Top) {
  // A component whose Loaded raises fails the read like a refused value.
  for (TComponent *c : FCreated) {
    try {
      c->Loaded();
    } catch (const std::exception &e) {
      const auto n = FNodes.find(c);
      // The error points at the failing component's own element when it is known.
      fail(n != FNodes.end() ? *n->second : Top,
           "component \"" + c->Name() + "\" cannot be loaded: " + e.what());
    }
  }
}

void TReader::loadForm(const TNode &Top) {
  try {
    FForm->Loaded();
  } catch (const std::exception &e) {
    fail(Top, "the form cannot be loaded: " + std::string(e.what()));
  }
}

// Children are handled in document order. Properties apply to C, and each nested widget is made
// with C as its parent, then read recursively.
void TReader::readComponent(const TNode &N, TComponent *C) {
  for (const TNode &child : N.Children) {
    if (child.Name == QLatin1String("property")) {
      setProperty(child, C);
    } else if (child.Name == QLatin1String("widget")) {
      TComponent *made = create(child, C);
      readComponent(child, made);
    } else if (child.Name == QLatin1String("zorder")) {
      // Designer's record of the stacking order: the elements' order is it.
    } else if (child.Name == QLatin1String("layout")) {
      fail(child, "Qt layouts are not read: components are placed by their geometry and Align");
    } else {
      fail(child, "unknown element <" + child.Name.toStdString() + ">");
    }
  }
}

TComponent *TReader::create(const TNode &N, TComponent *Parent) {
  const std::string cls = N.Attr("class").toStdString();
  const std::string name = N.Attr("name").toStdString();
  const std::string what = "\"" + cls + "\" (component \"" + name + "\")";
  // FindFactory also accepts a holder's class name and makes the held component.
  const TComponentFactory *factory = FindFactory(cls);
  if (factory == nullptr)
    fail(N, "unknown class " + what);
  // A name is required because references, FormComponentNamed and the binder all find components
  // by name.
  if (name.empty())
    fail(N, "a \"" + cls + "\" without a name: every component of a form has one");
  TComponent *c = nullptr;
  try {
    // Every component is owned by the form, whatever its parent. That is why discard looks for it
    // among the form's components.
    c = (*factory)(FForm);
  } catch (const std::exception &e) {
    fail(N, "cannot create " + what + ": " + e.what());
  }
  // Recorded before it is named or placed, so a failure in SetName or SetParentComponent still
  // frees it.
  FCreated.push_back(c);
  FNodes[c] = &N;
  c->SetLoading(true);
  try {
    c->SetName(name);
    c->SetParentComponent(Parent == FForm ? static_cast<TComponent *>(FForm) : Parent);
  } catch (const std::exception &e) {
    fail(N, what + ": " + e.what());
  }
  return c;
}

// Qt's own properties of a widget that the document may carry; the
// component's published properties follow them.
void TReader::setProperty(const TNode &N, TComponent *C) {
  const QString path = N.Attr("name");
  if (path.isEmpty())
    fail(N, "a property without a name");
  if (N.Children.size() != 1)
    fail(N, "property \"" + path.toStdString() + "\" has no single value");
  if (path == QLatin1String("geometry")) {
    auto *ctl = dynamic_cast<TControl *>(C);
    if (ctl == nullptr) {
      // For a component that is not a control, the value is still parsed, so malformed geometry
      // fails the same way.
      value(N, N.Children[0]); // read, though components without a window have no place
      return;
    }
    const TNode &g = N.Children[0];
    if (g.Name != QLatin1String("rect"))
      fail(N, "the geometry is no <rect>");
    // The numbers go to the control's own checks as the document gives
    // them, before anything adds them up.
    const int x = field(g, "x"), y = field(g, "y");
    const int w = field(g, "width"), h = field(g, "height");
    try {
      if (C == FForm) {
        // The form keeps its place; the document gives its client size.
        FForm->SetClientWidth(w);
        FForm->SetClientHeight(h);
      } else {
        ctl->SetBounds(x, y, w, h);
      }
    } catch (const std::exception &e) {
      fail(N, "component \"" + C->Name() + "\": the geometry is refused: " + e.what());
    }
    return;
  }
  // Parsed before the objectName check, so a malformed objectName value fails like any other.
  const QVariant v = value(N, N.Children[0]);
  if (path == QLatin1String("objectName"))
    return; // the element's name

  TTarget t = TargetOf(C);
  if (t.Meta == nullptr)
    fail(N, "\"" + C->Name() + "\" has no published properties");
  // For the path "Font.Size", Font must be a nested read-only object. Follow moves the target onto
  // it, and Size is written there.
  const QStringList parts = path.split(QLatin1Char('.'));
  const auto unknown = [&] {
    fail(N, "unknown property \"" + path.toStdString() + "\" of " + t.Meta->className() +
                " (component \"" + C->Name() + "\")");
  };
  for (int i = 0; i + 1 < parts.size(); ++i) {
    const int idx = t.Meta->indexOfProperty(parts[i].toLatin1().constData());
    if (idx < 0 || !NestedObject(t.Meta->property(idx)))
      unknown();
    if (!Follow(t, t.Meta->property(idx)))
      fail(N, "property \"" + path.toStdString() + "\": \"" + parts[i].toStdString() +
                  "\" holds no object");
  }
  const int idx = t.Meta->indexOfProperty(parts.back().toLatin1().constData());
  if (idx < 0)
    unknown();
  const QMetaProperty p = t.Meta->property(idx);
  if (!p.isWritable())
    fail(N, "property \"" + path.toStdString() + "\" cannot be set");
  // Component references are only recorded here; resolveReferences writes them once every
  // component exists.
  if (ComponentReference(p)) {
    FReferences.push_back({&N, t, p, v.toString()});
    return;
  }
  const std::string refused = "component \"" + C->Name() + "\": property \"" +
                              path.toStdString() + "\" refuses the value: ";
  // A value is first checked against the property as the document spelled it; a refusal stops the
  // read before any setter runs.
  const std::string reason =
      published::ValueRefusal(p, v, N.Children[0].Text.trimmed().toStdString());
  if (!reason.empty())
    fail(N, refused + reason);
  // Cleared so that after the write FRefused holds only this setter's refusal, reported through
  // the sink or thrown.
  FRefused.clear();
  bool ok = false;
  try {
    ok = t.Object != nullptr ? p.write(t.Object, v) : p.writeOnGadget(t.Gadget, v);
  } catch (const std::exception &e) {
    FRefused = e.what();
  }
  // If the reason does not contain the given text, the text is inserted. Given "abc" and the
  // reason "must be positive", the message becomes ...refuses the value abc: must be positive (the
  // trailing ": " of refused is cut off first).
  if (!FRefused.empty()) {
    // The setter's reason names the value as given, or the message does.
    const std::string given = N.Children[0].Text.trimmed().toStdString();
    fail(N, FRefused.find(given) != std::string::npos
                ? refused + FRefused
                : refused.substr(0, refused.size() - 2) + " " + given + ": " + FRefused);
  }
  // A write that returns false without a refusal means the value could not be converted to the
  // property's type.
  if (!ok)
    fail(N, refused + "'" + v.toString().toStdString() + "' is not a value of the type " +
                p.typeName());
}

qlonglong TReader::wholeNumber(const TNode &N) const {
  bool ok = false;
  // Surrounding spaces are trimmed; empty text, fractions and values beyond 64 bits fail.
  const qlonglong r = N.Text.trimmed().toLongLong(&ok);
  if (!ok)
    fail(N, published::NotAWholeNumber(N.Text.trimmed().toStdString()));
  return r;
}

// The whole number of V's child element Name, within int's range.
int TReader::field(const TNode &V, const char *Name) const {
  const TNode *n = V.Child(Name);
  if (n == nullptr)
    fail(V, "<" + V.Name.toStdString() + "> without <" + Name + ">");
  const qlonglong r = wholeNumber(*n);
  // Values beyond int's range are refused rather than wrapped.
  if (r < INT32_MIN || r > INT32_MAX)
    fail(*n, "number out of range");
  return int(r);
}

QVariant TReader::value(const TNode &P, const TNode &V) const {
  const QString &k = V.Name;
  const QString text = V.Text.trimmed();
  const auto number = [this](const TNode &n) { return wholeNumber(n); };
  const auto field = [&](const char *Name) { return this->field(V, Name); };
  if (k == QLatin1String("bool")) {
    if (text == QLatin1String("true"))
      return true;
    if (text == QLatin1String("false"))
      return false;
    fail(V, "\"" + text.toStdString() + "\" is not true or false");
  }
  // Designer writes 64-bit and unsigned whole numbers (a timer's Interval)
  // under kinds of their own.
  if (k == QLatin1String("number") || k == QLatin1String("longLong") ||
      k == QLatin1String("uLongLong") || k == QLatin1String("UInt")) {
    const qlonglong r = number(V);
    // A value that fits stays an int; 3000000000 stays a qlonglong. A uLongLong above the signed
    // 64-bit maximum already failed in wholeNumber.
    if (r >= INT32_MIN && r <= INT32_MAX)
      return int(r);
    return r;
  }
  if (k == QLatin1String("double") || k == QLatin1String("float")) {
    const QByteArray b = text.toLatin1();
    double d = 0;
    // std::from_chars is locale-independent and must consume the whole text, so "1.5x" is refused.
    // It also rejects a leading '+'.
    const auto [end, ec] = std::from_chars(b.constData(), b.constData() + b.size(), d);
    if (ec != std::errc() || end != b.constData() + b.size() || b.isEmpty())
      fail(V, "\"" + text.toStdString() + "\" is not a number");
    return d;
  }
  if (k == QLatin1String("string") || k == QLatin1String("cstring"))
    return V.Text; // spaces of a text are its own
  if (k == QLatin1String("enum")) {
    // Designer writes Class::Value for enumerations of classes.
    const int s = text.lastIndexOf(QLatin1String("::"));
    // "Qt::AlignLeft" becomes "AlignLeft".
    return s < 0 ? text : text.mid(s + 2);
  }
  if (k == QLatin1String("set")) {
    QStringList items;
    for (QString part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
      part = part.trimmed();
      const int s = part.lastIndexOf(QLatin1String("::"));
      items << (s < 0 ? part : part.mid(s + 2));
    }
    // "Qt::AlignLeft|Qt::AlignTop" becomes "[AlignLeft,AlignTop]".
    return QString(QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']'));
  }
  if (k == QLatin1String("rect")) {
    // The fields are widened to qlonglong so the edge sums cannot overflow. For example, x =
    // INT32_MAX with width 2 gives an edge one past the maximum, which is refused.
    const qlonglong x = field("x"), y = field("y"), w = field("width"), h = field("height");
    // A QRect keeps its right and bottom edges (x + width - 1), which must
    // be whole numbers of int's range as well.
    if (x + w - 1 < INT32_MIN || x + w - 1 > INT32_MAX || y + h - 1 < INT32_MIN ||
        y + h - 1 > INT32_MAX)
      fail(V, "the rectangle's right or bottom edge is out of range");
    return QRect(int(x), int(y), int(w), int(h));
  }
  if (k == QLatin1String("size"))
    return QSize(field("width"), field("height"));
  if (k == QLatin1String("point"))
    return QPoint(field("x"), field("y"));
  if (k == QLatin1String("stringlist")) {
    QStringList l;
    for (const TNode &c : V.Children) {
      if (c.Name != QLatin1String("string"))
        fail(c, "a <stringlist> holds <string> elements only");
      l << c.Text;
    }
    return l;
  }
  if (k == QLatin1String("color")) {
    // Components outside 0 to 255 make an invalid QColor; a valid one is passed on as its name
    // text.
    QColor c(field("red"), field("green"), field("blue"));
    if (!c.isValid())
      fail(V, "not a colour");
    return c.name();
  }
  if (k == QLatin1String("font")) {
    // Missing children keep QFont's defaults, and any text other than "true" counts as false.
    QFont f;
    if (const TNode *n = V.Child("family"))
      f.setFamily(n->Text);
    if (V.Child("pointsize") != nullptr)
      f.setPointSize(field("pointsize"));
    if (const TNode *n = V.Child("bold"))
      f.setBold(n->Text.trimmed() == QLatin1String("true"));
    if (const TNode *n = V.Child("italic"))
      f.setItalic(n->Text.trimmed() == QLatin1String("true"));
    if (const TNode *n = V.Child("underline"))
      f.setUnderline(n->Text.trimmed() == QLatin1String("true"));
    if (const TNode *n = V.Child("strikeout"))
      f.setStrikeOut(n->Text.trimmed() == QLatin1String("true"));
    return f;
  }
  fail(V, "property \"" + P.Attr("name").toStdString() + "\": values of the kind <" +
              k.toStdString() + "> are not read");
}

void TReader::resolveReferences() {
  for (const TReference &r : FReferences) {
    TComponent *c = nullptr;
    // An empty name leaves c null, so a null pointer is written and the reference is cleared.
    if (!r.Name.isEmpty()) {
      // The form's own name matches regardless of case; any other name goes through FindComponent.
      c = r.Name.compare(QString::fromStdString(FForm->Name()), Qt::CaseInsensitive) == 0
              ? static_cast<TComponent *>(FForm)
              : FForm->FindComponent(r.Name.toStdString());
      if (c == nullptr)
        fail(*r.Node, "no component \"" + r.Name.toStdString() + "\" on the form");
    }
    QObject *o = c != nullptr ? c->QtObject() : nullptr;
    const QMetaObject *want = r.Property.metaType().metaObject();
    // The named component must inherit the class the property points to.
    if (c != nullptr && (o == nullptr || want == nullptr || !o->metaObject()->inherits(want)))
      fail(*r.Node, "\"" + r.Name.toStdString() + "\" is no " +
                        (want != nullptr ? want->className() : "component of that kind"));
    FRefused.clear();
    bool ok = false;
    try {
      // Only QObject targets are written; a gadget target leaves ok false and the reference is
      // refused.
      ok = r.Target.Object != nullptr &&
           r.Property.write(r.Target.Object, QVariant(r.Property.metaType(), &o));
    } catch (const std::exception &e) {
      FRefused = e.what();
    }
    if (!FRefused.empty() || !ok)
      fail(*r.Node, "property \"" + std::string(r.Property.name()) + "\" refuses \"" +
                        r.Name.toStdString() + "\"" + (FRefused.empty() ? "" : ": " + FRefused));
  }
}

void TReader::keepForm() {
  FKeptName = FForm->Name();
  FKeptClientWidth = FForm->ClientWidth();
  FKeptClientHeight = FForm->ClientHeight();
  // Walks the published properties declared after QWidget's own, descending into nested objects up
  // to 8 levels deep, and records every readable and writable value.
  const std::function<void(const TTarget &, int, int)> keep = [&](const TTarget &T, int First,
                                                                   int Depth) {
    for (int i = First; i < T.Meta->propertyCount(); ++i) {
      const QMetaProperty p = T.Meta->property(i);
      if (NestedObject(p)) {
        TTarget inner = T;
        if (Depth < 8 && Follow(inner, p))
          keep(inner, 0, Depth + 1);
      } else if (p.isWritable() && p.isReadable()) {
        FKept.push_back({T, p, formresource::Read(T, p)});
      }
    }
  };
  const TTarget t = TargetOf(FForm);
  if (t.Meta != nullptr)
    keep(t, QWidget::staticMetaObject.propertyCount(), 0);
}

void TReader::restoreForm() {
  // Only what the read changed is set back; a value the form no longer
  // takes is left (the form then keeps what the document gave it).
  published::TFailureSink quiet = [](const char *, const std::string &) {};
  published::TFailureSink *old = published::SetFailureSink(&quiet);
  for (const TKept &k : FKept) {
    try {
      // Values equal to the kept ones are not written again.
      if (formresource::Read(k.Target, k.Property) == k.Value)
        continue;
      if (k.Target.Object != nullptr)
        k.Property.write(k.Target.Object, k.Value);
      else
        k.Property.writeOnGadget(k.Target.Gadget, k.Value);
    } catch (const std::exception &) {
    }
  }
  // Client size and name are restored outside the property list, just as the read set them
  // separately.
  try {
    FForm->SetClientWidth(FKeptClientWidth);
    FForm->SetClientHeight(FKeptClientHeight);
    if (FForm->Name() != FKeptName)
      FForm->SetName(FKeptName);
  } catch (const std::exception &) {
  }
  published::SetFailureSink(old);
}

void TReader::discard() {
  // Last made first; a component freed with its owner leaves the list by
  // itself, so only those still owned by the form are freed here.
  for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
    TComponent *c = *it;
    // Whether c is still alive is decided by whether the form still owns it, since an earlier
    // deletion may already have freed it.
    for (int i = 0; i < FForm->ComponentCount(); ++i)
      if (FForm->Components(i) == c) {
        delete c;
        break;
      }
  }
  FCreated.clear();
}

} // namespace

void ReadFormResource(TCustomForm *Form, const QByteArray &Data, const std::string &SourceName,
                      const TFormBinder &Bind) {
  if (Form == nullptr)
    throw EFormResourceError("No form to read \"" + SourceName + "\" into");
  TReader(Form, SourceName, Bind).Read(Data);
}

void ClearOnFailedRead(std::function<void()> Clear) {
  // Outside a read, or with an empty function, the request is dropped.
  if (activeClears != nullptr && Clear)
    activeClears->push_back(std::move(Clear));
}

TComponent *FormComponentNamed(TComponent *Form, const std::string &Name,
                               const QMetaObject *Meta) {
  // A null form, a missing name or a component of another class all raise the same error.
  TComponent *c = Form != nullptr ? Form->FindComponent(Name) : nullptr;
  QObject *o = c != nullptr ? c->QtObject() : nullptr;
  if (o == nullptr || !o->metaObject()->inherits(Meta))
    throw EFormResourceError("Component \"" + (Form != nullptr ? Form->Name() : std::string()) +
                             "\": no " + Meta->className() + " named \"" + Name + "\"");
  return c;
}

void ReadFormResourceFile(TCustomForm *Form, const std::string &Path, const TFormBinder &Bind) {
  QFile f;
  // Paths starting with ":/" are Qt resources read through QFile; any other path must name a
  // regular file.
  if (Path.rfind(":/", 0) == 0) {
    f.setFileName(QString::fromStdString(Path));
    if (!f.open(QIODevice::ReadOnly))
      throw EFormResourceError("Cannot open form resource \"" + Path + "\"");
  } else {
    // Only a regular file: a pipe or a device is refused, never waited on.
    int error = 0;
    const int fd = OpenRegularFileForReading(Path, error);
    // With AutoCloseHandle, QFile closes the descriptor once it owns it; if QFile cannot take it,
    // it is closed here.
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
      if (fd >= 0)
        ::close(fd);
      throw EFormResourceError("Cannot open form resource \"" + Path +
                               "\": " + ReadOpenErrorText(error));
    }
  }
  // The whole file is read into memory and parsed before anything is created.
  ReadFormResource(Form, f.readAll(), Path, Bind);
}

} // namespace zyr
