// Container controls for forms built in code: the page control with its
// tab sheets, and the group box. Both draw themselves (so that labels and
// speed buttons placed on them show), and both give their aligned children
// only their inside: a sheet aligned alClient fills the page area below
// the tabs, a control in a group box stays inside its frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ZYP_Controls.h"

namespace zyr {

class TPageControl;

// One page of a page control: its caption is the tab's text. It is shown
// only while it is the control's active page.
class ZYRPLATFORM_EXPORT TTabSheet : public TCustomControl {
  Q_OBJECT

public:
  explicit TTabSheet(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TTabSheet)
  // Leaves its page control (which then shows another page).
  ~TTabSheet() override;

  TPageControl *PageControl() const { return FPageControl; }
  // Moves the sheet to the end of Value's pages (nullptr: out of any page
  // control); the sheet becomes Value's child, aligned alClient.
  void SetPageControl(TPageControl *Value);
  // Position among its control's pages (0-based); -1 without one.
  int32_t PageIndex() const;
  // In a form resource a sheet lies in its page control's element: it
  // becomes one of its pages there.
  void SetParentComponent(TComponent *Value) override;

protected:
  void Paint() override;
  void TextChanged() override;

private:
  friend class TPageControl;
  TPageControl *FPageControl = nullptr;
};

// Tabs along the top edge, one per sheet, above a raised page area. A left
// click on a tab makes its sheet the active page and fires OnChange;
// setting the active page in code fires nothing. The first sheet added
// becomes active.
class ZYRPLATFORM_EXPORT TPageControl : public TCustomControl {
  Q_OBJECT
  ZYR_PROP_REF(ActivePage, zyr::TTabSheet)

public:
  explicit TPageControl(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TPageControl)
  ~TPageControl() override;

  int32_t PageCount() const { return int32_t(FPages.size()); }
  // nullptr outside 0..PageCount-1.
  TTabSheet *Pages(int32_t Index) const;
  TTabSheet *ActivePage() const { return FActivePage; }
  // Sheets of other controls are ignored; nullptr shows no page.
  void SetActivePage(TTabSheet *Value);
  // -1 when no page is active; out-of-range values are ignored.
  int32_t ActivePageIndex() const;
  void SetActivePageIndex(int32_t Value);
  // Where the tab of page Index lies, in the control's coordinates (an
  // empty rectangle outside the list); tests click there.
  TRect TabRect(int32_t Index) const;
  // Height of the tab row in pixels (from the font).
  int32_t TabHeight() const;

  // The user picked another page.
  TNotifyEvent OnChange;

protected:
  void Paint() override;
  void AdjustClientRect(TRect &Rect) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  void FontChanged() override;

private:
  friend class TTabSheet;
  void insertPage(TTabSheet *Sheet);
  void removePage(TTabSheet *Sheet);
  void showActive();
  std::vector<TTabSheet *> FPages;
  TTabSheet *FActivePage = nullptr;
};

// An etched frame with its caption in the top edge; children are placed
// in the control's own coordinates and aligned inside the frame.
class ZYRPLATFORM_EXPORT TGroupBox : public TCustomControl {
  Q_OBJECT

public:
  explicit TGroupBox(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TGroupBox)
  ~TGroupBox() override;

protected:
  void Paint() override;
  void AdjustClientRect(TRect &Rect) override;
};

} // namespace zyr
