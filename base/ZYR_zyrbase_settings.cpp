// Settings objects: crosshair, date/time label format, text label.
#include "base/ZYR_zyrbase_settings.h"

#include <algorithm>

#include "base/ZYR_streams_xmlconv.h"
#include "base/ZYR_stringl_numfmt.h"
#include "base/ZYR_stringl_text.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// ---- TCrossHair -------------------------------------------------------------------

TCrossHair::~TCrossHair() = default;

// The owner is told first and the user's OnChange second; either callback may be empty.
void TCrossHair::Changed() {
  if (FOwnerChange)
    FOwnerChange(this);
  if (OnChange)
    OnChange(this);
}

// Fires Changed even when the value is unchanged, unlike SetPos.
void TCrossHair::SetPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TCrossHair::SetPosY(double Value) {
  FPosY = Value;
  Changed();
}

// Moves both coordinates with a single notification, and only when at least one of them differs.
void TCrossHair::SetPos(double xpos, double ypos) {
  if (xpos != FPosX || ypos != FPosY) {
    FPosX = xpos;
    FPosY = ypos;
    Changed();
  }
}

void TCrossHair::SetColor(TColor Value) {
  FColor = Value;
  Changed();
}

void TCrossHair::SetMode(TCrossHMode Value) {
  FMode = Value;
  Changed();
}

void TCrossHair::SetLineType(TPenStyle Value) {
  FLineType = Value;
  Changed();
}

void TCrossHair::SetLineWid(int32_t Value) {
  FLineWid = Value;
  Changed();
}

// Clamps rather than rejects: 0 becomes 1 and 20 becomes 16, and Changed fires in every case.
void TCrossHair::SetLayer(int32_t Value) {
  FLayer = std::clamp(Value, 1, 16);
  Changed();
}

// Copies only the value fields: the callbacks stay with the target and no Changed is fired. A
// source of any other type goes to TPersistent::Assign.
void TCrossHair::Assign(const TPersistent *Source) {
  if (const auto *s = dynamic_cast<const TCrossHair *>(Source)) {
    FPosX = s->FPosX;
    FPosY = s->FPosY;
    FColor = s->FColor;
    FMode = s->FMode;
    FLineType = s->FLineType;
    FLineWid = s->FLineWid;
    FLayer = s->FLayer;
    return;
  }
  TPersistent::Assign(Source);
}

void TCrossHair::AssignTo(TPersistent *Dest) const {
  // Called non-virtually: a descendant's Assign that defers to
  // TPersistent::Assign must not bring us back here.
  if (auto *d = dynamic_cast<TCrossHair *>(Dest))
    d->TCrossHair::Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

// ---- TDTLabel -----------------------------------------------------------------------

TDTLabel::~TDTLabel() = default;

// A char of 0 means no separator and gives an empty text. The uint8_t cast maps a high byte such
// as 0xE9 to U+00E9 instead of a negative code.
QString TDTLabel::SeparatorText(char C) {
  return C == 0 ? QString() : QString(QChar(uint8_t(C)));
}

// Inverse of SeparatorText: an empty text gives 0, and "é" (U+00E9) gives the byte 0xE9. Texts
// longer than one character, or above U+00FF, raise EConvertError.
char TDTLabel::SeparatorChar(const QString &Text) {
  if (Text.isEmpty())
    return 0;
  if (Text.size() != 1 || Text.at(0).unicode() > 0xFF)
    throw EConvertError("\"" + Text.toStdString() + "\" is not a separator of one character");
  return char(uint8_t(Text.at(0).unicode()));
}

void TDTLabel::Changed() {
  if (FOwnerChange)
    FOwnerChange(this);
  if (OnChange)
    OnChange(this);
}

// Setters written without AssignIfChanged notify on every call; the ones that use it notify only
// when it reports a change.
void TDTLabel::SetTimeFormat(TTimeFormat Value) {
  FTimeFormat = Value;
  Changed();
}

void TDTLabel::SetDateSeparator(char Value) {
  if (AssignIfChanged(FDateSeparator, Value))
    Changed();
}

void TDTLabel::SetTimeSeparator(char Value) {
  if (AssignIfChanged(FTimeSeparator, Value))
    Changed();
}

void TDTLabel::SetYearLength(TYearLength Value) {
  if (AssignIfChanged(FYearLength, Value))
    Changed();
}

void TDTLabel::SetMonthName(bool Value) {
  if (AssignIfChanged(FMonthName, Value))
    Changed();
}

void TDTLabel::SetDateOrder(TDateOrder Value) {
  FDateOrder = Value;
  Changed();
}

void TDTLabel::SetDateForTime(TDateForTime Value) {
  if (AssignIfChanged(FDateForTime, Value))
    Changed();
}

// Copies the fields without firing Changed and without touching the target's callbacks.
void TDTLabel::Assign(const TPersistent *Source) {
  if (const auto *s = dynamic_cast<const TDTLabel *>(Source)) {
    FTimeFormat = s->FTimeFormat;
    FDateSeparator = s->FDateSeparator;
    FTimeSeparator = s->FTimeSeparator;
    FYearLength = s->FYearLength;
    FMonthName = s->FMonthName;
    FDateOrder = s->FDateOrder;
    FDateForTime = s->FDateForTime;
    return;
  }
  TPersistent::Assign(Source);
}

void TDTLabel::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TDTLabel *>(Dest))
    d->TDTLabel::Assign(this);
  else
    TPersistent::AssignTo(Dest);
}

