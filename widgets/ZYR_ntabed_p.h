// Helpers shared by the table editor's sources.
#pragma once

#include <exception>

#include "widgets/ZYR_ntabed.h"

namespace zyr {

// The comment editor's colours (its box and the corner while it is open).
constexpr TColor kCommentBrush = 0x808000;
constexpr TColor kCommentFont = 0xFFFFFF;

class TNTabEd::InternalSuppress {
public:
  explicit InternalSuppress(TNTabEd *Ed) : FEd(Ed) { ++FEd->FInternSuppPaint; }
  InternalSuppress(const InternalSuppress &) = delete;
  InternalSuppress &operator=(const InternalSuppress &) = delete;
  ~InternalSuppress() { --FEd->FInternSuppPaint; }

private:
  TNTabEd *FEd;
};

class TNTabEd::PaintSuppress {
public:
  explicit PaintSuppress(TNTabEd *Ed)
      : FEd(Ed), FWas(Ed->FSuppressPaint), FUncaught(std::uncaught_exceptions()) {
    FEd->FSuppressPaint = true;
  }
  PaintSuppress(const PaintSuppress &) = delete;
  PaintSuppress &operator=(const PaintSuppress &) = delete;
  // Restores the previous value (which repaints and reports when it is off).
  // While an exception passes, the flag alone is put back.
  ~PaintSuppress() noexcept(false) {
    if (std::uncaught_exceptions() > FUncaught)
      FEd->FSuppressPaint = FWas;
    else
      FEd->SetSuppressPaint(FWas);
  }

private:
  TNTabEd *FEd;
  bool FWas;
  int FUncaught;
};

class TNTabEd::TableMute {
public:
  explicit TableMute(TNTabEd *Ed) : FEd(Ed) { ++FEd->FTableMute; }
  TableMute(const TableMute &) = delete;
  TableMute &operator=(const TableMute &) = delete;
  ~TableMute() { --FEd->FTableMute; }

private:
  TNTabEd *FEd;
};

} // namespace zyr
