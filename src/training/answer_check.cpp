#include "training/answer_check.hpp"

#include <cerrno>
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

bool answerIsRight(const data::Value& typed, double solver) {
  if (const auto* whole = std::get_if<std::int64_t>(&typed)) return static_cast<double>(*whole) == solver;
  if (const auto* real = std::get_if<double>(&typed)) return *real == solver;
  if (const auto* text = std::get_if<std::string>(&typed)) {
    const std::optional<double> number = wholeTextNumber(*text);
    return number && *number == solver;
  }
  return false;  // left empty
}

AnswerCheck checkAnswers(data::Database& db) {
  AnswerCheck check;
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
    ++check.compared;
    if (!answerIsRight(heir.at(1), *share)) check.wrongRelations.push_back(data::asText(relation));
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
