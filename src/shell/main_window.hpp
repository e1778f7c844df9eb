#pragma once
// The main window: the program's first window, over the case database connection that the whole
// program shares.
#include "platform/window_protocol.hpp"

namespace tarnafal::data {
class Database;
}

namespace tarnafal::shell {

class Form1 : public platform::FixedWindow {
  Q_OBJECT
 public:
  explicit Form1(data::Database& db, QWidget* parent = nullptr);

  data::Database& database() { return db_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  data::Database& db_;
};

}  // namespace tarnafal::shell
