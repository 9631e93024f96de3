// The smallest host of Zedra's property grid: a form with a button and a grid that shows the
// button's properties. `--quit` shows the form and ends at once (a start-up check).
#include <string_view>

#include <zedra/grid/untPropertyGrid.h>
#include <zedra/platform/ui/forms.h>
#include <zedra/platform/ui/stdctrls.h>

using namespace zedra;

int main(int argc, char** argv) {
  Application->Initialize(argc, argv);
  auto* form = new TForm(Application);
  form->SetCaption("A form with a property grid");
  form->SetClientWidth(520);
  form->SetClientHeight(320);
  Application->SetMainForm(form);

  auto* button = new TButton(form);
  button->SetName("btnHello");
  button->SetCaption("Hello");
  button->SetParent(form);
  button->SetBounds(16, 16, 96, 25);

  auto* grid = new TPropertyGrid(form);
  grid->SetParent(form);
  grid->SetBounds(128, 8, 384, 304);
  grid->SetCurrentObject(button);  // the grid lists the button's properties; edits reach it at once

  if (argc > 1 && std::string_view(argv[1]) == "--quit") {
    form->Show();
    Application->ProcessMessages();
    return 0;
  }
  Application->Run();
  return 0;
}
