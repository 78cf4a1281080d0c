// Settings objects shared by the visual components: a crosshair, the format
// of date/time axis labels and a text label. They draw nothing: they hold
// values and report every change, first to the handler their owner
// installed with SetOwnerChange (on which it repaints), then to OnChange,
// which is the host's: assigning OnChange never cuts the owner off. Assign
// copies the values silently and leaves both handlers alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_TextFile.h"
#include "platform/ZYP_Types.h"

namespace zyr {

// One crosshair cursor. Every field starts at zero (the owner sets its
// defaults); every setter fires OnChange, also when the value is unchanged.
class ZYRCORE_EXPORT TCrossHair : public TPersistent {
  Q_GADGET
  ZYR_PROP(DOUBLE, PosX)
  ZYR_PROP(DOUBLE, PosY)
  ZYR_PROP(COLOR, Color)
  ZYR_PROP_ENUM(Mode, zyr::zyrbase_enums::TCrossHMode)
  ZYR_PROP_ENUM(LineType, zyr::graphics_enums::TPenStyle)
  ZYR_PROP(INT, LineWid)
  ZYR_PROP(INT, Layer)

public:
  ~TCrossHair() override;
  // From a TCrossHair (or descendant): copies all values but OnChange,
  // without firing. Anything else: EConvertError.
  void Assign(const TPersistent *Source) override;

  double PosX() const { return FPosX; }
  void SetPosX(double Value);
  double PosY() const { return FPosY; }
  void SetPosY(double Value);
  // Both coordinates at once; fires once, and only when one of them differs
  // (exact comparison).
  void SetPos(double xpos, double ypos);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TCrossHMode Mode() const { return FMode; }
  void SetMode(TCrossHMode Value);
  TPenStyle LineType() const { return FLineType; }
  void SetLineType(TPenStyle Value);
  int32_t LineWid() const { return FLineWid; }
  void SetLineWid(int32_t Value);
  // Clamped to 1..16.
  int32_t Layer() const { return FLayer; }
  void SetLayer(int32_t Value);

  // Fires the owner's handler, then OnChange, with this object as Sender.
  void Changed();
  void SetOwnerChange(TNotifyEvent Value) { FOwnerChange = std::move(Value); }
  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

  TNotifyEvent FOwnerChange;

  double FPosX = 0;
  double FPosY = 0;
  TColor FColor = 0;
  TCrossHMode FMode = chOff;
  TPenStyle FLineType = psSolid;
  int32_t FLineWid = 0;
  int32_t FLayer = 0;
};

// Format of date/time axis labels. Every field starts at zero (tfHHMMSS,
// character 0 as both separators, ylNone, no month names, doMMDDYY, dtNone);
// the owning axis scale sets its defaults. TimeFormat and DateOrder fire on
// every assignment, the other setters only when the value changes.
class ZYRCORE_EXPORT TDTLabel : public TPersistent {
  Q_GADGET
  ZYR_PROP_ENUM(TimeFormat, zyr::zyrbase_enums::TTimeFormat)
  // A separator is a text of one character ("" for none).
  Q_PROPERTY(QString DateSeparator READ qtGetDateSeparator WRITE qtSetDateSeparator)
  Q_PROPERTY(QString TimeSeparator READ qtGetTimeSeparator WRITE qtSetTimeSeparator)
  ZYR_PROP_ENUM(YearLength, zyr::zyrbase_enums::TYearLength)
  ZYR_PROP(BOOL, MonthName)
  ZYR_PROP_ENUM(DateOrder, zyr::zyrbase_enums::TDateOrder)
  ZYR_PROP_ENUM(DateForTime, zyr::zyrbase_enums::TDateForTime)

public:
  QString qtGetDateSeparator() const { return SeparatorText(FDateSeparator); }
  void qtSetDateSeparator(const QString &v) {
    ::zyr::published::Guard("DateSeparator", [&] { SetDateSeparator(SeparatorChar(v)); });
  }
  QString qtGetTimeSeparator() const { return SeparatorText(FTimeSeparator); }
  void qtSetTimeSeparator(const QString &v) {
    ::zyr::published::Guard("TimeSeparator", [&] { SetTimeSeparator(SeparatorChar(v)); });
  }
  // The text of a separator character and back: EConvertError for a text
  // of more than one character or a character outside Latin-1.
  static QString SeparatorText(char C);
  static char SeparatorChar(const QString &Text);

  ~TDTLabel() override;
  // From a TDTLabel (or descendant): copies all values but OnChange, without
  // firing. Anything else: EConvertError.
  void Assign(const TPersistent *Source) override;

  TTimeFormat TimeFormat() const { return FTimeFormat; }
  void SetTimeFormat(TTimeFormat Value);
  // Separators are single (ASCII) characters.
  char DateSeparator() const { return FDateSeparator; }
  void SetDateSeparator(char Value);
  char TimeSeparator() const { return FTimeSeparator; }
  void SetTimeSeparator(char Value);
  TYearLength YearLength() const { return FYearLength; }
  void SetYearLength(TYearLength Value);
  // Month as a name instead of its number.
  bool MonthName() const { return FMonthName; }
  void SetMonthName(bool Value);
  TDateOrder DateOrder() const { return FDateOrder; }
  void SetDateOrder(TDateOrder Value);
  TDateForTime DateForTime() const { return FDateForTime; }
  void SetDateForTime(TDateForTime Value);

  void Changed();
  void SetOwnerChange(TNotifyEvent Value) { FOwnerChange = std::move(Value); }
  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

  TNotifyEvent FOwnerChange;

