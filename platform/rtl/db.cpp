/*
 * Publishes two components' properties and guards a data source against a dangling pointer:
 * SetDataSet moves the free notification from the old data set to the new one, and Notification
 * clears the pointer when that data set is removed.
 */
#include "platform/rtl/db.h"

namespace zedra {

ZEDRA_PUBLISH(TDataSet, "Db") { p.Prop("Active", &TDataSet::GetActive, &TDataSet::SetActive, false); }

ZEDRA_PUBLISH(TDataSource, "Db") {
  p.Prop("DataSet", &TDataSource::GetDataSet, &TDataSource::SetDataSet)
   .Prop("Enabled", &TDataSource::GetEnabled, &TDataSource::SetEnabled, true);
}

// Goes through the setter so that the notification request is withdrawn too.
TDataSource::~TDataSource() { SetDataSet(nullptr); }

void TDataSource::SetDataSet(TDataSet* Value) {
  if (Value == dataSet_) return;
  if (dataSet_ != nullptr) RemoveFreeNotification(dataSet_);
  dataSet_ = Value;
  if (Value != nullptr) FreeNotification(Value);
}

void TDataSource::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == dataSet_) dataSet_ = nullptr;
}

}  // namespace zedra
