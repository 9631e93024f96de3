// Designs as JSON text and files: a design form (a root component) with everything that it owns,
// each component with its class, name, children and the published properties that differ from a
// freshly constructed instance of its class.
//
// Opening creates only classes of the class registry and sets only the properties that their type
// information publishes; it runs nothing and opens no path that the text names. A text that cannot
// be opened raises EDesignError naming its line and column or the JSON path of the fault, and
// nothing of it remains.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

namespace zedra {

class EDesignError : public Exception { using Exception::Exception; };

// The format version that this program writes and the newest that it reads.
constexpr int DesignFormatVersion = 1;

// The design of Root as JSON text. Raises EDesignError for a component that no class reference can
// create again, and for a text that is no valid UTF-8.
std::string DesignToText(TComponent* Root);
// A new design, unowned and without parent, whose root is of RootClass or a descendant.
std::unique_ptr<TComponent> DesignFromText(std::string_view Text, TClass RootClass);

// Writes a temporary file in FileName's folder and renames it to FileName, so that a failed save
// leaves the previous file as it was; a failure raises EDesignError naming the file.
void SaveDesignToFile(TComponent* Root, const std::string& FileName);
// DesignFromText of the file's text; a file that cannot be read raises EDesignError naming it.
std::unique_ptr<TComponent> LoadDesignFromFile(const std::string& FileName, TClass RootClass);

}  // namespace zedra
