// Pictures of windows as the screen shows them, for hosts that document or check their layout.
#pragma once

#include <string>

#include "platform/rtl/sysutils.h"

namespace zedra {

class TWinControl;

// A file that could not be written.
class EFCreateError : public Exception { using Exception::Exception; };

// Renders Control with its children, as it is laid out now, into a PNG file. Raises
// EFCreateError "Cannot create file <name>" when the file cannot be written.
void SaveControlImage(const TWinControl* Control, const std::string& FileName);

}  // namespace zedra
