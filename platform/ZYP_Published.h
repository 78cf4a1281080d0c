// Published properties: the settings of a component that a form resource
// stores, seen through Qt's meta-object system.
//
// A component class declares Q_OBJECT (a persistent settings object
// Q_GADGET) and lists its published properties with
// the ZYR_PROP_* macros below, right after that line. Each macro declares a
// Q_PROPERTY of the property's own name whose READ and WRITE go through
// the class's getter Name() and setter SetName(...), so setProperty has
// exactly the setter's effects and checks. The _DEF forms give the stream
// default: the property is written to a form resource only while it
// differs from it (the invokable qtStored<Name>() answers whether it is
// written; StoredNow below asks it). The others are always written, but
// for those declared STORED false.
//
//   class TThing : public TCustomControl {
//     Q_OBJECT
//     ZYR_PROP_DEF(INT, Margin, 8)
//     ZYR_PROP(STR, Caption)
//     ZYR_PROP_ENUM_DEF(Kind, zyr::thing_enums::TThingKind, tkPlain)
//     ZYR_PROP_OBJECT(Font, zyr::TFont)
//   public:
//     ...
//
// Value kinds and their Qt types:
//   BOOL    bool         getter returns bool
//   INT     int          any integer type of at most 32 bits
//   INT64   qlonglong
//   DOUBLE  double       double, float or long double
//   STR     QString      std::string in UTF-8
//   COLOR   QString      TColor as "clBlack" or "$00BBGGRR" (ColorToString);
//                        written also from Qt colour names and "#rrggbb"
//   PLAIN   QString      std::string in UTF-8 that is no text for people (a
//                        file name, a font's name, an address, a number's
//                        digits)
// Colours, sets and PLAIN texts are marked as texts that are not
// translated (PlainText below): Designer saves them so, and uic sets them
// with the other values, not again in retranslateUi().
// Enumerations keep their type (Q_ENUM_NS of the namespace that declares
// them, fully qualified in the macro), sets are texts "[fsBold,fsItalic]"
// of their element names, string lists QStringList, persistent objects a
// pointer to the object (read only: its own published properties are set
// through it, "Font.Size"), and references to other components a pointer
// written by the component's name.
//
// Enumerations are registered in an inline namespace of the unit, so that
// their names stay zyr::Name in code:
//   namespace zyr { inline namespace thing_enums {
//   Q_NAMESPACE_EXPORT(ZYRWIDGETS_EXPORT)
//   enum TThingKind : uint8_t { tkPlain, tkFancy };
//   Q_ENUM_NS(TThingKind)
//   } }
//
// The macros end in the private section; the class goes on with public:.
#pragma once

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include "platform/ZYP_Classes.h"
#include "platform/ZYP_PublishedBase.h"
#include "platform/ZYP_Types.h"

