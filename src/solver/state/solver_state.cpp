#include "solver/state/solver_state.hpp"

#include "core/text.hpp"

namespace tarnafal::solver {

namespace {
std::string tatweels(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "ـ";
  return out;
}

std::array<std::string, kFixedTexts + 1> makeFixedTexts() {
  std::array<std::string, kFixedTexts + 1> t{};
  const std::string rule = " " + tatweels(129) + "   ";
  t[4] = " طرنفال بالنسب المئوية   ";
  t[5] = " قسمة تركة معينة ";
  t[17] = " طرنفال   ";
  t[18] = " حسب قواعد الشريعة الاسلامية ";
  t[19] = " وفق المذهب الشافعي  ";
  t[20] = " وفق المذهب الحنفي   ";
  t[21] = rule;
  t[22] = blanks(15) + "بسم الله الرحمن الرحيم" + blanks(4);
  t[23] = blanks(5);
  t[24] = " ( آباؤكم وابناؤكم لاتدرون ايهم اقرب لكم نفعا ، فريضةً من الله ، ان الله كان عليماً حكيما )  ";
  t[25] = blanks(5);
  t[26] = blanks(17) + "صدق الله العظيم" + blanks(21);
  t[27] = rule;
  t[28] = blanks(5);
  t[29] = " برنامج طرنفال لحساب المواريث وفق احكام الشريعة الاسلامية    ";
  t[30] = blanks(5);
  return t;
}
}  // namespace

const std::array<std::string, kFixedTexts + 1>& fixedTexts() {
  static const auto texts = makeFixedTexts();
  return texts;
}

SolverState::SolverState() { redimDeceased(0); }

void SolverState::redimDeceased(Whole count) {
  auto n = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  DETH_NAMES.assign(n, std::string());
  DETH_LAST_SLOT.assign(n, 0);
  DETH_TASHEEH.assign(n, 0.0);
  DETH_SHARE.assign(n, 0.0);
}

void SolverState::setClassNamesAndFixedTexts() {
  for (int code = 1; code <= kClassCodes; ++code) CLASS_NAMES[code] = std::string(kClassNames[code]);
  FIXED_TEXT = fixedTexts();
}

}  // namespace tarnafal::solver
