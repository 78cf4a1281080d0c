// Start-up of the GUI application object that every control needs.
#pragma once

#include "platform/zyrplatform_export.h"

namespace zyr {

// Creates the process's application object once (later calls do nothing).
// With offscreen true, or when no display is available, Qt's offscreen
// platform is used, so controls can be created and rendered headlessly.
// Without XDG_RUNTIME_DIR (no login session) Qt gets a private folder of
// the user's under /tmp.
ZYRPLATFORM_EXPORT void InitApplication(int &argc, char **argv, bool offscreen = false);

// For test programs: offscreen platform and a fixed font (DejaVu Sans, 9 pt,
// not smoothed) so that text metrics and glyph pixels are the same on every
// machine; carets do not blink, so that a focused field looks the same at
// any moment.
ZYRPLATFORM_EXPORT void InitTestApplication(int &argc, char **argv);

// True once InitApplication has run.
ZYRPLATFORM_EXPORT bool ApplicationInitialized();

} // namespace zyr