namespace zyr {

class TStringList;

namespace published {

// Runs a setter for the property Name. The setter runs inside Qt's
// meta-call, so its exception never goes on: the refusal is handed to an
// active form reader, which reports it with its element, or else becomes
// the thread's last refusal (TakeRefusal) and a warning naming the
// property; a write of a component's property through Qt
// (QMetaProperty::write, setProperty) then returns false.
ZYRPLATFORM_EXPORT void Guard(const char *Name, const std::function<void()> &Setter);

// The message of the last refusal of this thread since the last call ("":
// none), taken away. A settings object's property written through Qt
// (QMetaProperty::writeOnGadget, "Font.Size") is refused only here: Qt
// reports such a write as done.
ZYRPLATFORM_EXPORT std::string TakeRefusal();
// The same refusal as the exception that made it (nullptr: none), taken
// away with its message.
ZYRPLATFORM_EXPORT std::exception_ptr TakeRefusalError();

// Whether the property P of an object (Object, or Gadget of the meta-object
// P belongs to) is written to a form resource now.
ZYRPLATFORM_EXPORT bool StoredNow(const QMetaObject *Meta, const QMetaProperty &P,
                                  QObject *Object, const void *Gadget);

// While a reader is active, Guard hands it the failures (nullptr: none).
using TFailureSink = std::function<void(const char *Name, const std::string &Message)>;
ZYRPLATFORM_EXPORT TFailureSink *SetFailureSink(TFailureSink *Sink);

// Why a value is refused, in the one wording of every kind: "'abc' is not
// a whole number", "999 is not a value of TMouseAction", ...
ZYRPLATFORM_EXPORT std::string NotAWholeNumber(const std::string &Text);
ZYRPLATFORM_EXPORT std::string NotAValueOf(const std::string &Text, const char *Enumeration);
ZYRPLATFORM_EXPORT std::string OutOfRangeText(const std::string &Text, long double Min,
                                              long double Max);

// Why the property P cannot take the value V ("" when it can), checked
// before Qt converts it to the property's type: Qt would wrap a whole
// number too large for the type (1099511627776 for an int is 0), round a
// fraction given for a whole number and take any number for an
// enumeration. Text: the value as written (for the message; "": V's).
ZYRPLATFORM_EXPORT std::string ValueRefusal(const QMetaProperty &P, const QVariant &V,
                                            const std::string &Text = std::string());

// An enumeration value on its way to a setter: one that names no value of
// the enumeration (999 for a mouse action) raises EConvertError.
ZYRPLATFORM_EXPORT void CheckEnumValue(const QMetaEnum &Enumeration, int Value);

// A whole number from Qt on its way to a setter, converted to the setter's
// parameter type: a value that type cannot hold (300 for a byte, -1 for an
// unsigned count) raises ERangeError instead of wrapping round.
[[noreturn]] ZYRPLATFORM_EXPORT void OutOfRange(qlonglong Value, long double Min, long double Max);
struct TWholeNumber {
  qlonglong Value;
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0> operator T() const {
    if constexpr (std::is_same_v<T, bool>) {
      return Value != 0;
    } else {
      if (Value < 0 ? (std::is_unsigned_v<T> || Value < qlonglong(std::numeric_limits<T>::min()))
                    : qulonglong(Value) > qulonglong(std::numeric_limits<T>::max()))
        OutOfRange(Value, (long double)(std::numeric_limits<T>::min()),
                   (long double)(std::numeric_limits<T>::max()));
      return T(Value);
    }
  }
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  operator T() const {
    return T(Value);
  }
};

inline QString ToQt(const std::string &S) { return QString::fromStdString(S); }
inline std::string FromQt(const QString &S) { return S.toStdString(); }

ZYRPLATFORM_EXPORT QString ColorText(TColor Color);
// Also Qt's colour names and "#rrggbb"; EConvertError ("'x' is not a
// colour") for anything else.
ZYRPLATFORM_EXPORT TColor ColorFromText(const QString &Text);

ZYRPLATFORM_EXPORT QStringList ToQt(const TStringList *List);
ZYRPLATFORM_EXPORT void AssignFromQt(TStringList *List, const QStringList &Lines);

// "[a,b]" of the element names of a set of the enumeration E (registered
// with Q_ENUM_NS); SetFromText raises EConvertError naming an unknown
// element.
ZYRPLATFORM_EXPORT QString SetText(const QMetaEnum &Elements, uint64_t Bits);
ZYRPLATFORM_EXPORT uint64_t SetBits(const QMetaEnum &Elements, const QString &Text);
template <class S, class E> QString SetToText(S Set) {
  return SetText(QMetaEnum::fromType<E>(), Set.Bits());
}
template <class S, class E> S SetFromText(const QString &Text) {
  return S::FromBits(SetBits(QMetaEnum::fromType<E>(), Text));
}

// Whether the text property Name of the class (or settings object) Meta is
// no text for people: a colour, a set, a PLAIN text (the macros below mark
// them with the class information "zyr.notr").
ZYRPLATFORM_EXPORT bool PlainText(const QMetaObject *Meta, const char *Name);

} // namespace published
} // namespace zyr

// ---- the macros ---------------------------------------------------------------

#define ZYR_QTTYPE_BOOL bool
#define ZYR_QTTYPE_INT int
#define ZYR_QTTYPE_INT64 qlonglong
#define ZYR_QTTYPE_DOUBLE double
#define ZYR_QTTYPE_STR QString
#define ZYR_QTTYPE_COLOR QString
#define ZYR_QTTYPE_PLAIN QString

#define ZYR_TOQT_BOOL(v) bool(v)
#define ZYR_TOQT_INT(v) int(v)
#define ZYR_TOQT_INT64(v) qlonglong(v)
#define ZYR_TOQT_DOUBLE(v) double(v)
#define ZYR_TOQT_STR(v) ::zyr::published::ToQt(v)
#define ZYR_TOQT_COLOR(v) ::zyr::published::ColorText(v)
#define ZYR_TOQT_PLAIN(v) ::zyr::published::ToQt(v)

