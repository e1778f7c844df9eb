#include "solver/stored/stored_cases.hpp"

#include <cmath>
#include <optional>

#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/text.hpp"

namespace tarnafal::solver {

StoredCaseError::StoredCaseError(const std::string& file, const std::string& record, const std::string& what)
    : std::runtime_error("ملف المسائل " + file + " ، السجل " + record + " : " + what) {}

std::string storedCaseKey(Whole n) { return "ت/" + std::string(n < 0 ? "-" : " ") + std::to_string(n < 0 ? -n : n); }

StoredCaseReader::StoredCaseReader(const std::filesystem::path& file) : reader_(ItemReader::open(file)) {}

StoredCaseReader::StoredCaseReader(ItemReader reader) : reader_(std::move(reader)) {}

inline Whole StoredCaseReader::wholeItem(const std::string& record, const char* what, Whole lowest, Whole highest,
                                         const char* range) {
  const double value = reader_.readNumber();
  // A whole number within the range is taken as it is: the floor, the rounding and the range check
  // of the long way would all leave it so. Anything else (a fraction, a number out of range, however
  // large) goes the long way and is refused there.
  if (value >= static_cast<double>(lowest) && value <= static_cast<double>(highest)) {
    const auto whole = static_cast<Whole>(value);
    if (static_cast<double>(whole) == value) return whole;
  }
  return wholeItemTheLongWay(value, record, what, lowest, highest, range);
}

Whole StoredCaseReader::wholeItemTheLongWay(double value, const std::string& record, const char* what, Whole lowest,
                                            Whole highest, const char* range) const {
  if (value != std::floor(value))
    throw StoredCaseError(reader_.fileName(), record, std::string(what) + " ليس عددا صحيحا");
  // Checked before it becomes a whole number: "1e30" is out of range like 31, not some wrapped value.
  const std::optional<Whole> whole = roundedWhole(value, lowest, highest);
  if (!whole) throw StoredCaseError(reader_.fileName(), record, range);
  return *whole;
}

void StoredCaseReader::checkAsTheIntake(const std::vector<StoredHeir>& heirs, std::size_t first, std::size_t at,
                                        const std::string& record) {
  const StoredHeir& heir = heirs[at];
  const RelationLookup lookup = lookupRelation(heir.relation);
  if (lookup.kind != RelationLookup::Kind::Heir || lookup.code != heir.classCode) {
    throw StoredCaseError(reader_.fileName(), record,
                          "الصلة \"" + heir.relation + "\" للوارث " + heir.name + " لا توافق رمز الصنف " +
                              std::to_string(heir.classCode));
  }
  // Every heir before it of the same deceased was taken: a refused heir ends the reading.
  const IntakeRefusal refusal = intakeRefusalAmong(
      at - first, [&](std::size_t j) -> const std::string& { return heirs[first + j].name; },
      [&](std::size_t j) { return heirs[first + j].classCode; }, heir.name, heir.classCode);
  switch (refusal) {
    case IntakeRefusal::None:
      break;
    case IntakeRefusal::Duplicate:
      throw StoredCaseError(reader_.fileName(), record, "الوارث " + heir.name + " (" + heir.relation + ") مكرر");
    case IntakeRefusal::BothSpouses:
      throw StoredCaseError(reader_.fileName(), record, "الزوج والزوجة معا لمتوفى واحد");
    case IntakeRefusal::FifthWife:
      throw StoredCaseError(reader_.fileName(), record, "اكثر من أربع زوجات لمتوفى واحد");
  }
}

bool StoredCaseReader::onlyBlanksLeft() {
  while (!reader_.atEnd()) {
    if (!reader_.readText().empty()) return false;
  }
  return true;
}

bool StoredCaseReader::next(StoredCase& record) {
  if (reader_.atEnd()) return false;
  reader_.readText(record.key);
  if (record.key.empty()) {
    if (onlyBlanksLeft()) return false;
    throw StoredCaseError(reader_.fileName(), std::to_string(records_ + 1), "سطر فارغ بين السجلات");
  }
  ++records_;
  const std::string& key = record.key;
  record.school = wholeItem(key, "المذهب", 1, 2, "المذهب يجب ان يكون 1 او 2");
  const Whole deceased = wholeItem(key, "عدد المتوفين", 1, kMaxDeceased, "عدد المتوفين من 1 الى 30");
  const Whole slots = wholeItem(key, "عدد الورثة", 0, kMaxHeirSlots, "عدد الورثة من 0 الى 200");
  reader_.readText(record.kind);
  // The deceased and heirs are read into the elements already there, so that a record read after
  // another takes no new storage for names it can hold.
  record.deceased.resize(static_cast<std::size_t>(deceased));
  std::size_t heirs = 0;
  Whole previous = 0;
  for (StoredDeceased& d : record.deceased) {
    reader_.readText(d.name);
    d.lastSlot = wholeItem(key, "آخر وارث للمتوفى", previous, kMaxHeirSlots, "ارقام آخر الورثة للمتوفين غير متتالية");
    const std::size_t first = heirs;  // this deceased's first heir
    for (Whole s = previous + 1; s <= d.lastSlot; ++s) {
      if (heirs == record.heirs.size()) {
        if (spareHeirs_.empty()) {
          record.heirs.emplace_back();
        } else {
          record.heirs.push_back(std::move(spareHeirs_.back()));
          spareHeirs_.pop_back();
        }
      }
      StoredHeir& heir = record.heirs[heirs++];
      reader_.readText(heir.name);
      reader_.readText(heir.relation);
      heir.classCode = wholeItem(key, "رمز الصنف", 1, kClassCodes, "رمز صنف غير مقبول");
      checkAsTheIntake(record.heirs, first, heirs - 1, key);
    }
    previous = d.lastSlot;
  }
  // Heirs beyond this record's are put aside with their storage, for the records after it.
  while (record.heirs.size() > heirs) {
    spareHeirs_.push_back(std::move(record.heirs.back()));
    record.heirs.pop_back();
  }
  if (previous != slots) throw StoredCaseError(reader_.fileName(), key, "عدد الورثة لا يساوي آخر وارث لآخر متوفى");
  return true;
}

std::vector<StoredCase> readStoredCases(const std::filesystem::path& file) {
  StoredCaseReader reader(file);
  std::vector<StoredCase> cases;
  StoredCase record;
  while (reader.next(record)) cases.push_back(record);
  return cases;
}

ExpectedShares readExpectedShares(ItemReader& reader, std::size_t slots) {
  ExpectedShares expected;
  readExpectedShares(reader, slots, expected);
  return expected;
}

void readExpectedShares(ItemReader& reader, std::size_t slots, ExpectedShares& expected) {
  reader.readText(expected.code);
  expected.shares.resize(slots);
  for (double& share : expected.shares) share = reader.readNumber();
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
