// Colours of the active style beyond the roles of TStyleColor: the system
// colours and the disabled state, as the control's palette gives them.
#pragma once

#include "platform/ZYP_Controls.h"

namespace zyr {

// The colour Role of Control's palette as Qt shows a disabled widget (the
// dimmed text of a disabled panel, say).
ZYRPLATFORM_EXPORT TColor DisabledStyleColor(const TControl *Control, TStyleColor Role);

// The system colour Color (clBtnHighlight, cl3DDkShadow, ...) as the palette
// of Control gives it, where ColorToRGB takes the application's; any other
// colour is returned as it is.
ZYRPLATFORM_EXPORT TColor StyleSystemColor(const TControl *Control, TColor Color);

} // namespace zyr