// ---- TCustomTextLabel -------------------------------------------------------------

namespace {

// The element name used both for writing and for finding the label's element.
const char *const kTag = "custtextlbl";

// Children of the label's element, in the order of the switch below.
enum TLabelChild : int32_t {
  // The values 0..10 must match the order of the child names passed to TXMLConvReader in
  // ReadFromOpenXMLFile. Reordering either list alone sends the attributes to the wrong case.
  lcPosXY,
  lcColors,
  lcShadowOfs,
  lcLayer,
  lcTransparent,
  lcVisible,
  lcAlignment,
  lcAttachMode,
  lcFont,
  lcStyle,
  lcCaption
};

// Starts the scan at position 1 and returns the number found there.
int32_t decimalOf(const std::string &Text) {
  int32_t pos = 1;
  return ScanDecimalInString(Text, pos);
}

// Reads the colour attributes as hexadecimal.
uint32_t hexOf(const std::string &Text) {
  int pos = 1;
  return ScanHexInString(Text, pos);
}

// With an exponent, "." and "," both accepted.
double floatOf(const std::string &Text) {
  int32_t pos = 1;
  return ScanFloatInString(Text, true, dsBoth, pos);
}

// 0-based index of Text in an xml... table; -1 when it is not there.
template <size_t N>
int32_t xmlIndex(const std::string &Text, const std::array<const char *, N> &T) {
  // StringIx counts from 1 and yields 0 for a miss, so subtracting 1 gives the 0-based index or
  // -1.
  return StringIx(Text, T) - 1;
}

} // namespace

// The label owns its font for its whole lifetime; the setters and copyFrom copy font properties
// into it and never replace the object.
TCustomTextLabel::TCustomTextLabel() : FFont(std::make_unique<TFont>()) {}

TCustomTextLabel::~TCustomTextLabel() = default;

void TCustomTextLabel::Changed() {
  if (FOwnerChange)
    FOwnerChange(this);
  if (OnChange)
    OnChange(this);
}

