/*
 * Converts a design to JSON text and back, and stores that text in files. Saving produces the
 * whole text first and then replaces the file through a temporary one. Loading checks the file,
 * parses the text, builds the component tree and only then sets the references, which may name
 * components that come later in the text. Failures to open, parse or write surface as
 * EDesignError.
 */
#include "design/untDesignFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "design/designjson_p.h"

namespace zedra {

namespace {

constexpr const char* kFormat = "zedra-design";
// Far beyond any design a person makes (2,000 controls take about 1 MB); the text is read whole.
constexpr std::uintmax_t kMaxFileSize = 256u << 20;

[[noreturn]] void FailSave(const std::string& FileName, const std::string& Reason) {
  throw EDesignError("Cannot save the design to \"" + FileName + "\": " + Reason);
}

// Writes Text to a new file beside FileName, then renames it over FileName: the old file stays
// whole until the new one is.
void ReplaceFile(const std::string& FileName, const std::string& Text) {
  const std::filesystem::path target(FileName);
  // The temporary file must be in the target's folder, since rename cannot cross file systems. A
  // bare form.json gives ./.form.json.XXXXXX, and mkstemp puts the real name in place of the X's.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) FailSave(FileName, std::strerror(errno));
  // A replaced file keeps its permissions; a new one gets the usual ones.
  struct stat old {};
  // mkstemp creates the file for its owner only, so the mode is set explicitly. The mask drops the
  // file type bits: 0100664 becomes 0664.
  const mode_t mode = ::stat(FileName.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  std::string failure;
  if (::fchmod(fd, mode) != 0) failure = std::strerror(errno);
  // write may take only part of the text, so each round goes on from done; an interrupted call is
  // repeated.
  for (size_t done = 0; failure.empty() && done < Text.size();) {
    const ssize_t n = ::write(fd, Text.data() + done, Text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failure = std::strerror(errno);
    else done += size_t(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (failure.empty() && ::fsync(fd) != 0) failure = std::strerror(errno);
  // Closes the file after a failure too, but keeps the first reason.
  if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && ::rename(temporary.c_str(), FileName.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    FailSave(FileName, failure);
  }
}

}  // namespace

std::string DesignToText(TComponent* Root) {
  design::json document = design::Header(kFormat);
  design::TComponentWriter writer(Root);
  document["root"] = writer.Write(Root);
  return design::Dump(document);
}

std::unique_ptr<TComponent> DesignFromText(std::string_view Text, TClass RootClass) {
  const design::json document = design::Parse(Text);
  const design::TJsonPath top;
  design::CheckHeader(document, kFormat);
  // Strict on purpose of the format: a misspelt "roots" fails at /roots instead of being ignored.
  for (const auto& [key, value] : document.items())
    if (key != "format" && key != "version" && key != "root") design::Fail(top / key, "Unknown field \"" + key + "\"");
  const auto rootValue = document.find("root");
  if (rootValue == document.end()) design::Fail(top, "The design has no \"root\"");
  design::TComponentBuilder builder;
  std::unique_ptr<TComponent> root = builder.BuildRoot(*rootValue, top / "root", RootClass);
  // The unique_ptr already owns the tree, so a bad reference frees it all. Unlike in a paste, a
  // missing target is an error here.
  for (const design::TPendingReference& reference : builder.References()) {
    TComponent* target = design::FindInDesign(root.get(), reference.Name);
    if (target == nullptr) design::Fail(reference.Path, "No component of the design is named \"" + reference.Name + "\"");
    design::SetReference(reference, target);
  }
  return root;
}

void SaveDesignToFile(TComponent* Root, const std::string& FileName) {
  std::string text;
  try {
    // Runs before any file is touched, so a design that cannot be written leaves the disk alone.
    text = DesignToText(Root);
  } catch (const Exception& e) {
    FailSave(FileName, e.Message());
  }
  ReplaceFile(FileName, text);
}

std::unique_ptr<TComponent> LoadDesignFromFile(const std::string& FileName, TClass RootClass) {
  std::error_code error;
  if (std::filesystem::is_directory(FileName, error))
    throw EDesignError("Cannot open the design file \"" + FileName + "\": it is a folder");
  // file_size returns the largest possible value on error, so the error test keeps a missing file
  // from being reported as too large; the open below reports it.
  if (std::filesystem::file_size(FileName, error) > kMaxFileSize && !error)
    throw EDesignError("Cannot open the design file \"" + FileName + "\": it is larger than 256 MB");
  std::ifstream in(FileName, std::ios::binary);
  if (!in) throw EDesignError("Cannot open the design file \"" + FileName + "\": " + std::strerror(errno));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw EDesignError("Cannot read the design file \"" + FileName + "\"");
  try {
    return DesignFromText(text.str(), RootClass);
  } catch (const EDesignError& e) {
    throw EDesignError(FileName + ": " + e.Message());
  }
}

}  // namespace zedra
