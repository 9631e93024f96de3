// Minimal data-set components: enough to be registered by name and referenced from properties.
#pragma once

#include "platform/rtl/classes.h"

namespace zedra {

class TDataSet : public TComponent {
  ZEDRA_CLASS(TDataSet, TComponent)

  using TComponent::TComponent;

  bool GetActive() const { return active_; }
  void SetActive(bool Value) { active_ = Value; }

 private:
  bool active_ = false;
};

class TDataSource : public TComponent {
  ZEDRA_CLASS(TDataSource, TComponent)

  using TComponent::TComponent;
  ~TDataSource() override;

  TDataSet* GetDataSet() const { return dataSet_; }
  // Follows the data set's destruction through free notification.
  void SetDataSet(TDataSet* Value);
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool Value) { enabled_ = Value; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TDataSet* dataSet_ = nullptr;
  bool enabled_ = true;
};

}  // namespace zedra
