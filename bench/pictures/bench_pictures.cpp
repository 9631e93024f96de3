// Pictures against Qt's own work on the same pixels, measured in one run:
//   load     TPicture::LoadFromFile of a 4,000 by 3,000 PNG, against QImageReader reading the file
//            into an image;
//   preview  one repaint of the picture editor's preview of that picture, against repainting a
//            paint box of the same place and size that draws an image already scaled to the
//            preview's size.
// The ratio table at the end divides each cost by its baseline.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/run.h"
#include "bench/support/sized_ratios.h"
#include "dialogs/modPicEdit.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/graphics.h"

namespace zedra {
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kRepetitions = 5;

// A photograph-like picture: smooth gradients with grain, so that the codec has real work.
const std::string& PictureFile() {
  static const std::string file = [] {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < kWidth; ++x) {
        noise = noise * 1664525u + 1013904223u;
        int grain = int(noise >> 28);
        line[x] = qRgb((x * 255 / kWidth + grain) & 0xFF, (y * 255 / kHeight + grain) & 0xFF, ((x + y) / 31) & 0xFF);
      }
    }
    std::string path = QDir::tempPath().toStdString() + "/zedra-bench-picture-" + std::to_string(getpid()) + ".png";
    image.save(QString::fromStdString(path));
    return path;
  }();
  return file;
}

void BM_QtRead(benchmark::State& state) {
  QString file = QString::fromStdString(PictureFile());
  for (auto _ : state) {
    QImage image = QImageReader(file).read();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PictureLoad(benchmark::State& state) {
  const std::string& file = PictureFile();
  for (auto _ : state) {
    TPicture picture;
    picture.LoadFromFile(file);
    benchmark::DoNotOptimize(picture.GetWidth());
  }
}

BENCHMARK(BM_QtRead)->Name("BM_QtRead/12")->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PictureLoad)->Name("BM_PictureLoad/12")->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

// Runs Body inside the modal loop of the form's ShowModal, once the window is shown, then ends it.
template <class F>
void WhileModal(TCustomForm* Form, F Body) {
  QTimer::singleShot(0, [Form, Body] {
    Application->ProcessMessages();
    Body();
    Form->SetModalResult(mrCancel);
  });
  Form->ShowModal();
}

// The big picture, loaded once.
TPicture* BigPicture() {
  static std::unique_ptr<TPicture> picture = [] {
    auto p = std::make_unique<TPicture>();
    p->LoadFromFile(PictureFile());
    return p;
  }();
  return picture.get();
}

void BM_PreviewRepaint(benchmark::State& state) {
  TPictureEditor editor(nullptr);
  editor.SetPicture(BigPicture());
  TPictureEditorDlg* dialog = editor.Dialog;
  TPaintBox* box = dialog->ImagePaintBox;
  // The editor's own handler, counted.
  int64_t paints = 0;
  box->OnPaint = TNotifyEvent::Of(nullptr, [&](TObject* Sender) {
    ++paints;
    dialog->ImagePaintBoxPaint(Sender);
  });
  WhileModal(dialog, [&] {
    for (auto _ : state) box->Repaint();
  });
  state.counters["paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
}

// A form laid out as the editor's preview, whose paint box draws an image of the preview's size.
void BM_ScaledImageRepaint(benchmark::State& state) {
  TForm form(nullptr);
  form.SetClientWidth(357);
  form.SetClientHeight(306);
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->SetBounds(20, 23, 235, 235);
  panel->SetBevelOuter(bvNone);
  panel->SetBorderWidth(5);
  panel->SetBorderStyle(bsSingle);
  panel->SetColor(clWindow);
  auto* box = new TPaintBox(&form);
  box->SetParent(panel);
  box->SetAlign(alClient);
  const int width = box->GetWidth(), height = MulDiv(kHeight, width, kWidth);
  // Scaled by Qt once, as the preview scales, and read back as a picture of the preview's size.
  std::string file = PictureFile() + ".scaled.png";
  QImageReader(QString::fromStdString(PictureFile()))
      .read()
      .scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .save(QString::fromStdString(file));
  TPicture scaled;
  scaled.LoadFromFile(file);
  std::remove(file.c_str());
  int64_t paints = 0;
  box->OnPaint = TNotifyEvent::Of(nullptr, [&](TObject*) {
    ++paints;
    box->GetCanvas()->Draw(0, 0, scaled.GetGraphic());
  });
  WhileModal(&form, [&] {
    for (auto _ : state) box->Repaint();
  });
  state.counters["paints"] = benchmark::Counter(double(paints), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ScaledImageRepaint)->Name("BM_ScaledImageRepaint/221")->Repetitions(kRepetitions);
BENCHMARK(BM_PreviewRepaint)->Name("BM_PreviewRepaint/221")->Repetitions(kRepetitions);

class TRatioReporter : public bench::TSizedRatioReporter {
 public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatios("load a 4,000 by 3,000 PNG (size in megapixels)", "BM_PictureLoad", "BM_QtRead", "MP");
    PrintRatios("repaint the preview (size: the box's width)", "BM_PreviewRepaint", "BM_ScaledImageRepaint", "box");
    std::remove(PictureFile().c_str());
  }
};

}  // namespace
}  // namespace zedra

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return zedra::bench::RunBenchmarks<zedra::TRatioReporter>(
      argc, argv, [](int& remaining, char** args) { zedra::Application->Initialize(remaining, args); });
}
