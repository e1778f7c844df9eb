// The solving window's console: the window has the size of a page of what a run prints and keeps
// it, and every page the model cases print shows whole on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <vector>

#include "case_run/solving_window.hpp"
#include "platform/console_view.hpp"
#include "shell_fixture.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/stored/self_test.hpp"
#include "solver/stored/stored_cases.hpp"
#include "support/console_pages.hpp"

using namespace tarnafal;
using case_run::Form13;
using tarnafal::testing::ShellTest;

namespace {

using Page = std::vector<std::vector<Console::Segment>>;

// Keeps every page a console shows: what stood on it just before each clear, and what stands last.
class PageRecorder {
 public:
  explicit PageRecorder(Console& console) : console_(console) {
    console_.setChangedHook([this] {
      const bool cleared = console_.lineCount() == 1 && console_.lines().front().empty();
      if (cleared && !shown_.empty()) pages_.push_back(shown_);
      shown_ = console_.lines();
    });
  }
  ~PageRecorder() { console_.setChangedHook({}); }

  std::vector<Page> pages() const {
    std::vector<Page> all = pages_;
    if (!shown_.empty()) all.push_back(shown_);
    return all;
  }

 private:
  Console& console_;
  std::vector<Page> pages_;
  Page shown_;
};

// The page printed again on `console`, each piece at its column.
void printPage(Console& console, const Page& page) {
  console.clear();
  for (const auto& line : page) {
    std::vector<Console::Item> items;
    for (const Console::Segment& segment : line) {
      items.emplace_back(Console::Tab{segment.column});
      items.emplace_back(segment.text);
    }
    console.print(items);
  }
}

}  // namespace

using SolvingConsole = ShellTest;

TEST_F(SolvingConsole, TheWindowHasTheSizeOfAPageAndKeepsIt) {
  Form13 form13(db(), dir(), {});
  form13.show();
  QApplication::processEvents();
  platform::ConsoleView* view = form13.consoleView();
  ASSERT_NE(view, nullptr);
  const QSize page = view->pageSize(Form13::kConsoleColumns, Form13::kConsoleLines);
  EXPECT_EQ(view->size(), page);
  EXPECT_EQ(form13.size(), page);
  // Far larger than the design's 5355 x 2970 twips, which showed a corner of the solution.
  EXPECT_GT(page.width(), 357 * 2);
  EXPECT_GT(page.height(), 198 * 3);
  form13.resize(357, 198);
  QApplication::processEvents();
  EXPECT_EQ(form13.size(), page);
}

TEST_F(SolvingConsole, EveryPageOfTheModelCasesShowsWhole) {
  solver::SolverState state;
  state.RULES = solver::readRuleFiles(dir());
  const std::vector<solver::StoredCase> cases = solver::readStoredCases(dir() / solver::kFileSTORG);
  ASSERT_FALSE(cases.empty());

  Console printed;
  std::vector<Page> pages;
  {
    PageRecorder recorder(printed);
    for (const solver::StoredCase& record : cases) {
      // As a model-case run prints it: the problems, the unified table of successive deaths, and
      // the closing block of a new-case run's page as well.
      solver::solveStoredCase(state, record, solver::StoredSolve::AsRun, &printed);
      if (state.DETH_COUNT > 1) state.PRINT_UNIFIED_TABLE("");
      state.CLOSING_BLOCK();
      printed.clear();
    }
    pages = recorder.pages();
  }
  ASSERT_GT(pages.size(), cases.size());

  Console shown;
  platform::ConsoleView view(shown);
  const QSize page = view.pageSize(Form13::kConsoleColumns, Form13::kConsoleLines);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i));
    ASSERT_LE(pages[i].size(), static_cast<std::size_t>(Form13::kConsoleLines) + 1);
    printPage(shown, pages[i]);
    const test_support::PageFit fit = test_support::fitOfPage(view, page);
    EXPECT_EQ(fit.inkLeftOfPage, 0);
    EXPECT_EQ(fit.inkBelowPage, 0);
  }
}