void TCustomTextLabel::SetTxtLblPosX(double Value) {
  FPosX = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblPosY(double Value) {
  FPosY = Value;
  Changed();
}

// Values outside 1..16 are ignored silently: 17 leaves the layer as it was and fires no Changed.
void TCustomTextLabel::SetTxtLblLayer(int32_t Value) {
  if (Value >= 1 && Value <= 16) {
    FLayer = Value;
    Changed();
  }
}

void TCustomTextLabel::SetTxtLblShadowDx(int32_t Value) {
  FXShadow = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblShadowDy(int32_t Value) {
  FYShadow = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorShadow(TColor Value) {
  FColorShadow = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblAlignment(TAlignment Value) {
  FAlignment = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblVertAlignment(TVerticalAlignment Value) {
  FVertAlign = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblScreenPos(TTxtLblAttachMode Value) {
  FAttachDat = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorBkg(TColor Value) {
  FColorBkg = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblColorBrd(TColor Value) {
  FColorBrd = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblTranspar(bool Value) {
  FTransPar = Value;
  Changed();
}

// Copies the font's properties instead of keeping the pointer. A null value or the label's own
// font is skipped, but Changed still fires.
void TCustomTextLabel::SetTxtLblFont(const TFont *Value) {
  if (Value != nullptr && Value != FFont.get())
    FFont->Assign(Value);
  Changed();
}

// Control characters other than line feed become blanks, so "a\tb" is stored as "a b".
void TCustomTextLabel::SetTxtLblCaption(const std::string &Value) {
  FCaption = Value;
  // Bytes below 32 are ASCII control characters also in UTF-8.
  for (char &c : FCaption)
    if ((unsigned char)c < 32 && c != '\n')
      c = ' ';
  Changed();
}

void TCustomTextLabel::SetTxtLblMode(TTxtLblMode Value) {
  FMode = Value;
  Changed();
}

void TCustomTextLabel::SetTxtLblVisible(bool Value) {
  FVisible = Value;
  Changed();
}

// Self-assignment returns at once. The font is copied through Assign so each label keeps its own,
// and the callbacks are left alone.
void TCustomTextLabel::copyFrom(const TCustomTextLabel &s) {
  if (&s == this)
    return;
  FPosX = s.FPosX;
  FPosY = s.FPosY;
  FLayer = s.FLayer;
  FXShadow = s.FXShadow;
  FYShadow = s.FYShadow;
  FColorShadow = s.FColorShadow;
  FAlignment = s.FAlignment;
  FVertAlign = s.FVertAlign;
  FAttachDat = s.FAttachDat;
  FColorBkg = s.FColorBkg;
  FColorBrd = s.FColorBrd;
  FTransPar = s.FTransPar;
  FFont->Assign(s.FFont.get());
  FCaption = s.FCaption;
  FMode = s.FMode;
  FVisible = s.FVisible;
}

void TCustomTextLabel::Assign(const TPersistent *Source) {
  if (const auto *s = dynamic_cast<const TCustomTextLabel *>(Source)) {
    copyFrom(*s);
    return;
  }
  TPersistent::Assign(Source);
}

// Copies through copyFrom directly, so no virtual Assign of the target is re-entered.
void TCustomTextLabel::AssignTo(TPersistent *Dest) const {
  if (auto *d = dynamic_cast<TCustomTextLabel *>(Dest))
    d->copyFrom(*this);
  else
    TPersistent::AssignTo(Dest);
}

// Writes one element tagged kTag that holds one child per property. The enum values are written as
// their names from the xml... tables.
void TCustomTextLabel::WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID,
                                          int32_t Indent) {
  TXMLConvWriter w(F, Indent);
  w.BeginElement(kTag, "TCustomTextLabel", ID, CreateHeader);
  // Four significant digits: " 1.000E+0002".
  w.ChildEmpty("posxy", {XMLConvAttr("x", StrReal(FPosX, 12, -1)),
                         XMLConvAttr("y", StrReal(FPosY, 12, -1))});
  w.ChildText("caption", FCaption);
  w.ChildEmpty("colors", {XMLConvAttr("brd", XMLConvColor(FColorBrd)),
                          XMLConvAttr("bg", XMLConvColor(FColorBkg)),
                          XMLConvAttr("shdw", XMLConvColor(FColorShadow))});
  w.ChildEmpty("shadowofs",
               {XMLConvAttr("dx", IntToStr(FXShadow)), XMLConvAttr("dy", IntToStr(FYShadow))});
  w.ChildEmpty("layer", {XMLConvAttr("val", IntToStr(FLayer))});
  w.ChildEmpty("transparent", {XMLConvAttr("val", FTransPar ? "1" : "0")});
  w.ChildEmpty("visible", {XMLConvAttr("val", FVisible ? "1" : "0")});
  w.ChildEmpty("alignment", {XMLConvAttr("horiz", xmlAlignment[FAlignment]),
                             XMLConvAttr("vert", xmlVerticalAlignment[FVertAlign])});
  w.ChildEmpty("attachmode", {XMLConvAttr("val", xmlTxtLblAttachMode[FAttachDat])});
  // Bold plus italic gives their two xmlFontStyle names joined by a single blank.
  std::string styles;
  for (const TFontStyle fs : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (FFont->Style().Contains(fs))
      styles += (styles.empty() ? "" : " ") + std::string(xmlFontStyle[fs]);
  w.ChildEmpty("font", {XMLConvQuotedAttr("name", FFont->Name()),
                        XMLConvAttr("size", IntToStr(FFont->Size())),
                        XMLConvAttr("color", XMLConvColor(FFont->Color())),
                        XMLConvQuotedAttr("style", styles)});
  w.ChildEmpty("style", {XMLConvAttr("val", xmlTxtLblMode[FMode])});
  w.EndElement();
}

// Returns false, with every field untouched, when no element with ID is found. Otherwise children
// missing from the file keep their current values.
bool TCustomTextLabel::ReadFromOpenXMLFile(TextFile &F, const std::string &ID) {
  TXMLConvReader r(F, kTag,
                   {"posxy", "colors", "shadowofs", "layer", "transparent", "visible", "alignment",
                    "attachmode", "font", "style", "caption"});
  if (!r.FindElement(ID))
    return false;
  while (r.NextChild()) {
    switch (r.Index()) {
    case lcPosXY:
      FPosX = floatOf(r.Attrib("x"));
      FPosY = floatOf(r.Attrib("y"));
      break;
    case lcColors:
      FColorBrd = TColor(hexOf(r.Attrib("brd")));
      FColorBkg = TColor(hexOf(r.Attrib("bg")));
      FColorShadow = TColor(hexOf(r.Attrib("shdw")));
      break;
    case lcShadowOfs:
      FXShadow = decimalOf(r.Attrib("dx"));
      FYShadow = decimalOf(r.Attrib("dy"));
      break;
    // A layer outside 1..16 keeps the current value, matching SetTxtLblLayer.
    case lcLayer: {
      const int32_t layer = decimalOf(r.Attrib("val"));
      if (layer >= 1 && layer <= 16)
        FLayer = layer;
      break;
    }
    // Only the value 1 counts as true; any other number, or a missing attribute, gives false.
    case lcTransparent: FTransPar = decimalOf(r.Attrib("val")) == 1; break;
    case lcVisible: FVisible = decimalOf(r.Attrib("val")) == 1; break;
    // A name not found in the table leaves the current alignment in place.
    case lcAlignment: {
      const int32_t h = xmlIndex(r.Attrib("horiz"), xmlAlignment);
      if (h >= 0)
        FAlignment = TAlignment(h);
      const int32_t v = xmlIndex(r.Attrib("vert"), xmlVerticalAlignment);
      if (v >= 0)
        FVertAlign = TVerticalAlignment(v);
      break;
    }
    case lcAttachMode: {
      const int32_t a = xmlIndex(r.Attrib("val"), xmlTxtLblAttachMode);
      if (a >= 0)
        FAttachDat = TTxtLblAttachMode(a);
      break;
    }
    case lcFont: {
      FFont->SetName(r.Attrib("name"));
      FFont->SetSize(decimalOf(r.Attrib("size")));
      FFont->SetColor(TColor(hexOf(r.Attrib("color"))));
      TFontStyles styles;
      const std::string words = r.Attrib("style");
      size_t from = 0;
      // The <= test also handles the final word: "bold italic" gives "bold", then "italic", and an
      // empty attribute gives one empty word that matches no style.
      while (from <= words.size()) {
        size_t to = words.find(' ', from);
        if (to == std::string::npos)
          to = words.size();
        const int32_t s = xmlIndex(words.substr(from, to - from), xmlFontStyle);
        if (s >= 0)
          styles.Include(TFontStyle(s));
        from = to + 1;
      }
      FFont->SetStyle(styles);
      break;
    }
    case lcStyle: {
      const int32_t m = xmlIndex(r.Attrib("val"), xmlTxtLblMode);
      if (m >= 0)
        FMode = TTxtLblMode(m);
      break;
    }
    // The text is stored directly, without the control-character replacement that SetTxtLblCaption
    // does.
    case lcCaption: FCaption = r.Text(); break;
    default: break;
    }
  }
  // Fires once after all children are read, even when none were present. The result then reports
  // whether the element was closed properly.
  Changed();
  return r.Closed();
}

} // namespace zyr
