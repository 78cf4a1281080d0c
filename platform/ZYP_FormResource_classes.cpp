// The platform's component classes a form resource can hold: every class
// that can be made with an owner alone (the grids' in-place editors belong
// to their grid and the common dialogs' base class is abstract; the
// application object is on no form).
#include "platform/ZYP_ComCtrls.h"
#include "platform/ZYP_Containers.h"
#include "platform/ZYP_DateTimePicker.h"
#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_ExtCtrls_graphic.h"
#include "platform/ZYP_FormResource_p.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Grids.h"
#include "platform/ZYP_Holders.h"
#include "platform/ZYP_Memo.h"
#include "platform/ZYP_Menus.h"
#include "platform/ZYP_StdCtrls.h"
#include "platform/ZYP_Timers.h"

namespace zyr::formresource {

namespace {
template <class... T> void registerAll() { (RegisterComponentClass<T>(), ...); }
} // namespace

void RegisterPlatformClasses() {
  registerAll<TForm,
              // standard controls
              TCustomEdit, TEdit, TCustomComboBox, TComboBox, TCustomLabel, TLabel, TSpeedButton,
              TScrollBar, TCustomPanel, TPanel, TButton, TCheckBox, TRadioGroup, TMemo,
              TDateTimePicker, TCustomTreeView, TTreeView,
              // graphic controls and containers
              TImage, TSplitter, TTabSheet, TPageControl, TGroupBox,
              // grids
              TCustomGrid, TCustomDrawGrid, TDrawGrid, TStringGrid,
              // components without a window
              TPopupMenu, TMenuItem, TTimer, TOpenDialog, TSaveDialog, TColorDialog, TFontDialog>();
  // their holders in documents Designer saved; menus and items hold items
  RegisterHolderClass<TPopupMenuHolder>(true);
  RegisterHolderClass<TMenuItemHolder>(true);
  RegisterHolderClass<TTimerHolder>();
  RegisterHolderClass<TOpenDialogHolder>();
  RegisterHolderClass<TSaveDialogHolder>();
  RegisterHolderClass<TColorDialogHolder>();
  RegisterHolderClass<TFontDialogHolder>();
}

} // namespace zyr::formresource