#define ZYR_FROMQT_BOOL(v) v
#define ZYR_FROMQT_INT(v) ::zyr::published::TWholeNumber{qlonglong(v)}
#define ZYR_FROMQT_INT64(v) ::zyr::published::TWholeNumber{qlonglong(v)}
#define ZYR_FROMQT_DOUBLE(v) v
#define ZYR_FROMQT_STR(v) ::zyr::published::FromQt(v)
#define ZYR_FROMQT_COLOR(v) ::zyr::published::ColorFromText(v)
#define ZYR_FROMQT_PLAIN(v) ::zyr::published::FromQt(v)

// The mark of a property whose text is not for people (PlainText).
#define ZYR_NOTR_(Name) Q_CLASSINFO("zyr.notr", #Name)
#define ZYR_NOTR_BOOL(Name)
#define ZYR_NOTR_INT(Name)
#define ZYR_NOTR_INT64(Name)
#define ZYR_NOTR_DOUBLE(Name)
#define ZYR_NOTR_STR(Name)
#define ZYR_NOTR_COLOR(Name) ZYR_NOTR_(Name)
#define ZYR_NOTR_PLAIN(Name) ZYR_NOTR_(Name)

// The object itself, not const: getters of owned objects and lists are
// often non-const only (TStringList *Items()).
#define ZYR_SELF_ const_cast<std::remove_const_t<std::remove_pointer_t<decltype(this)>> *>(this)

