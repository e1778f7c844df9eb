#include "solver/state/rule_files.hpp"

#include <set>

#include "core/item_reader.hpp"

namespace tarnafal::solver {

namespace {
// A class code or offset out of low..high (however large) is refused by the reader itself.
int readCode(ItemReader& reader, int low, int high) { return static_cast<int>(reader.readWhole(low, high)); }
}  // namespace

RuleTables readRuleFiles(const std::filesystem::path& dir) {
  RuleTables rules;

  ItemReader af = ItemReader::open(dir / kFileAF);
  for (auto& [excluded, by] : rules.EXCLUSION_PAIRS) {
    excluded = readCode(af, 0, kRuleClasses);
    // The records act on the counting of the grandmothers only: a record that excludes another
    // class would be read and do nothing. Class 0 makes an empty record.
    if (excluded != 0 && !isGrandmotherClass(excluded)) {
      throw DataFileError(DataFileError::Kind::BadValue, af.fileName(), af.itemsRead());
    }
    by = readCode(af, 0, kRuleClasses);
  }

  ItemReader ah = ItemReader::open(dir / kFileAH);
  std::set<int> seen;
  while (!ah.atEnd()) {
    int code = readCode(ah, 0, kRuleClasses);
    if (!seen.insert(code).second) throw DataFileError(DataFileError::Kind::BadValue, ah.fileName(), ah.itemsRead());
    rules.GRANDMOTHER_ORDER.push_back(code);
  }
  // Every grandmother class that can inherit must have its place in the order.
  for (int c = 18; c <= 26; ++c) {
    if (!seen.count(c)) throw DataFileError(DataFileError::Kind::Short, ah.fileName(), ah.itemsRead() + 1);
  }

  ItemReader av = ItemReader::open(dir / kFileAV);
  while (!av.atEnd()) {
    KindredGroup group;
    group.first = readCode(av, 1, kRuleClasses);
    group.last = readCode(av, 1, kRuleClasses);
    group.sideOffset = readCode(av, 0, kRuleClasses);
    // The pair walk and the side count must cover the same codes, all of them real classes.
    const int span = group.last - group.first;
    const int highest = group.last + 1 + group.sideOffset;
    if (span < 0 || span % 2 != 0 || highest > kRuleClasses) {
      throw DataFileError(DataFileError::Kind::BadValue, av.fileName(), av.itemsRead());
    }
    rules.KINDRED_GROUPS.push_back(group);
  }
  // The last group sends an unclaimed remainder to the treasury: it must be divided by sides and
  // start at class 100 or above.
  if (rules.KINDRED_GROUPS.empty() || rules.KINDRED_GROUPS.back().sideOffset <= 0 ||
      rules.KINDRED_GROUPS.back().first < 100) {
    throw DataFileError(DataFileError::Kind::Short, av.fileName(), av.itemsRead() + 1);
  }
  return rules;
}

}  // namespace tarnafal::solver
