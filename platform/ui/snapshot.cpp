/*
 * Hands a control's picture to the seam and turns a failed save into an exception.
 */
#include "platform/ui/snapshot.h"

#include "platform/ui/seam_p.h"

namespace zedra {

void SaveControlImage(const TWinControl* Control, const std::string& FileName) {
  if (!seam::SaveWindowImage(Control, FileName)) {
    throw EFCreateError("Cannot create file " + FileName);
  }
}

}  // namespace zedra
