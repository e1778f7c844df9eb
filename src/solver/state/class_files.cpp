/*
 * Reads the heir-class wording files in `dir` into local tables and moves them into the state only
 * after the last read, so a read that throws partway leaves the state's tables as they were.
 */
#include "solver/state/class_files.hpp"

#include "core/item_reader.hpp"

namespace tarnafal::solver {

void loadClassTables(SolverState& state, const std::filesystem::path& dir) {
  // Every file is opened before anything is read, so a missing one is found first.
  ItemReader ag = ItemReader::open(dir / kFileAG);
  ItemReader agn = ItemReader::open(dir / kFileAGN);
  ItemReader odrel = ItemReader::open(dir / kFileODREL);
  ItemReader agg = ItemReader::open(dir / kFileAGG);
  ItemReader agl = ItemReader::open(dir / kFileAGL);

  // Sized one past the count so each entry sits at its 1-based label number or class code, and
  // place 0 stays empty.
  std::array<std::string, kAglLabels + 1> labels{};
  for (int i = 1; i <= kAglLabels; ++i) labels[i] = agl.readText();

  std::array<std::string, kClassCodes + 1> several{}, one{}, mixed{};
  std::array<Whole, kClassCodes + 1> gender{};
  // The four files are read in step, one item each per code, so item n of every file belongs to
  // class code n.
  for (int code = 1; code <= kClassCodes; ++code) {
    several[code] = ag.readText();
    one[code] = agn.readText();
    mixed[code] = agg.readText();
    gender[code] = odrel.readWhole(0, 2);  // 0 placeholder, 1 masculine, 2 feminine
  }

  state.TEXT_AGL = std::move(labels);
  state.setClassNamesAndFixedTexts();
  state.CLASS_TEXT_AG = std::move(several);
  state.CLASS_TEXT_AGN = std::move(one);
  state.CLASS_TEXT_AGG = std::move(mixed);
  state.CLASS_GENDER = gender;
}

}  // namespace tarnafal::solver
