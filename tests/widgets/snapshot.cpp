/*
 * Writes a control's picture as a PNG into the snapshot directory and, for a zoom above 1, an
 * enlarged copy beside it.
 */
#include "snapshot.h"

#include <filesystem>

#include "platform/ZYP_Forms.h"
#include "platform/ZYP_Graphics.h"

namespace zyr::widget_testing {

std::string WriteSnapshot(TControl *Control, const std::string &Name, int32_t Zoom) {
  const std::filesystem::path dir(ZYR_SNAPSHOT_DIR);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / (Name + ".png")).string();
  SaveSnapshot(Control, file);
  if (Zoom > 1) {
    TBitmap shot;
    // The enlarged copy is read back from the file just saved; Zoom 2 turns a 160x24 shot into
    // 320x48.
    shot.LoadFromFile(file);
    TBitmap big(shot.Width() * Zoom, shot.Height() * Zoom);
    big.Canvas()->StretchDraw(TRect(0, 0, big.Width(), big.Height()), &shot);
    big.SaveToFile((dir / (Name + "_zoom.png")).string());
  }
  return file;
}

} // namespace zyr::widget_testing
