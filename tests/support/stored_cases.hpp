#pragma once
// Stored cases for a test, written straight into the archive tables as the archives keep them: a
// single case as rows of WARITH_GENERAL, one an heir; a case of successive deaths as rows of
// DETH_GENERAL, one a deceased, and of WARITH_DUBLE_GENERAL, one an heir line. A test seeds the
// archive with these before it opens a window or calls a reader; the program's own store is left to
// the tests of the store.
//
//   seedSingleCase(db(), {.number = 4, .deceased = "زيد", .heirs = {{"ابن", "علي"}}, .preparer = "المعد"});
//   seedSuccessiveCase(db(), {.number = 2, .title = "عمر", .deaths = {{"عمر", {{"ابن", "خالد"}}}}});
//
// A field not given is NULL, as in a row another program wrote. The number is any value the field
// may hold, a damaged one too (a real far out of range, a text).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/database.hpp"

namespace tarnafal::test_support {

struct StoredHeir {
  std::optional<std::string> relation = std::nullopt;
  std::optional<std::string> name = std::nullopt;
  // ar. In a single case its entry order, by which the case is read back; not given, the heir's
  // place in the case (1, 2, ...). In a case of successive deaths the line order a recalled case
  // had; not given, NULL, as a case stored after its run has it.
  std::optional<std::int64_t> order = std::nullopt;
  std::optional<std::int64_t> noCheck = std::nullopt;  // no_check: an answer the training left
};

struct StoredSingleCase {
  data::Value number;
  std::optional<std::string> deceased = std::nullopt;
  std::optional<std::string> title = std::nullopt;  // case_name
  std::vector<StoredHeir> heirs = {};               // a case without heirs has no row
  std::optional<std::string> preparer = std::nullopt;
  std::optional<std::string> addressee = std::nullopt;
};

struct StoredDeath {
  std::optional<std::string> deceased = std::nullopt;
  std::vector<StoredHeir> heirs = {};
  std::optional<std::int64_t> block = std::nullopt;  // arrange; not given, the death's place (1, 2, ...)
};

struct StoredSuccessiveCase {
  data::Value number;
  std::optional<std::string> title = std::nullopt;  // case_name, on every deceased's row
  std::vector<StoredDeath> deaths = {};
  std::optional<std::string> preparer = std::nullopt;
  std::optional<std::string> addressee = std::nullopt;
};

template <typename T>
data::Value orNull(const std::optional<T>& value) {
  return value ? data::Value(*value) : data::Value();
}

inline void seedSingleCase(data::Database& db, const StoredSingleCase& stored) {
  std::int64_t place = 0;
  for (const StoredHeir& heir : stored.heirs) {
    ++place;
    db.exec(
        "INSERT INTO WARITH_GENERAL (case_no, deth_name, case_name, warith_relation, warith_name, ar, DATA_ENTRY_NAME, "
        "ADRESS_ENTRY_NAME, no_check) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {stored.number, orNull(stored.deceased), orNull(stored.title), orNull(heir.relation), orNull(heir.name),
         heir.order.value_or(place), orNull(stored.preparer), orNull(stored.addressee), orNull(heir.noCheck)});
  }
}

inline void seedSuccessiveCase(data::Database& db, const StoredSuccessiveCase& stored) {
  std::int64_t place = 0;
  for (const StoredDeath& death : stored.deaths) {
    ++place;
    const std::int64_t block = death.block.value_or(place);
    db.exec(
        "INSERT INTO DETH_GENERAL (case_no, case_name, deth_name, arrange, DATA_ENTRY_NAME, ADRESS_ENTRY_NAME) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {stored.number, orNull(stored.title), orNull(death.deceased), block, orNull(stored.preparer),
         orNull(stored.addressee)});
    for (const StoredHeir& heir : death.heirs) {
      db.exec(
          "INSERT INTO WARITH_DUBLE_GENERAL (warith_name, warith_relation, case_no, arrange, ar) "
          "VALUES (?, ?, ?, ?, ?)",
          {orNull(heir.name), orNull(heir.relation), stored.number, block, orNull(heir.order)});
    }
  }
}

}  // namespace tarnafal::test_support
