// Shows the successive-deaths entry window on the screen over a case database, for trying it by hand
// (keyboard and mouse) and for screenshots. The database file given as the argument is opened when
// it is there and made fresh otherwise, so closing and starting again shows the same work in progress.
//   form6_show /tmp/form6.mdb
#include <QApplication>
#include <QTranslator>
#include <filesystem>
#include <iostream>

#include "entry/successive/successive_window.hpp"
#include "platform/application.hpp"
#include "platform/application_setup.hpp"
#include "support/test_databases.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  tarnafal::platform::Application app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  tarnafal::platform::installInterfaceStyle();
  const std::unique_ptr<QTranslator> arabic = tarnafal::platform::loadQtArabic();
  const fs::path file = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "form6_show.mdb";
  const std::string password = "pw";
  tarnafal::data::Database db = fs::exists(file) ? tarnafal::data::Database::open(file, password)
                                                 : tarnafal::test_support::freshCaseDatabase(file, password);
  tarnafal::Mailboxes mail;
  tarnafal::entry::successive::Form6 window(db, mail, nullptr, file.parent_path());
  window.exec();
  std::cout << "closed" << std::endl;
  return 0;
}
