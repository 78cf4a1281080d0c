#include "mainfrm.h"

#include "base/ZYR_zyrcolors.h"
#include "formbuild.h"

namespace zyr::hueramp {

namespace {
using formbuild::Label;
using formbuild::Place;
using formbuild::ScrollBar;

// Size of the colour scale in each orientation.
constexpr int32_t HorizWidth = 377, HorizHeight = 65, VertWidth = 120, VertHeight = 357;
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("ColorScale Sample Application");
  SetBorderStyle(bsDialog);
  SetClientWidth(547);
  SetClientHeight(419);
  SetPosition(poScreenCenter);

  Panel1 = Place<TPanel>(this, 0, 0, 547, 45);
  Panel1->SetName("Panel1");
  Panel1->SetAlign(alTop);
  Label1 = Label(Panel1, "Color at Mouse Position", 12, 15);
  Image1 = Place<TImage>(Panel1, 170, 6, 289, 33);
  Image1->SetName("Image1");
  SButExit = Place<TSpeedButton>(Panel1, 472, 10, 64, 25);
  SButExit->SetName("SButExit");
  SButExit->SetCaption("Exit");
  SButExit->SetFlat(true);

  CS1 = Place<TColorScale>(this, 8, 53, HorizWidth, HorizHeight);
  CS1->SetName("CS1");
  CS1->SetOrientation(csoHorizontal);
  CS1->SetScaleRangeLow(-6);
  CS1->SetScaleRangeHigh(6);
  CS1->SetColorLow(-5);
  CS1->SetColorHigh(5);
  CS1->SetExtendColors(false);
  CS1->SetFramedColorScale(true);
  CS1->SetFrameStyle(fsNone);
  CS1->SetMarginTop(8);
  CS1->SetMarginBottom(25);
  CS1->SetMarginLeft(16);
  CS1->SetMarginRight(16);
  CS1->SetColorSclBkgd(TColor(0xE3E3E3));
  CS1->SetColorOfScale(clTeal);
  CS1->SetCaptionColor(clBlack);
  CS1->SetCaptionSize(8);
  CS1->SetCaptionStyle(TFontStyles{fsBold});
  CS1->SetCaptionPosX(16);
  CS1->SetCaptionPosY(3);

  // The scroll bars for values and ranges, under the horizontal scale and
  // right of the vertical one.
  const int32_t midL = 140, midW = 240;
  LblColorLow = Label(this, "Lowest Color Value", midL, 128);
  SBarColorLow = ScrollBar(this, "SBarColorLow", -100, 60, -50, midL, 144, midW);
  LblColorHigh = Label(this, "Highest Color Value", midL, 170);
  SBarHighcolor = ScrollBar(this, "SBarHighcolor", -60, 100, 50, midL, 186, midW);
  LblHighRange = Label(this, "Scale Range - Upper Boundary", midL, 212);
  SBarHighRange = ScrollBar(this, "SBarHighRange", 1, 20, 6, midL, 228, midW);
  LblLowRange = Label(this, "Scale Range - Lower Boundary", midL, 254);
  SBarLowRange = ScrollBar(this, "SBarLowRange", -20, 0, -6, midL, 270, midW);
  CBoxFramedColors = formbuild::CheckBox(this, "CBoxFramedColors", "Frame around color scale",
                                         true, midL, 310, midW);
  CboxExtendColors = formbuild::CheckBox(this, "CboxExtendColors",
                                         "Extend colors beyond limits", false, midL, 334, midW);

  // The right column: orientation, frame style, margins, random colours.
  const int32_t rightL = 395, rightW = 144;
  RGOrientation = formbuild::RadioGroup(this, "RGOrientation", " Orientation ",
                                        {"Horizontal", "Vertical"}, 1, 0, rightL, 51, rightW, 62);
  RGFrame = formbuild::RadioGroup(
      this, "RGFrame", " Frame Style ",
      {"None", "Simple", "Lowered", "Raised", "Embossed", "Engraved"}, 1, 0, rightL, 119, rightW,
      140);
  LblMargins = Label(this, "Margins", rightL, 266);
  const int32_t barL = rightL + 46, barW = rightW - 46;
  LblLeftM = Label(this, "Left", rightL, 284);
  SBarLeftM = ScrollBar(this, "SBarLeftM", 0, 100, 16, barL, 284, barW);
  LblRM = Label(this, "Right", rightL, 306);
  SBarRM = ScrollBar(this, "SBarRM", 0, 100, 16, barL, 306, barW);
  LblTM = Label(this, "Top", rightL, 328);
  SBarTM = ScrollBar(this, "SBarTM", 0, 100, 8, barL, 328, barW);
  LblBM = Label(this, "Bottom", rightL, 350);
  SBarBM = ScrollBar(this, "SBarBM", 0, 100, 25, barL, 350, barW);
  ButChangeColors =
      formbuild::Button(this, "ButChangeColors", "Set Random Colors", rightL, 382, rightW);

