// How often each of the table editor's events fired, for its tests.
#pragma once

#include "widgets/ZYR_ntabed.h"

namespace zyr::widget_testing {

// Every counter starts at zero, so each reads as how many times its event fired since Hook.
struct EventCounts {
  int Change = 0, Setup = 0, Heading = 0, Attrib = 0, Layout = 0, States = 0, Selection = 0,
      Paste = 0;
  // Hook replaces any handler already set on these events, and the handlers capture this, so the
  // counts must outlive every event E fires afterwards.
  void Hook(TNTabEd *E) {
    E->OnChange = [this](TObject *) { ++Change; };
    E->OnChangeSetup = [this](TObject *) { ++Setup; };
    E->OnHeadingChanged = [this](TObject *) { ++Heading; };
    E->OnAttributeChanged = [this](TObject *) { ++Attrib; };
    E->OnLayoutChanged = [this](TObject *) { ++Layout; };
    E->OnCellStateChanged = [this](TObject *) { ++States; };
    E->OnSelectionChanged = [this](TObject *) { ++Selection; };
    E->OnPaste = [this](TObject *) { ++Paste; };
  }
};

} // namespace zyr::widget_testing
