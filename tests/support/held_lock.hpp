#pragma once
// Another program holding the case database: a second connection that has begun to write, so that
// every write of the program's own connection is refused once its busy wait runs out, while reads
// still go on; or one that holds it whole, so that its reads are refused as well.
#include <QString>
#include <filesystem>
#include <string>

#include "data/database.hpp"

namespace tarnafal::test_support {

class HeldLock {
 public:
  enum class Holds { Writes, ReadsAndWrites };

  HeldLock(const std::filesystem::path& file, const std::string& password, Holds holds = Holds::Writes)
      : other_(data::Database::open(file, password)) {
    other_.exec(holds == Holds::Writes ? "BEGIN IMMEDIATE" : "BEGIN EXCLUSIVE");
  }
  ~HeldLock() { release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  void release() {
    if (!held_) return;
    other_.exec("ROLLBACK");
    held_ = false;
  }

  // What the user is told when a write to `file` is refused because of the lock: the engine's
  // "busy" result.
  static QString message(const std::filesystem::path& file) {
    constexpr int kEngineBusy = 5;  // SQLITE_BUSY
    return QString::fromStdString(
        data::describeEngineFailure({kEngineBusy, "database is locked", 0, {}}, file).message);
  }

 private:
  data::Database other_;
  bool held_ = true;
};

}  // namespace tarnafal::test_support