// Kind is one of BOOL, INT, INT64, DOUBLE, STR, COLOR, PLAIN.
#define ZYR_PROP(Kind, Name)                                                                  \
  Q_PROPERTY(ZYR_QTTYPE_##Kind Name READ qtGet##Name WRITE qtSet##Name)                        \
  ZYR_NOTR_##Kind(Name)                                                                        \
  ZYR_PROP_ACCESS_(Kind, Name)

#define ZYR_PROP_DEF(Kind, Name, Default)                                                     \
  Q_PROPERTY(ZYR_QTTYPE_##Kind Name READ qtGet##Name WRITE qtSet##Name)                        \
  ZYR_NOTR_##Kind(Name)                                                                        \
  ZYR_PROP_ACCESS_(Kind, Name)                                                                 \
public:                                                                                        \
  Q_INVOKABLE bool qtStored##Name() const { return !(Name() == (Default)); }                   \
                                                                                               \
private:

// A property that is never written (its value follows from others).
#define ZYR_PROP_NOSTORE(Kind, Name)                                                          \
  Q_PROPERTY(ZYR_QTTYPE_##Kind Name READ qtGet##Name WRITE qtSet##Name STORED false)           \
  ZYR_NOTR_##Kind(Name)                                                                        \
  ZYR_PROP_ACCESS_(Kind, Name)

#define ZYR_PROP_ACCESS_(Kind, Name)                                                          \
public:                                                                                        \
  ZYR_QTTYPE_##Kind qtGet##Name() const { return ZYR_TOQT_##Kind(Name()); }                    \
  void qtSet##Name(const ZYR_QTTYPE_##Kind &v) {                                               \
    ::zyr::published::Guard(#Name, [&] { Set##Name(ZYR_FROMQT_##Kind(v)); });                  \
  }                                                                                            \
                                                                                               \
private:

// Type: the enumeration with its unit's inline namespace, e.g.
// zyr::kartex_enums::TScaleType.
#define ZYR_PROP_ENUM(Name, Type)                                                             \
  Q_PROPERTY(Type Name READ qtGet##Name WRITE qtSet##Name)                                     \
  ZYR_PROP_ENUM_ACCESS_(Name, Type)

#define ZYR_PROP_ENUM_DEF(Name, Type, Default)                                                \
  Q_PROPERTY(Type Name READ qtGet##Name WRITE qtSet##Name)                                     \
  ZYR_PROP_ENUM_ACCESS_(Name, Type)                                                            \
public:                                                                                        \
  Q_INVOKABLE bool qtStored##Name() const { return Name() != (Default); }                      \
                                                                                               \
private:

#define ZYR_PROP_ENUM_ACCESS_(Name, Type)                                                     \
public:                                                                                        \
  Type qtGet##Name() const { return Type(Name()); }                                            \
  void qtSet##Name(Type v) {                                                                   \
    ::zyr::published::Guard(#Name, [&] {                                                       \
      ::zyr::published::CheckEnumValue(QMetaEnum::fromType<Type>(), int(v));                   \
      Set##Name(v);                                                                            \
    });                                                                                        \
  }                                                                                            \
                                                                                               \
private:

// SetType: the set (TFontStyles); Element: its enumeration, qualified.
#define ZYR_PROP_SET(Name, SetType, Element)                                                  \
  Q_PROPERTY(QString Name READ qtGet##Name WRITE qtSet##Name)                                  \
  ZYR_NOTR_(Name)                                                                              \
  ZYR_PROP_SET_ACCESS_(Name, SetType, Element)

#define ZYR_PROP_SET_DEF(Name, SetType, Element, Default)                                     \
  Q_PROPERTY(QString Name READ qtGet##Name WRITE qtSet##Name)                                  \
  ZYR_NOTR_(Name)                                                                              \
  ZYR_PROP_SET_ACCESS_(Name, SetType, Element)                                                 \
public:                                                                                        \
  Q_INVOKABLE bool qtStored##Name() const { return Name().Bits() != SetType(Default).Bits(); } \
                                                                                               \
private:

#define ZYR_PROP_SET_ACCESS_(Name, SetType, Element)                                          \
public:                                                                                        \
  QString qtGet##Name() const {                                                                \
    return ::zyr::published::SetToText<SetType, Element>(Name());                              \
  }                                                                                            \
  void qtSet##Name(const QString &v) {                                                         \
    ::zyr::published::Guard(                                                                   \
        #Name, [&] { Set##Name(::zyr::published::SetFromText<SetType, Element>(v)); });        \
  }                                                                                            \
                                                                                               \
private:

// A string list (TStringList *Name(), const or not, and
// SetName(const TStringList *)):
// written whole, always stored.
#define ZYR_PROP_STRINGS(Name)                                                                \
  Q_PROPERTY(QStringList Name READ qtGet##Name WRITE qtSet##Name)                              \
public:                                                                                        \
  QStringList qtGet##Name() const { return ::zyr::published::ToQt(ZYR_SELF_->Name()); }        \
  void qtSet##Name(const QStringList &v) {                                                     \
    ::zyr::published::Guard(#Name, [&] {                                                       \
      ::zyr::TStringList l;                                                                    \
      ::zyr::published::AssignFromQt(&l, v);                                                   \
      Set##Name(&l);                                                                           \
    });                                                                                        \
  }                                                                                            \
                                                                                               \
private:

// A persistent object the component owns (Class: qualified, declares
// Q_GADGET, the property's type is its exact class); its properties are published under
// "Name.Property". Read only: the object stays the component's own.
#define ZYR_PROP_OBJECT(Name, Class)                                                          \
  Q_PROPERTY(Class *Name READ qtGet##Name)                                                     \
  ZYR_PROP_OBJECT_ACCESS_(Name, Class)

#define ZYR_PROP_OBJECT_ACCESS_(Name, Class)                                                  \
public:                                                                                        \
  Class *qtGet##Name() const {                                                                 \
    return const_cast<Class *>(static_cast<const Class *>(ZYR_SELF_->Name()));                 \
  }                                                                                            \
                                                                                               \
private:

// The same, written only while Condition (an expression of the class's
// own members) holds: a control's Font while ParentFont is off.
#define ZYR_PROP_OBJECT_IF(Name, Class, Condition)                                            \
  Q_PROPERTY(Class *Name READ qtGet##Name)                                                     \
  ZYR_PROP_OBJECT_ACCESS_(Name, Class)                                                         \
public:                                                                                        \
  Q_INVOKABLE bool qtStored##Name() const { return Condition; }                                \
                                                                                               \
private:

// A reference to another component (not owned; Class qualified, a
// Q_OBJECT class), stored by the component's name.
#define ZYR_PROP_REF(Name, Class)                                                             \
  Q_PROPERTY(Class *Name READ qtGet##Name WRITE qtSet##Name)                                   \
public:                                                                                        \
  Class *qtGet##Name() const { return Name(); }                                                \
  void qtSet##Name(Class *v) {                                                                 \
    ::zyr::published::Guard(#Name, [&] { Set##Name(v); });                                     \
  }                                                                                            \
                                                                                               \
private:
