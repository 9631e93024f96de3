// The demo host under random input: clicks, drags, wheel turns, keys and typed texts through the
// real input path over the whole window (grid, component list, commands, design form), modal forms
// and standard dialogs answered. Each seed replays the same run; a failure, a crash or a sanitizer
// report names the seed and the step. Invariants: nothing but the class library's own failures reaches the
// application, no step hangs, the design form stays, the component list lists exactly the
// design form and its components, and the status line counts the selection.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <typeinfo>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "demo/componentsview.h"
#include "demo/designform.h"
#include "demo/mainform.h"
#include "grid/untPropertyGrid.h"
#include "platform/rtl/classes.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/gui.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ZEDRA_MONKEY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZEDRA_MONKEY_SANITIZED 1
#endif
#ifdef ZEDRA_MONKEY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace zedra::test {
namespace {

// ---- where the run is, for whoever reports its end ---------------------------------------------

char whereabouts[160] = "monkey: not started\n";

void SayWhere() noexcept {
  ssize_t written = write(STDERR_FILENO, whereabouts, std::strlen(whereabouts));
  (void)written;
}

void OnFatalSignal(int Signal) {
  SayWhere();
  std::signal(Signal, SIG_DFL);
  std::raise(Signal);
}

// A sanitizer report, an abort (an exception that nothing caught) or a crash ends the program;
// each first names the seed and the step.
void ReportWhereOnDeath() {
  static bool installed = false;
  if (installed) return;
  installed = true;
#ifdef ZEDRA_MONKEY_SANITIZED
  __sanitizer_set_death_callback(SayWhere);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(s, OnFatalSignal);
  // A step that asks for gigabytes fails here instead of taking the machine's memory (the
  // sanitizer build has hard_rss_limit_mb for it).
  constexpr rlim_t limit = rlim_t(8) << 30;
  const rlimit memory{limit, limit};
  setrlimit(RLIMIT_AS, &memory);
#endif
  std::signal(SIGABRT, OnFatalSignal);
}

// Ends the program when a step makes no progress for a long while; sanitizers slow steps down
// several times, so the limit is generous.
class TWatchdog {
 public:
  explicit TWatchdog(std::chrono::seconds Limit) : thread_([this, Limit] { Watch(Limit); }) {}
  ~TWatchdog() {
    stop_ = true;
    thread_.join();
  }
  void Progress() { ++progress_; }

 private:
  void Watch(std::chrono::seconds Limit) {
    unsigned long seen = progress_;
    auto since = std::chrono::steady_clock::now();
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (progress_ != seen) {
        seen = progress_;
        since = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - since > Limit) {
        std::fprintf(stderr, "monkey: no progress for %lld s, the host hangs\n", (long long)Limit.count());
        SayWhere();
        std::_Exit(3);
      }
    }
  }

  std::atomic<unsigned long> progress_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// ---- the run's size, from the environment ------------------------------------------------------

// ZEDRA_MONKEY_SEEDS: "7", "1,5,9" or "1-10"; three seeds by default.
std::vector<unsigned> Seeds() {
  const char* text = std::getenv("ZEDRA_MONKEY_SEEDS");
  std::string list = text != nullptr && *text != '\0' ? text : "1-3";
  std::vector<unsigned> seeds;
  size_t at = 0;
  while (at < list.size()) {
    size_t end = list.find(',', at);
    if (end == std::string::npos) end = list.size();
    const std::string item = list.substr(at, end - at);
    const size_t dash = item.find('-');
    const unsigned first = unsigned(std::stoul(item.substr(0, dash)));
    const unsigned last = dash == std::string::npos ? first : unsigned(std::stoul(item.substr(dash + 1)));
    for (unsigned s = first; s <= last; ++s) seeds.push_back(s);
    at = end + 1;
  }
  return seeds;
}

// ZEDRA_MONKEY_TRACE=1: every act is printed as it happens, to read how a failing step came about.
bool Tracing() {
  const char* text = std::getenv("ZEDRA_MONKEY_TRACE");
  return text != nullptr && std::string(text) == "1";
}

// ZEDRA_MONKEY_STEPS: steps per seed.
int Steps() {
  const char* text = std::getenv("ZEDRA_MONKEY_STEPS");
  return text != nullptr && *text != '\0' ? std::atoi(text) : 5000;
}

// ---- the random person -------------------------------------------------------------------------

// Texts that a person might type into a value: numbers at and past the limits, named values,
// set and reference forms, and nonsense.
const char* const kTexts[] = {
    "0", "1", "-1", "2", "100", "65535", "65536", "2147483647", "2147483648", "-2147483649",
    "16777215", "99999999999999999999", "$FF", "0x10", "1.5", "-0.0", "1e308", "1e400", "-1e400", "INF",
    "NAN", "3,14", "clRed", "clBtnFace", "$00FF00", "crHandPoint", "mrOk", "True", "False", "taCenter",
    "[]", "[la]", "[la,lb,zz]", "[", "edtName", "btnSave", "frmDesign", "Button1", "", " ", "abc",
    "Hello, world", "Tab\tin", "%s%n", "'", "\"", "0123456789012345678901234567890123456789"};

const Word kKeys[] = {VK_RETURN, VK_ESCAPE, VK_TAB,  VK_BACK, VK_DELETE, VK_UP,     VK_DOWN, VK_LEFT,
                      VK_RIGHT,  VK_HOME,   VK_END,  VK_PRIOR, VK_NEXT,  VK_SPACE,  VK_F2,   VK_INSERT,
                      Word('A'), Word('C'), Word('V'), Word('X'), Word('Z'), Word('1')};

class TMonkey {
 public:
  // Announce hears what each act is before it happens.
  TMonkey(TfrmMain* Main, unsigned Seed, std::function<void(const std::string&)> Announce)
      : main_(Main), random_(Seed), announce_(std::move(Announce)) {}

  // One random act.
  void Act() {
    const int kind = Pick(100);
    if (kind < 25) EnterValue();
    else if (kind < 60) ClickSomewhere();
    else if (kind < 78) PressKey();
    else if (kind < 88) TypeSome();
    else if (kind < 93) Drag();
    else if (kind < 96) TurnWheel();
    else RightClickSomewhere();
  }

  // Acts a little inside the modal form, then ends it as a person would: Escape, else the frame's
  // cross; a form that refuses both is cancelled so the run can go on.
  void AnswerModal(TCustomForm* Form) {
    for (int i = Pick(4); i > 0; --i) {
      TControl* target = Showing(Form);
      Click(target, Pick(target->GetWidth() + 1), Pick(target->GetHeight() + 1));
    }
    if (!Form->GetModal()) return;
    KeyToFocused(Pick(2) == 0 ? VK_ESCAPE : VK_RETURN);
    if (Form->GetModal()) CloseByFrame(Form);
    if (Form->GetModal()) Form->SetModalResult(mrCancel);
  }

 private:
  int Pick(int Count) { return int(random_() % unsigned(Count)); }
  template <class T, size_t N>
  const T& PickOf(const T (&Items)[N]) { return Items[Pick(int(N))]; }

  static void Collect(TControl* Control, std::vector<TControl*>& Into) {
    if (!Control->IsShowing()) return;
    Into.push_back(Control);
    if (auto* parent = As<TWinControl>(Control))
      for (int i = 0; i < parent->ControlCount(); ++i) Collect(parent->Controls(i), Into);
  }
  // A showing control inside Root (Root itself included).
  TControl* Showing(TControl* Root) {
    std::vector<TControl*> controls;
    Collect(Root, controls);
    return controls.empty() ? Root : controls[size_t(Pick(int(controls.size())))];
  }
  // Where a person aims: the grid and the design form most, then the list and the commands.
  TControl* Target() {
    const int area = Pick(10);
    if (area < 3) return Showing(main_->GetGrid());
    if (area < 6) return Showing(main_->GetDesignForm());
    if (area < 7) return main_->GetComponentsView();
    if (area < 8) {
      TControl* commands[] = {main_->GetMultiSelectBox(), main_->GetSelectNoneButton(), main_->GetDeleteButton(),
                              main_->GetMoveRightButton()};
      return PickOf(commands);
    }
    return Showing(main_);
  }
  // A point of the control, now and then just outside it.
  std::pair<int, int> PointIn(TControl* Control) {
    return {Pick(Control->GetWidth() + 4) - 2, Pick(Control->GetHeight() + 4) - 2};
  }
  TShiftState SomeShift() {
    TShiftState shift;
    if (Pick(8) == 0) shift.Include(ssShift);
    if (Pick(8) == 0) shift.Include(ssCtrl);
    if (Pick(24) == 0) shift.Include(ssAlt);
    return shift;
  }
  std::string SomeText() {
    if (Pick(4) != 0) return PickOf(kTexts);
    std::string text;
    for (int i = Pick(12); i > 0; --i) text += char(' ' + Pick(95));
    return text;
  }
  // Keys reach the focused control; with none focused (it was just deleted) there is nowhere to
  // type.
  static void KeyToFocused(Word Key, TShiftState Shift = {}) {
    if (FocusedControl() != nullptr) KeyPress(nullptr, Key, Shift);
  }
  // A key at a time: one may open a menu (a space on a button), which takes the keyboard from
  // every control, and the rest of the text then has nowhere to go.
  static void TypeToFocused(const std::string& Text) {
    for (const char c : Text) {
      if (FocusedControl() == nullptr) return;
      TypeText(nullptr, std::string(1, c));
    }
  }
  static std::string Named(const char* What, TControl* Control) {
    return std::string(What) + " " + Control->ClassName() + " '" + Control->GetName() + "'";
  }

  void ClickSomewhere() {
    TControl* target = Target();
    auto [x, y] = PointIn(target);
    // The first click of a double-click on a drop-down list takes an entry and closes the list, so
    // the second would land on whatever lies beneath: the list gets a single click.
    auto* window = As<TWinControl>(target);
    const bool closesOnClick = window != nullptr && window->GetFloating();
    if (Pick(8) == 0 && !closesOnClick) {
      announce_(Named("double-click", target));
      DoubleClick(target, x, y, SomeShift());
    } else {
      announce_(Named("click", target));
      Click(target, x, y, mbLeft, SomeShift());
    }
  }
  void RightClickSomewhere() {
    TControl* target = Target();
    auto [x, y] = PointIn(target);
    announce_(Named("right click", target));
    // A menu, not a modal form, answers this step.
    ForgetScheduled();
    WhenPopup([this] {
      const std::vector<std::string> captions = OpenMenuCaptions();
      const std::string& caption = captions.empty() ? std::string("-") : captions[size_t(Pick(int(captions.size())))];
      if (caption != "-" && Pick(2) == 0) ChooseMenuItem(caption);
      else CloseMenu();
    });
    RightClick(target, x, y);
  }
  void Drag() {
    TControl* target = Target();
    auto [x0, y0] = PointIn(target);
    auto [x1, y1] = PointIn(target);
    announce_(Named("drag", target));
    Press(target, x0, y0);
    Move(target, (x0 + x1) / 2, (y0 + y1) / 2);
    Move(target, x1, y1);
    Release(target, x1, y1);
  }
  void TurnWheel() {
    TControl* target = Target();
    auto [x, y] = PointIn(target);
    announce_(Named("wheel", target));
    Wheel(target, x, y, (Pick(2) == 0 ? 1 : -1) * WHEEL_DELTA * (1 + Pick(3)), SomeShift());
  }
  void PressKey() {
    if (FocusedControl() == nullptr) return ClickSomewhere();
    const Word key = PickOf(kKeys);
    announce_("key " + std::to_string(key));
    KeyToFocused(key, SomeShift());
  }
  void TypeSome() {
    if (FocusedControl() == nullptr) return ClickSomewhere();
    const std::string text = SomeText();
    announce_("type '" + text + "'");
    TypeToFocused(text);
  }
  // A click on a value cell of the grid, the cell's text typed over and ended by a key.
  void EnterValue() {
    TPropertyGrid* grid = main_->GetGrid();
    const int rows = grid->GetVisibleRowCount();
    if (rows <= 0 || grid->GetRowCount() <= 1) return ClickSomewhere();
    const int row = grid->GetTopRow() + Pick(rows);
    const TRect cell = grid->CellRect(1, row);
    if (cell.IsEmpty()) return ClickSomewhere();
    const std::string text = SomeText();
    const TStringList* shown = grid->GetVisibleProperties();
    announce_("enter '" + text + "' as " + (row - 1 < shown->Count() ? shown->Get(row - 1) : "row " + std::to_string(row)));
    Click(grid, cell.Left + Pick(cell.Width()), cell.Top + Pick(cell.Height()));
    KeyToFocused(Word('A'), {ssCtrl});
    TypeToFocused(text);
    const Word ends[] = {VK_RETURN, VK_RETURN, VK_RETURN, VK_TAB, VK_ESCAPE, VK_DOWN};
    KeyToFocused(PickOf(ends));
  }

  TfrmMain* main_;
  std::mt19937 random_;
  std::function<void(const std::string&)> announce_;
};

// ---- the run -----------------------------------------------------------------------------------

class MonkeyTest : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    ReportWhereOnDeath();
    previous_ = Application->OnException;
    Application->OnException = TExceptionEvent::Of(this, [this](TObject* Sender, const Exception& E) {
      Reached(Sender, E);
    });
  }
  void TearDown() override { Application->OnException = previous_; }

  // The class library's failures (a refused value) are what a person sees in a message; anything
  // else that reaches the application arrives as the base class and is a fault.
  void Reached(TObject* Sender, const Exception& E) {
    if (typeid(E) != typeid(Exception)) return;
    ADD_FAILURE() << where_ << ": a failure that is not the class library's reached the application from "
                  << (Sender != nullptr ? Sender->ClassName() : std::string("nothing")) << ": " << E.Message();
  }

  TExceptionEvent previous_;
  std::string where_;
};

bool Owns(const TComponent* Owner, const TComponent* Component) {
  for (int i = 0; i < Owner->ComponentCount(); ++i)
    if (Owner->Components(i) == Component) return true;
  return false;
}

size_t SelectedCount(TPropertyGrid* Grid) {
  TList list;
  Grid->GetAllSelectedObjects(&list);
  return size_t(list.Count());
}

// Whether the status line counts Count selected objects; with one it goes on to name it.
bool CountsSelection(const std::string& Status, size_t Count) {
  if (Count == 0) return Status == "Nothing selected";
  if (Count == 1) return Status.rfind("1 object selected", 0) == 0;
  return Status == std::to_string(Count) + " objects selected";
}

TEST_P(MonkeyTest, RandomInputKeepsTheHostWhole) {
  const unsigned seed = GetParam();
  const int steps = Steps();
  auto main = std::make_unique<TfrmMain>(nullptr);
  main->SetClientHeight(900);
  main->Show();
  ProcessEvents();
  TDesignForm* const design = main->GetDesignForm();
  const bool tracing = Tracing();
  int step = 0;
  TMonkey monkey(main.get(), seed, [&](const std::string& act) {
    where_ = "seed " + std::to_string(seed) + " step " + std::to_string(step) + " (" + act + ")";
    std::snprintf(whereabouts, sizeof whereabouts, "monkey: %s\n", where_.c_str());
    if (tracing) SayWhere();
  });
  // Every modal window of a step is answered: one that the answer opens, and one that a later
  // input of the same step opens (the second click of a double-click on a dialog button); a
  // button's menu is closed.
  std::function<void(TCustomForm*)> answer = [&](TCustomForm* form) {
    WhenModalWindow(answer);
    if (form != nullptr) monkey.AnswerModal(form);
    else if (OpenMenuCaptions().empty()) CancelStandardDialog();
    else CloseMenu();
  };
  TWatchdog watchdog(std::chrono::seconds(120));
  for (; step < steps; ++step) {
    WhenModalWindow(answer);
    monkey.Act();
    ProcessEvents();
    ForgetScheduled();
    watchdog.Progress();
    ASSERT_TRUE(Owns(main.get(), design) && main->GetDesignForm() == design)
        << where_ << ": the design form is gone";
    ASSERT_EQ(main->GetComponentsView()->GetCount(), design->ComponentCount() + 1)
        << where_ << ": the component list does not list the design form and its components";
    ASSERT_TRUE(CountsSelection(main->GetStatusText(), SelectedCount(main->GetGrid())))
        << where_ << ": the status line \"" << main->GetStatusText() << "\" does not count the selection";
    ASSERT_FALSE(HasFailure()) << where_ << " failed";
  }
  std::snprintf(whereabouts, sizeof whereabouts, "monkey: seed %u ended\n", seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<unsigned>& info) { return "seed" + std::to_string(info.param); });

}  // namespace
}  // namespace zedra::test
