#include "solver/stored/stored_cases.hpp"

#include <cmath>

#include "core/report_writer.hpp"
#include "core/text.hpp"

namespace tarnafal::solver {

namespace {

// A number item must be a whole number (blanks allowed around its digits).
Whole wholeItem(ItemReader& reader, const std::string& record, const char* what) {
  const double value = reader.readNumber();
  if (value != std::floor(value)) throw StoredCaseError(reader.fileName(), record, std::string(what) + " ليس عددا صحيحا");
  return static_cast<Whole>(value);
}

bool classTheIntakeGives(Whole code) {
  if (code < 1 || code > kRuleClasses) return false;
  if (code == kGrandfather || code == kDeleteMarker) return false;
  return kClassNames[static_cast<std::size_t>(code)] != kPlaceholderName;
}

// Only blank items remain (blank lines after the last record).
bool onlyBlanksLeft(ItemReader& reader) {
  while (!reader.atEnd()) {
    if (!reader.readText().empty()) return false;
  }
  return true;
}

}  // namespace

StoredCaseError::StoredCaseError(const std::string& file, const std::string& record, const std::string& what)
    : std::runtime_error("ملف المسائل " + file + " ، السجل " + record + " : " + what) {}

std::string storedCaseKey(Whole n) { return "ت/" + std::string(n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

std::vector<StoredCase> readStoredCases(const std::filesystem::path& file) {
  ItemReader reader = ItemReader::open(file);
  std::vector<StoredCase> cases;
  while (!reader.atEnd()) {
    StoredCase record;
    record.key = reader.readText();
    if (record.key.empty()) {
      if (onlyBlanksLeft(reader)) break;
      throw StoredCaseError(reader.fileName(), std::to_string(cases.size() + 1), "سطر فارغ بين السجلات");
    }
    const std::string& key = record.key;
    record.school = wholeItem(reader, key, "المذهب");
    const Whole deceased = wholeItem(reader, key, "عدد المتوفين");
    const Whole slots = wholeItem(reader, key, "عدد الورثة");
    record.kind = reader.readText();
    if (record.school != 1 && record.school != 2) throw StoredCaseError(reader.fileName(), key, "المذهب يجب ان يكون 1 او 2");
    if (deceased < 1 || deceased > kMaxDeceased) throw StoredCaseError(reader.fileName(), key, "عدد المتوفين من 1 الى 30");
    if (slots < 0 || slots > kMaxHeirSlots) throw StoredCaseError(reader.fileName(), key, "عدد الورثة من 0 الى 200");
    Whole previous = 0;
    for (Whole k = 1; k <= deceased; ++k) {
      StoredDeceased d;
      d.name = reader.readText();
      d.lastSlot = wholeItem(reader, key, "آخر وارث للمتوفى");
      if (d.lastSlot < previous || d.lastSlot > kMaxHeirSlots) {
        throw StoredCaseError(reader.fileName(), key, "ارقام آخر الورثة للمتوفين غير متتالية");
      }
      for (Whole s = previous + 1; s <= d.lastSlot; ++s) {
        StoredHeir heir;
        heir.name = reader.readText();
        heir.relation = reader.readText();
        heir.classCode = wholeItem(reader, key, "رمز الصنف");
        if (!classTheIntakeGives(heir.classCode)) throw StoredCaseError(reader.fileName(), key, "رمز صنف غير مقبول");
        record.heirs.push_back(std::move(heir));
      }
      previous = d.lastSlot;
      record.deceased.push_back(std::move(d));
    }
    if (previous != slots) throw StoredCaseError(reader.fileName(), key, "عدد الورثة لا يساوي آخر وارث لآخر متوفى");
    cases.push_back(std::move(record));
  }
  return cases;
}

ExpectedShares readExpectedShares(ItemReader& reader, std::size_t slots) {
  ExpectedShares expected;
  expected.code = reader.readText();
  for (std::size_t i = 0; i < slots; ++i) expected.shares.push_back(reader.readNumber());
  return expected;
}

void READ_STORED_CASE(SolverState& s, const StoredCase& record) {
  s.CASE_SERIAL = record.key;
  s.METHAHIB_NO = record.school;
  s.DETH_COUNT = static_cast<Whole>(record.deceased.size());
  s.WARITH_COUNT = static_cast<Whole>(record.heirs.size());
  s.CASE_KIND = record.kind;
  s.redimDeceased(s.DETH_COUNT);
  for (std::size_t k = 0; k < record.deceased.size(); ++k) {
    s.DETH_NAMES[k + 1] = record.deceased[k].name;
    s.DETH_LAST_SLOT[k + 1] = record.deceased[k].lastSlot;
  }
  for (std::size_t i = 0; i < record.heirs.size(); ++i) {
    s.WARITH_NAMES[i + 1] = record.heirs[i].name;
    s.WARITH_RELATIONS[i + 1] = record.heirs[i].relation;
    s.WARITH_CLASSES[i + 1] = record.heirs[i].classCode;
  }
}

std::vector<const StoredCase*> FIND_STORED_CASE(const std::vector<StoredCase>& cases, Whole n) {
  std::vector<const StoredCase*> found;
  if (n <= 0) return found;
  const std::string key = storedCaseKey(n);
  for (const StoredCase& record : cases) {
    if (n == kEveryStoredCase || record.key == key) found.push_back(&record);
    if (n != kEveryStoredCase && !found.empty()) break;
  }
  return found;
}

}  // namespace tarnafal::solver
