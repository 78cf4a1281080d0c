// Sharing the data list between charts: one owner and up to four users hold
// one list storage (items, count, KindCount). Shares are one level deep.
// Charts of a share watch each other's destruction, so they may be freed in
// any order: a chart going away leaves its share, and what stays keeps its
// items.
#include <algorithm>
#include <memory>

#include "charting/ZYR_kartex.h"
#include "charting/ZYR_kartex_p.h"
#include "platform/ZYP_Dialogs.h"

namespace zyr {

namespace {

void refuse(const std::string &Text) { MessageDlg(Text, mtInformation, TMsgDlgButtons{mbOK}, 0); }

} // namespace

TCustomKartex *TCustomKartex::DataUser(int32_t Index) const {
  return Index >= 0 && Index < DataUserCount() ? FDataUsers[size_t(Index)] : nullptr;
}

void TCustomKartex::propagateShare() {
  TCustomKartex *owner = FUseDataOf != nullptr ? FUseDataOf : this;
  owner->FData = FData;
  for (TCustomKartex *u : owner->FDataUsers)
    u->FData = FData;
}

void TCustomKartex::leaveOwner(bool KeepCopy) {
  TCustomKartex *owner = FUseDataOf;
  if (owner == nullptr)
    return;
  auto &users = owner->FDataUsers;
  users.erase(std::remove(users.begin(), users.end(), this), users.end());
  RemoveFreeNotification(owner);
  FUseDataOf = nullptr;
  FData = KeepCopy ? std::make_shared<TKxItemStore>(*FData) : std::make_shared<TKxItemStore>();
}

void TCustomKartex::leaveShare() {
  leaveOwner(true);
  // Each user keeps its own copy of what it showed.
  const std::vector<TCustomKartex *> users = FDataUsers;
  for (TCustomKartex *u : users)
    u->leaveOwner(true);
}

void TCustomKartex::SetUseDataOf(TCustomKartex *Value) {
  if (Value == this) {
    refuse("Kartex: Cannot share data with myself");
    return;
  }
  if (!FDataUsers.empty()) {
    refuse("Kartex: Cannot use foreign data. Other Kartexs are using my own data.");
    return;
  }
  if (Value == FUseDataOf)
    return;
  if (Value == nullptr) {
    leaveOwner(true);
    RepaintOnChange(this);
    return;
  }
  TCustomKartex *owner = Value->FUseDataOf != nullptr ? Value->FUseDataOf : Value;
  // Already a user of that owner (through one of its users).
  if (owner == FUseDataOf)
    return;
  if (owner->DataUserCount() >= kxMaxDataUsers) {
    refuse("Kartex: Max. number of data shares exceeded");
    return;
  }
  leaveOwner(false);
  FUseDataOf = owner;
  FData = owner->FData;
  owner->FDataUsers.push_back(this);
  FreeNotification(owner);
  RepaintOnChange(this);
}

// Called on the chart that stays; the one going away is not touched.
void TCustomKartex::Notification(TComponent *AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent == nullptr)
    return;
  if (AComponent == FUseDataOf) {
    FUseDataOf = nullptr;
    FData = std::make_shared<TKxItemStore>(*FData);
  }
  FDataUsers.erase(std::remove(FDataUsers.begin(), FDataUsers.end(), AComponent), FDataUsers.end());
}

} // namespace zyr
