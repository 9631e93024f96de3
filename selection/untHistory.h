// The change history of a selection list: one step per user action, however many objects it
// reached, undone and redone through the objects' published properties and bounds. It is off until
// a host turns it on. A step that needs an object the host has freed is dropped, never replayed.
//
// Sections: 1. TPGHistory  2. TPGHistoryRecord
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/rtl/classes.h"

namespace zedra {

class TControl;
class TPGChange;
class TPGDataList;

// Hears of the destruction of every component that names it in FreeNotification and hands the
// component to OnFreed.
class TPGFreeWatcher final : public TComponent {
  ZEDRA_CLASS(TPGFreeWatcher, TComponent)

  explicit TPGFreeWatcher(std::function<void(TComponent*)> AOnFreed) : OnFreed(std::move(AOnFreed)) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  std::function<void(TComponent*)> OnFreed;
};

// The history's handle on one component. Steps share it, so a component that an undone deletion
// makes again is the same object for every step; Object is nullptr while it is deleted.
struct TPGObjectSlot {
  TComponent* Object = nullptr;
};
using TPGSlotRef = std::shared_ptr<TPGObjectSlot>;

// ---- 1. TPGHistory -----------------------------------------------------------------------------

class TPGHistory {
 public:
  // AList follows every step (its handles and grid); nullptr for a history of its own.
  explicit TPGHistory(TPGDataList* AList);
  ~TPGHistory();
  TPGHistory(const TPGHistory&) = delete;
  TPGHistory& operator=(const TPGHistory&) = delete;

  // Off after construction; switching it off forgets every step.
  bool GetActive() const { return active_; }
  void SetActive(bool Value);
  // The most steps kept (100 after construction); the oldest go first. Raises EInvalidOperation
  // for a depth below 1.
  int GetDepth() const { return depth_; }
  void SetDepth(int Value);

  int UndoCount() const { return int(undo_.size()); }
  int RedoCount() const { return int(redo_.size()); }
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The caption of the step that Undo (Redo) would take back (do again); empty without one.
  std::string UndoCaption() const;
  std::string RedoCaption() const;

  // Takes back the last step (does again the last undone one); nothing without one. A failure
  // half way forgets every step, since the objects no longer match any of them.
  void Undo();
  void Redo();
  void Clear();

  // Fired after every change of the steps (recorded, undone, redone, dropped, cleared).
  TNotifyEvent OnChange;

 private:
  friend class TPGHistoryRecord;
  friend struct TPGHistoryAccess;
  struct TStep;

  // The slot of AObject, made on first use; nullptr for an object that is not a component,
  // whose freeing the history could not hear of.
  TPGSlotRef SlotOf(TObject* AObject);
  // A component that an undone deletion made again takes its old slot.
  void Revive(const TPGSlotRef& ASlot, TComponent* AComponent);
  void Push(std::unique_ptr<TStep> AStep);
  void Apply(bool AUndo);
  void ComponentFreed(TComponent* AComponent);
  // Slots that no step needs any more stop watching their component.
  void ForgetUnusedSlots();
  std::unique_ptr<TPGFreeWatcher> MakeWatcher();
  void Changed();

  TPGDataList* list_;
  bool active_ = false;
  int depth_ = 100;
  std::vector<std::unique_ptr<TStep>> undo_;
  std::vector<std::unique_ptr<TStep>> redo_;
  std::unordered_map<const TComponent*, TPGSlotRef> slots_;
  std::unique_ptr<TPGFreeWatcher> watcher_;
  // Open records; the changes of nested ones join the outermost record's step.
  int recordDepth_ = 0;
  std::unique_ptr<TStep> open_;
  // Components that an open record or a running step is deleting: their freeing drops nothing.
  int deleting_ = 0;
  // A step is being undone or redone: nothing is recorded meanwhile.
  bool applying_ = false;
};

// ---- 2. TPGHistoryRecord -----------------------------------------------------------------------

// Records one user action: what is watched is captured now, and when the record ends (also by an
// exception half way) whatever changed becomes one step. Records opened while one is open join it.
// Without a history, or with an inactive one, it records nothing.
class TPGHistoryRecord {
 public:
  TPGHistoryRecord(TPGHistory* AHistory, const std::string& ACaption);
  ~TPGHistoryRecord();
  TPGHistoryRecord(const TPGHistoryRecord&) = delete;
  TPGHistoryRecord& operator=(const TPGHistoryRecord&) = delete;

  bool IsRecording() const { return history_ != nullptr; }
  // The published property of AObject at APath: its first name is AObject's property, each next
  // one a property of the sub-object that the name before holds.
  void WatchProperty(TObject* AObject, const std::vector<std::string>& APath);
  void WatchBounds(TControl* AControl);
  // AControl's place among its parent's children.
  void WatchOrder(TControl* AControl);
  // The components with everything they own and, for controls, their children: what of them is
  // freed before the record ends comes back on undo, with the references that the other
  // components of their owners held to them. Give every component of one deletion at once: the
  // owners' references are read once per call.
  void WatchDeletion(const std::vector<TComponent*>& AComponents);
  // Components that the action has just made (a paste), with what they own and their children:
  // undo frees them, redo makes them again as they are now.
  void WatchCreation(const std::vector<TComponent*>& AComponents);

 private:
  void Watch(std::unique_ptr<TPGChange> AChange);

  TPGHistory* history_;
  std::vector<std::unique_ptr<TPGChange>> watched_;
  // A watched object that the history cannot follow: the action is not recorded.
  bool untrackable_ = false;
  // The record's deletion, among watched_, once a component is watched for it.
  TPGChange* deletion_ = nullptr;
};

}  // namespace zedra
