// The exception class of the data-structure unit (ZYR_dstruct and its topic
// headers).
#pragma once

#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"

namespace zyr {

class ZYRCORE_EXPORT EZYRDStructError : public EZYRError {
public:
  using EZYRError::EZYRError;
  ~EZYRDStructError() override;
};

} // namespace zyr
