// The window's answer to a full grid, on the Qt backends (run it under Xvfb, as make bench
// does): Ctrl+V of the full system from the system clipboard and Ctrl+Enter on it, each timed
// from the key press to the end of the repaints it causes, with the repaints of the grid
// counted. Prints the medians of RUNS rounds (the first argument, 9 unless given), then where
// the time of each command goes: the same steps called one by one on the same grid (the undo
// snapshot, the command's own work, the verdict, the undo bookkeeping, the view's notice and
// one repaint of the grid), each the median over the rounds.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Unit1/Paste.h"
#include "Unit1/Solve.h"
#include "Unit1/Startup.h"
#include "Unit1/Unit1.h"
#include "Unit1/WorksheetState.h"
#include "app/WindowCommands.h"
#include "bench/BenchSupport.h"
#include "platform/Application.h"
#include "platform/Backends.h"
#include "platform/FloatingPoint.h"
#include "platform/memory/MemoryBackends.h"
#include "platform/qt/QtFormWindow.h"
#include "platform/qt/QtGridView.h"
#include "platform/qt/QtPlatform.h"

namespace {

QString SystemText() {
  const std::string text = bench::SystemText();
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Counts the paint events of a widget.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

struct Sample {
  double ms = 0;
  int paints = 0;
};

// The key press and every event it leads to, the repaints included.
Sample Time(QWidget& target, Qt::Key key, PaintCounter& counter) {
  QCoreApplication::processEvents();
  const int before = counter.paints;
  QElapsedTimer timer;
  timer.start();
  QTest::keyClick(&target, key, Qt::ControlModifier);
  double end = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  // Until a pass over the queue paints nothing more.
  for (int idle = 0; idle < 3;) {
    const int seen = counter.paints;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    if (counter.paints != seen) {
      end = static_cast<double>(timer.nsecsElapsed()) / 1e6;
      idle = 0;
    } else {
      ++idle;
    }
  }
  return {end, counter.paints - before};
}

double Median(std::vector<Sample> samples) {
  std::sort(samples.begin(), samples.end(),
            [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
  return samples[samples.size() / 2].ms;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <class Step>
double Milliseconds(Step&& step) {
  QElapsedTimer timer;
  timer.start();
  step();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The parts of one command, in milliseconds.
struct Breakdown {
  std::vector<double> snapshot, work, verdict, bookkeeping, notice, repaint;
  void Print(const char* command, const char* workName) const {
    std::printf("  %s: undo snapshot %.1f, %s %.1f", command, Median(snapshot), workName,
                Median(work));
    if (!verdict.empty()) std::printf(", verdict %.1f", Median(verdict));
    std::printf(", undo bookkeeping %.1f, view notice %.1f, one repaint %.1f\n",
                Median(bookkeeping), Median(notice), Median(repaint));
  }
};

// One command's steps as the window runs them, each timed: BeginCommand, the handler's work,
// EndCommand, the form's notice to the view and a repaint of the grid.
template <class Work>
void TimeSteps(WindowCommands& commands, QWidget& viewport, Breakdown& parts, Work&& work) {
  TStringGrid& grid = *frmTavrel->gdSistema;
  parts.snapshot.push_back(
      Milliseconds([&] { commands.History().BeginCommand(grid, WorksheetState); }));
  parts.work.push_back(Milliseconds(work));
  parts.bookkeeping.push_back(
      Milliseconds([&] { commands.History().EndCommand(grid, WorksheetState); }));
  parts.notice.push_back(Milliseconds([&] { frmTavrel->Invalidate(); }));
  QCoreApplication::processEvents();
  parts.repaint.push_back(Milliseconds([&] { viewport.repaint(); }));
}

// The Solve button's work, judged or not.
void SolveAsTheButton(bool judge) {
  const SolveMethod method =
      frmTavrel->ckGlavnyi->Checked ? SolveMethod::kStable : SolveMethod::kPositional;
  WorksheetState.verdict =
      RunSolve(*frmTavrel->gdSistema, {method, frmTavrel->ckSortirovat->Checked, judge}).verdict;
}

// The steps of Ctrl+V on a solved grid and of Ctrl+Enter on the pasted one; the verdict is the
// difference of a solve with it and one without (the grid taken back by undo in between).
void Break(WindowCommands& commands, QWidget& viewport, Breakdown& paste, Breakdown& solve) {
  TStringGrid& grid = *frmTavrel->gdSistema;
  TimeSteps(commands, viewport, paste, [&] { PasteFromClipboard(grid); });
  TimeSteps(commands, viewport, solve, [] { SolveAsTheButton(false); });
  commands.History().Undo(grid, WorksheetState);
  const double judged = Milliseconds([] { SolveAsTheButton(true); });
  solve.verdict.push_back(judged - solve.work.back());
  commands.History().Clear();
}

}  // namespace

int main(int argc, char** argv) {
  platform::QtPlatform qt(argc, argv);
  SetExtendedPrecision();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  platform::RecordingMessageBox boxes;
  platform::FixedLocale locale{","};
  platform::Backends backends = platform::CurrentBackends();
  backends.messageBox = &boxes;
  backends.locale = &locale;
  platform::InstallBackends(backends);
  StartUnits();
  Application->CreateForm(frmTavrel);
  int status = 0;
  {
    auto window = std::make_unique<platform::QtFormWindow>(*frmTavrel);
    WindowCommands commands(*window, *frmTavrel, WorksheetState);
    window->resize(1200, 800);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return 1;
    auto* grid = qobject_cast<platform::QtGridView*>(window->WidgetOf(frmTavrel->gdSistema));
    PaintCounter counter;
    grid->viewport()->installEventFilter(&counter);
    QGuiApplication::clipboard()->setText(SystemText());
    std::vector<Sample> pastes;
    std::vector<Sample> solves;
    for (int run = 0; run < runs; ++run) {
      grid->setFocus();
      pastes.push_back(Time(*grid, Qt::Key_V, counter));
      solves.push_back(Time(*grid, Qt::Key_Return, counter));
    }
    if (!boxes.boxes.empty() || WorksheetState.usedRows != 512) {
      std::fprintf(stderr, "the commands did not run through\n");
      status = 1;
    }
    std::printf(
        "window, Ctrl+V of the full system: median %.1f ms over %d runs, %d repaints of "
        "the grid (target: under 60 ms, one repaint)\n",
        Median(pastes), runs, pastes.back().paints);
    std::printf(
        "window, Ctrl+Enter on it: median %.1f ms over %d runs, %d repaints of the grid "
        "(target: under 50 ms, one repaint)\n",
        Median(solves), runs, solves.back().paints);
    Breakdown paste;
    Breakdown solve;
    for (int run = 0; run < runs; ++run) Break(commands, *grid->viewport(), paste, solve);
    std::printf("where the time goes (medians, ms):\n");
    paste.Print("Ctrl+V", "paste");
    solve.Print("Ctrl+Enter", "solve without the verdict");
  }
  Application->DestroyForms();
  StopUnits();
  return status;
}