  TTimeFormat FTimeFormat = tfHHMMSS;
  char FDateSeparator = 0;
  char FTimeSeparator = 0;
  TYearLength FYearLength = ylNone;
  bool FMonthName = false;
  TDateOrder FDateOrder = doMMDDYY;
  TDateForTime FDateForTime = dtNone;
};

// A text label placed on a chart's drawing area (the chart draws it).
// Every setter fires OnChange, also when the value is unchanged, except a
// Layer outside 1..16, which is ignored. The label owns its font; SetFont
// and Assign copy into it.
class ZYRCORE_EXPORT TCustomTextLabel : public TPersistent {
  // Descendants publish the properties (the chart's label all of them).
  Q_GADGET

public:
  TCustomTextLabel();
  ~TCustomTextLabel() override;
  // From a TCustomTextLabel (or descendant): copies all values but OnChange,
  // the font into the owned font, without firing. Anything else:
  // EConvertError.
  void Assign(const TPersistent *Source) override;

  void SetTxtLblPosX(double Value);
  void SetTxtLblPosY(double Value);
  void SetTxtLblLayer(int32_t Value);
  void SetTxtLblShadowDx(int32_t Value);
  void SetTxtLblShadowDy(int32_t Value);
  void SetTxtLblColorShadow(TColor Value);
  void SetTxtLblAlignment(TAlignment Value);
  void SetTxtLblVertAlignment(TVerticalAlignment Value);
  void SetTxtLblScreenPos(TTxtLblAttachMode Value);
  void SetTxtLblColorBkg(TColor Value);
  void SetTxtLblColorBrd(TColor Value);
  void SetTxtLblTranspar(bool Value);
  void SetTxtLblFont(const TFont *Value);
  void SetTxtLblCaption(const std::string &Value);
  void SetTxtLblMode(TTxtLblMode Value);
  void SetTxtLblVisible(bool Value);

  // Position in data coordinates of Layer or in pixels (see AttachToData).
  double PosX() const { return FPosX; }
  void SetPosX(double Value) { SetTxtLblPosX(Value); }
  double PosY() const { return FPosY; }
  void SetPosY(double Value) { SetTxtLblPosY(Value); }
  int32_t Layer() const { return FLayer; }
  void SetLayer(int32_t Value) { SetTxtLblLayer(Value); }
  // Offset of the shadow in pixels.
  int32_t ShadowDx() const { return FXShadow; }
  void SetShadowDx(int32_t Value) { SetTxtLblShadowDx(Value); }
  int32_t ShadowDy() const { return FYShadow; }
  void SetShadowDy(int32_t Value) { SetTxtLblShadowDy(Value); }
  TColor ColorShadow() const { return FColorShadow; }
  void SetColorShadow(TColor Value) { SetTxtLblColorShadow(Value); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { SetTxtLblAlignment(Value); }
  TVerticalAlignment VerticalAlignment() const { return FVertAlign; }
  void SetVerticalAlignment(TVerticalAlignment Value) { SetTxtLblVertAlignment(Value); }
  // Which coordinates follow the data (the others are pixels).
  TTxtLblAttachMode AttachToData() const { return FAttachDat; }
  void SetAttachToData(TTxtLblAttachMode Value) { SetTxtLblScreenPos(Value); }
  TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(TColor Value) { SetTxtLblColorBkg(Value); }
  TColor ColorBorder() const { return FColorBrd; }
  void SetColorBorder(TColor Value) { SetTxtLblColorBrd(Value); }
  bool Transparent() const { return FTransPar; }
  void SetTransparent(bool Value) { SetTxtLblTranspar(Value); }
  // The owned font; changes made to it directly do not fire OnChange.
  TFont *Font() const { return FFont.get(); }
  void SetFont(const TFont *Value) { SetTxtLblFont(Value); }
  // Characters below 32 other than the line feed become blanks; line feeds
  // make the label multi-line.
  const std::string &Caption() const { return FCaption; }
  void SetCaption(const std::string &Value) { SetTxtLblCaption(Value); }
  TTxtLblMode Mode() const { return FMode; }
  void SetMode(TTxtLblMode Value) { SetTxtLblMode(Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { SetTxtLblVisible(Value); }

  void Changed();
  void SetOwnerChange(TNotifyEvent Value) { FOwnerChange = std::move(Value); }
  TNotifyEvent OnChange;

  // Appends the label as a "custtextlbl" element to F (open for writing),
  // with ID as its id, following the component XML convention
  // (ZYR_streams_xmlconv.h). Indent is clamped to 1..255.
  void WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID, int32_t Indent);
  // Reads the label back from F (open for reading), from the current line:
  // the first "custtextlbl" element of the library, with the id ID (without
  // regard to case) unless ID is empty. False when no such element is found
  // (the label is unchanged) or the file ends before its closing tag (the
  // values read so far are kept). Fires OnChange once when an element was
  // found. Values that cannot be read become 0 (numbers) or stay unchanged
  // (enumeration texts); a layer outside 1..16 is ignored.
  bool ReadFromOpenXMLFile(TextFile &F, const std::string &ID);

protected:
  void AssignTo(TPersistent *Dest) const override;

  TNotifyEvent FOwnerChange;

  double FPosX = 100.0;
  double FPosY = 10.0;
  int32_t FLayer = 1;
  int32_t FXShadow = 0;
  int32_t FYShadow = 0;
  TColor FColorShadow = 0x808080;
  TAlignment FAlignment = taCenter;
  TVerticalAlignment FVertAlign = vaBottom;
  TTxtLblAttachMode FAttachDat = tlamNone;
  TColor FColorBkg = 0xC0C0C0;
  TColor FColorBrd = 0x000000;
  bool FTransPar = false;
  std::unique_ptr<TFont> FFont;
  std::string FCaption;
  TTxtLblMode FMode = tlsimple;
  bool FVisible = true;

private:
  void copyFrom(const TCustomTextLabel &Source);
};

} // namespace zyr
