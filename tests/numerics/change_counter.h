// Counts the OnChange calls of a numeric container.
#pragma once

#include "platform/ZYP_Classes.h"

struct ChangeCounter {
  int count = 0;
  zyr::TNotifyEvent handler() {
    return [this](zyr::TObject *) { ++count; };
  }
};
