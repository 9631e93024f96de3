// zedra-demo: opens the demo host's main window. With `--screenshot FILE.png` it renders the
// window after start-up to FILE.png and exits instead.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "demo/mainform.h"
#include "platform/ui/forms.h"
#include "platform/ui/snapshot.h"

namespace {

constexpr const char* kUsage = "usage: zedra-demo [--screenshot FILE.png]\n";

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> screenshot;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--screenshot" && i + 1 < argc && argv[i + 1][0] != '\0') {
      screenshot = argv[++i];
    } else if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      const char* problem = arg == "--screenshot" ? "--screenshot needs a file name" : "unknown argument";
      std::fprintf(stderr, "zedra-demo: %s: %s\n%s", problem, argv[i], kUsage);
      return 2;
    }
  }
  // A picture needs no display, and the window never flashes on one.
  if (screenshot) setenv("QT_QPA_PLATFORM", "offscreen", 0);

  using namespace zedra;
  Application->Initialize(argc, argv);
  Application->SetTitle("Zedra demo");
  TfrmMain* frmMain = nullptr;
  Application->CreateForm(frmMain);
  if (!screenshot) {
    Application->Run();
    return 0;
  }
  try {
    frmMain->Show();
    Application->ProcessMessages();
    SaveControlImage(frmMain, *screenshot);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zedra-demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
