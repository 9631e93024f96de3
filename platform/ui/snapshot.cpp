#include "platform/ui/snapshot.h"

#include <QPixmap>

#include "platform/ui/seam_p.h"

namespace zedra {

void SaveControlImage(const TWinControl* Control, const std::string& FileName) {
  const QPixmap picture = WidgetOf(Control)->grab();
  if (!picture.save(ToQString(FileName), "PNG")) {
    throw EFCreateError("Cannot create file " + FileName);
  }
}

}  // namespace zedra
