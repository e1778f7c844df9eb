/*
 * Builds the fixed texts of the printed solution once and copies them into each state that asks,
 * sizes the per-deceased arrays and appends the notes of a problem. The constructor leaves the
 * four deceased arrays with entry 0 alone. setClassNamesAndFixedTexts fills class names 1..128
 * from the shared table and then copies the fixed texts. ADD_NOTE keeps the two note lists the
 * same length.
 */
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
  // A blank, 129 tatweel characters and three blanks; kRule and kClosingRule both print this same
  // line.
  const std::string rule = " " + tatweels(129) + "   ";
  using namespace fixed_text;
  t[kPercentHeading] = " طرنفال بالنسب المئوية   ";
  t[kEstateHeading] = " قسمة تركة معينة ";
  t[kProgramTitle] = " طرنفال   ";
  t[kByTheSharia] = " حسب قواعد الشريعة الاسلامية ";
  t[kShafiiSchool] = " وفق المذهب الشافعي  ";
  t[kHanafiSchool] = " وفق المذهب الحنفي   ";
  t[kRule] = rule;
  t[kBasmala] = blanks(15) + "بسم الله الرحمن الرحيم" + blanks(4);
  t[kBlankAfterBasmala] = blanks(5);
  t[kVerse] = " ( آباؤكم وابناؤكم لاتدرون ايهم اقرب لكم نفعا ، فريضةً من الله ، ان الله كان عليماً حكيما )  ";
  t[kBlankAfterVerse] = blanks(5);
  t[kVerseClose] = blanks(17) + "صدق الله العظيم" + blanks(21);
  t[kClosingRule] = rule;
  t[kBlankBeforeProgram] = blanks(5);
  t[kProgramLine] = " برنامج طرنفال لحساب المواريث وفق احكام الشريعة الاسلامية    ";
  t[kBlankAfterProgram] = blanks(5);
  return t;
}
}  // namespace

const std::array<std::string, kFixedTexts + 1>& fixedTexts() {
  // Built on the first call and kept; a function-local static is initialised only once, even with
  // concurrent callers.
  static const auto texts = makeFixedTexts();
  return texts;
}

SolverState::SolverState() { redimDeceased(0); }

void SolverState::redimDeceased(Whole count) {
  // A negative count is taken as 0, and the +1 keeps entry 0: count 3 gives entries 0..3.
  auto n = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  DETH_NAMES.assign(n, std::string());
  DETH_LAST_SLOT.assign(n, 0);
  DETH_TASHEEH.assign(n, 0.0);
  DETH_SHARE.assign(n, 0.0);
}

void SolverState::ADD_NOTE(const std::string& text, Whole classCode) {
  // The self-test keeps no notes. The list grows as needed: no note is ever lost.
  if (SELF_TEST_PENDING) return;
  NOTES_COUNT += 1;
  // Both lists grow by one together and entry 0 stays unused, so note k sits at index k.
  NOTES_TEXT.resize(static_cast<std::size_t>(NOTES_COUNT) + 1);
  NOTES_CLASS.resize(static_cast<std::size_t>(NOTES_COUNT) + 1);
  NOTES_TEXT[NOTES_COUNT] = text;
  NOTES_CLASS[NOTES_COUNT] = classCode;
}

void SolverState::setClassNamesAndFixedTexts() {
  for (int code = 1; code <= kClassCodes; ++code) CLASS_NAMES[code] = std::string(kClassNames[code]);
  FIXED_TEXT = fixedTexts();
}

}  // namespace tarnafal::solver