  // Handlers are bound once the design-time settings stand.
  OnShow = [this](TObject *S) { FormShow(S); };
  CS1->OnMouseMoveInScale = [this](TObject *S, bool In, TShiftState Sh, double V) {
    CS1MouseMoveInScale(S, In, Sh, V);
  };
  SBarColorLow->OnChange = [this](TObject *S) { SBarColorLowChange(S); };
  SBarHighcolor->OnChange = [this](TObject *S) { SBarHighcolorChange(S); };
  SBarLowRange->OnChange = [this](TObject *S) { SBarLowRangeChange(S); };
  SBarHighRange->OnChange = [this](TObject *S) { SBarHighRangeChange(S); };
  SBarLeftM->OnChange = [this](TObject *S) { SBarLeftMChange(S); };
  SBarRM->OnChange = [this](TObject *S) { SBarRMChange(S); };
  SBarTM->OnChange = [this](TObject *S) { SBarTMChange(S); };
  SBarBM->OnChange = [this](TObject *S) { SBarBMChange(S); };
  RGOrientation->OnClick = [this](TObject *S) { RGOrientationClick(S); };
  RGFrame->OnClick = [this](TObject *S) { RGFrameClick(S); };
  CBoxFramedColors->OnClick = [this](TObject *S) { CBoxFramedColorsClick(S); };
  CboxExtendColors->OnClick = [this](TObject *S) { CboxExtendColorsClick(S); };
  ButChangeColors->OnClick = [this](TObject *S) { ButChangeColorsClick(S); };
  SButExit->OnClick = [this](TObject *S) { SButExitClick(S); };
}

void TForm1::FormShow(TObject *) {
  Image1->Canvas()->TextOut(10, 10, "Move the mouse cursor over the color scale");
}

void TForm1::CS1MouseMoveInScale(TObject *, bool InScale, TShiftState, double rMousePos) {
  if (!InScale)
    return;
  const TColor c = CS1->ValueToColor(rMousePos);
  TCanvas *k = Image1->Canvas();
  k->Pen()->SetColor(c);
  k->Brush()->SetColor(c);
  k->Rectangle(0, 0, Image1->Width(), Image1->Height());
}

void TForm1::SBarColorLowChange(TObject *) { CS1->SetColorLow(SBarColorLow->Position() / 10.0); }
void TForm1::SBarHighcolorChange(TObject *) {
  CS1->SetColorHigh(SBarHighcolor->Position() / 10.0);
}
void TForm1::SBarLowRangeChange(TObject *) { CS1->SetScaleRangeLow(SBarLowRange->Position()); }
void TForm1::SBarHighRangeChange(TObject *) { CS1->SetScaleRangeHigh(SBarHighRange->Position()); }
void TForm1::SBarLeftMChange(TObject *) { CS1->SetMarginLeft(SBarLeftM->Position()); }
void TForm1::SBarRMChange(TObject *) { CS1->SetMarginRight(SBarRM->Position()); }
void TForm1::SBarTMChange(TObject *) { CS1->SetMarginTop(SBarTM->Position()); }
void TForm1::SBarBMChange(TObject *) { CS1->SetMarginBottom(SBarBM->Position()); }

void TForm1::RGOrientationClick(TObject *) {
  switch (RGOrientation->ItemIndex()) {
  case 0:
    CS1->SetBounds(CS1->Left(), CS1->Top(), HorizWidth, HorizHeight);
    CS1->SetOrientation(csoHorizontal);
    break;
  case 1:
    CS1->SetBounds(CS1->Left(), CS1->Top(), VertWidth, VertHeight);
    CS1->SetOrientation(csoVertical);
    break;
  default: break;
  }
}

void TForm1::RGFrameClick(TObject *) {
  const int32_t ix = RGFrame->ItemIndex();
  if (ix >= 0 && ix <= fsEngraved)
    CS1->SetFrameStyle(TFrameStyle(ix));
}

void TForm1::CBoxFramedColorsClick(TObject *) {
  CS1->SetFramedColorScale(CBoxFramedColors->Checked());
}
void TForm1::CboxExtendColorsClick(TObject *) {
  CS1->SetExtendColors(CboxExtendColors->Checked());
}

void TForm1::ButChangeColorsClick(TObject *) {
  // Drawn in this order from the shared generator.
  const TColor c1 = RandomColor();
  const TColor c2 = RandomColor();
  const TColor c3 = RandomColor();
  CS1->ColorArray()->FillByInterpolation(0, {c1, c2, c3});
}

void TForm1::SButExitClick(TObject *) { Close(); }

} // namespace zyr::hueramp
