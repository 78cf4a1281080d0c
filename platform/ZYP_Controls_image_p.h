// Platform-internal: the retained image a self-drawn control is shown from,
// shared by the control sources that size, place, paint and free it.
#pragma once

#include <QImage>

#include "platform/ZYP_Controls.h"

namespace zyr {

struct TControl::Image {
  QImage Img;
  // The image's own pixels while Img shares a picture's (ShowPicture), taken
  // back by UnsharePicture: a paint then allocates nothing.
  QImage Spare;
  TPaintSurface Surface;
  TCanvas Canvas;
  // Draws into its own image (false: a graphic control drawing into its
  // parent's image).
  bool Own = true;
  bool NeedsPaint = true;
  bool InPaint = false;
};

} // namespace zyr
