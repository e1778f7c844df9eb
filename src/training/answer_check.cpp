#include "training/answer_check.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/text.hpp"
#include "training/checking_texts.hpp"

namespace tarnafal::training {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A text that is a number and nothing else, read in the C locale's plain digits.
std::optional<double> wholeTextNumber(const std::string& text) {
  const std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  const char* begin = t.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (end != begin + t.size() || errno == ERANGE) return std::nullopt;
  // strtod also reads "inf", "nan" and hexadecimal numbers; none of them is a typed share.
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<double> solverShare(const data::Value& share) {
  if (data::isNull(share)) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&share)) {
    if (trimmed(*text).empty()) return std::nullopt;
    return leadingNumber(*text);
  }
  return data::asNumber(share);
}

std::optional<double> typedAnswer(const data::Value& typed) {
  if (const auto* whole = std::get_if<std::int64_t>(&typed)) return static_cast<double>(*whole);
  if (const auto* real = std::get_if<double>(&typed)) return *real;
  if (const auto* text = std::get_if<std::string>(&typed)) return wholeTextNumber(*text);
  return std::nullopt;  // left empty
}

namespace {

struct ComparedHeir {
  std::string relation;
  std::optional<double> answer;
  double share = 0;
};

// answer / share == factor.answer / factor.share, without dividing. The numbers are whole parts of a
// base, so the products are exact; the margin only absorbs a typed fraction.
bool sameRatio(double answer, double share, double factorAnswer, double factorShare) {
  const double left = answer * factorShare;
  const double right = factorAnswer * share;
  return std::abs(left - right) <= 1e-9 * std::max({1.0, std::abs(left), std::abs(right)});
}

bool fits(const ComparedHeir& heir, const ComparedHeir* factor) {
  if (!heir.answer || *heir.answer < 0) return false;
  if (heir.share == 0) return *heir.answer == 0;
  if (factor == nullptr) return false;  // nobody gave a part to scale by
  return sameRatio(*heir.answer, heir.share, *factor->answer, factor->share);
}

}  // namespace

AnswerCheck checkAnswers(data::Database& db) {
  std::vector<ComparedHeir> heirs;
  for (const data::Row& heir : db.query("SELECT warith_relation, no_check FROM WARITH ORDER BY ar")) {
    const data::Value& relation = heir.at(0);
    // No heir line has an empty relation; the treasury's line has, and marks nobody.
    if (data::asText(relation).empty()) continue;
    // The relation is the student's data: it is bound, never written into the statement.
    const std::optional<data::Row> line =
        db.first("SELECT share FROM PRINT_TEXT WHERE kinds = ? ORDER BY rowid LIMIT 1", {relation});
    if (!line) continue;
    const std::optional<double> share = solverShare(line->at(0));
    if (!share) continue;
    heirs.push_back({data::asText(relation), typedAnswer(heir.at(1)), *share});
  }
  // The common factor: among the heirs with a part who answered a part, the ratio most of them share.
  const ComparedHeir* factor = nullptr;
  std::size_t agreeing = 0;
  for (const ComparedHeir& candidate : heirs) {
    if (candidate.share <= 0 || !candidate.answer || *candidate.answer <= 0) continue;
    const auto count = static_cast<std::size_t>(std::count_if(
        heirs.begin(), heirs.end(), [&](const ComparedHeir& h) { return h.share > 0 && fits(h, &candidate); }));
    if (count > agreeing) {
      factor = &candidate;
      agreeing = count;
    }
  }
  AnswerCheck check;
  check.compared = static_cast<int>(heirs.size());
  for (const ComparedHeir& heir : heirs) {
    if (!fits(heir, factor)) check.wrongRelations.push_back(heir.relation);
  }
  return check;
}

std::optional<int> finalMark(data::Database& db) {
  db.exec("DELETE FROM PRACTIC_SINGLE_TEMP");
  if (db.first("SELECT case_no FROM TEST_CASE_NO_WAJBA_MAIN LIMIT 1")) return std::nullopt;
  db.exec("INSERT INTO PRACTIC_SINGLE_TEMP (case_no) SELECT case_no FROM PRACTIC_SINGLE GROUP BY case_no");
  const std::int64_t passed = db.whole(db.scalar("SELECT count(case_no) FROM PRACTIC_SINGLE_TEMP"), "count(case_no)");
  return checking::marks::kPerProblem * static_cast<int>(passed);
}

}  // namespace tarnafal::training
