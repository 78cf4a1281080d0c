/*
 * Builds the colour-scale form from its document and maps each control to one setter of the scale
 * CS1. The scroll bars for colour values divide their position by 10; the range and margin bars
 * pass it unchanged. Choosing an orientation also gives the scale a fixed size. Moving the mouse
 * over the scale paints the whole image in the colour at that value, and a button refills the
 * scale with three random colours.
 */
#include "mainfrm.h"

#include <utility>

#include "base/ZYR_zyrcolors.h"
#include "charting/ZYR_charting_register.h"
#include "platform/ZYP_FormResource.h"

namespace zyr::hueramp {

namespace {
// Size of the colour scale in each orientation.
constexpr int32_t HorizWidth = 377, HorizHeight = 65, VertWidth = 120, VertHeight = 357;
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  // Registered before the read, so that the colour scale the document names can be created.
  RegisterChartingComponents();
  ReadFormResourceFile(this, ":/hueramp/mainfrm.ui", [this] {
    CS1 = FormComponent<TColorScale>(this, "CS1");
    Panel1 = FormComponent<TPanel>(this, "Panel1");
    Label1 = FormComponent<TLabel>(this, "Label1");
    Image1 = FormComponent<TImage>(this, "Image1");
    SButExit = FormComponent<TSpeedButton>(this, "SButExit");
    // The nine labels are fetched in one loop over pairs of field address and component name; each
    // field is written through its pointer.
    for (auto [label, name] : {std::pair{&LblColorLow, "LblColorLow"},
                               {&LblColorHigh, "LblColorHigh"},
                               {&LblHighRange, "LblHighRange"},
                               {&LblLowRange, "LblLowRange"},
                               {&LblMargins, "LblMargins"},
                               {&LblLeftM, "LblLeftM"},
                               {&LblRM, "LblRM"},
                               {&LblTM, "LblTM"},
                               {&LblBM, "LblBM"}})
      *label = FormComponent<TLabel>(this, name);
    SBarColorLow = FormComponent<TScrollBar>(this, "SBarColorLow");
    SBarHighcolor = FormComponent<TScrollBar>(this, "SBarHighcolor");
    SBarHighRange = FormComponent<TScrollBar>(this, "SBarHighRange");
    SBarLowRange = FormComponent<TScrollBar>(this, "SBarLowRange");
    SBarLeftM = FormComponent<TScrollBar>(this, "SBarLeftM");
    SBarRM = FormComponent<TScrollBar>(this, "SBarRM");
    SBarTM = FormComponent<TScrollBar>(this, "SBarTM");
    SBarBM = FormComponent<TScrollBar>(this, "SBarBM");
    RGOrientation = FormComponent<TRadioGroup>(this, "RGOrientation");
    RGFrame = FormComponent<TRadioGroup>(this, "RGFrame");
    CBoxFramedColors = FormComponent<TCheckBox>(this, "CBoxFramedColors");
    CboxExtendColors = FormComponent<TCheckBox>(this, "CboxExtendColors");
    ButChangeColors = FormComponent<TButton>(this, "ButChangeColors");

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
  });
}

void TForm1::FormShow(TObject *) {
  // The hint is drawn each time the form is shown; the first mouse move inside the scale paints
  // over it.
  Image1->Canvas()->TextOut(10, 10, "Move the mouse cursor over the color scale");
}

void TForm1::CS1MouseMoveInScale(TObject *, bool InScale, TShiftState, double rMousePos) {
  // Moves outside the scale leave the last colour in the image.
  if (!InScale)
    return;
  // rMousePos is the scale value under the cursor, turned into its colour by the scale itself.
  const TColor c = CS1->ValueToColor(rMousePos);
  TCanvas *k = Image1->Canvas();
  k->Pen()->SetColor(c);
  k->Brush()->SetColor(c);
  // Pen and brush share the colour, so the rectangle over the whole image shows no separate
  // border.
  k->Rectangle(0, 0, Image1->Width(), Image1->Height());
}

// The division gives tenths of a unit: position 25 sets the value of the lowest colour to 2.5.
void TForm1::SBarColorLowChange(TObject *) { CS1->SetColorLow(SBarColorLow->Position() / 10.0); }
void TForm1::SBarHighcolorChange(TObject *) {
  CS1->SetColorHigh(SBarHighcolor->Position() / 10.0);
}
// The range bars pass their position unchanged, unlike the colour-value bars.
void TForm1::SBarLowRangeChange(TObject *) { CS1->SetScaleRangeLow(SBarLowRange->Position()); }
void TForm1::SBarHighRangeChange(TObject *) { CS1->SetScaleRangeHigh(SBarHighRange->Position()); }
// Each margin bar sets one margin directly from its position.
void TForm1::SBarLeftMChange(TObject *) { CS1->SetMarginLeft(SBarLeftM->Position()); }
void TForm1::SBarRMChange(TObject *) { CS1->SetMarginRight(SBarRM->Position()); }
void TForm1::SBarTMChange(TObject *) { CS1->SetMarginTop(SBarTM->Position()); }
void TForm1::SBarBMChange(TObject *) { CS1->SetMarginBottom(SBarBM->Position()); }

void TForm1::RGOrientationClick(TObject *) {
  switch (RGOrientation->ItemIndex()) {
  case 0:
    // The size is set before the orientation, keeping the top-left corner; horizontally the scale
    // becomes 377 by 65, vertically 120 by 357.
    CS1->SetBounds(CS1->Left(), CS1->Top(), HorizWidth, HorizHeight);
    CS1->SetOrientation(csoHorizontal);
    break;
  case 1:
    CS1->SetBounds(CS1->Left(), CS1->Top(), VertWidth, VertHeight);
    CS1->SetOrientation(csoVertical);
    break;
  // With no selection, both size and orientation stay as they are.
  default: break;
  }
}

void TForm1::RGFrameClick(TObject *) {
  const int32_t ix = RGFrame->ItemIndex();
  // An index of -1 or above fsEngraved is ignored; the cast assumes the items follow TFrameStyle's
  // order up to fsEngraved.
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
  // A level count of 0 asks for continuous interpolation from c1 through c2 to c3.
  CS1->ColorArray()->FillByInterpolation(0, {c1, c2, c3});
}

// Closing this form closes the program's only form.
void TForm1::SButExitClick(TObject *) { Close(); }

} // namespace zyr::hueramp
