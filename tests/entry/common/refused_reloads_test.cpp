// An entry grid's model read again while the case database refuses reads (another program overwrote
// its bytes) keeps the rows it shows, as the refusal is told: the grid is never left empty, or
// half read, under a read that did not happen. Once the database works, the same read shows it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entry/common/currency_grid.hpp"
#include "entry/single/heirs_grid.hpp"
#include "entry/successive/case_lines_model.hpp"
#include "support/overwritten_file.hpp"
#include "support/test_databases.hpp"

using namespace tarnafal;

namespace {

// What a model shows, cell by cell, row by row.
std::vector<QString> shown(const QAbstractItemModel& model) {
  std::vector<QString> cells;
  for (int row = 0; row < model.rowCount(); ++row) {
    for (int column = 0; column < model.columnCount(); ++column) {
      cells.push_back(model.index(row, column).data().toString());
    }
  }
  return cells;
}

using RefusedReloads = test_support::CaseDatabaseTest;

TEST_F(RefusedReloads, AModelReadAgainWhileTheDatabaseRefusesKeepsWhatItShows) {
  struct Grid {
    const char* what;
    // Writes the grid's first rows and makes its model over them.
    std::function<std::unique_ptr<QAbstractItemModel>(data::Database&)> make;
    std::function<void(QAbstractItemModel&)> reload;
    // A row written behind the model's back, which the next read that happens shows.
    const char* anotherRow;
    const char* anotherName;
  };
  const Grid grids[] = {
      {"the heirs grid",
       [](data::Database& db) -> std::unique_ptr<QAbstractItemModel> {
         db.exec("INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'خالد'), ('بنت', 'هند')");
         return std::make_unique<entry::HeirsModel>(db);
       },
       [](QAbstractItemModel& model) { static_cast<entry::HeirsModel&>(model).reload(); },
       "INSERT INTO WARITH (warith_relation, warith_name) VALUES ('ابن', 'سعيد')", "سعيد"},
      {"the successive case grid",
       [](data::Database& db) -> std::unique_ptr<QAbstractItemModel> {
         db.exec("INSERT INTO MUNASKA_TEMP (deth_name, arrange) VALUES ('عمر', 1)");
         db.exec("INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('ابن', 'خالد', 1)");
         return std::make_unique<entry::successive::CaseLinesModel>(db);
       },
       [](QAbstractItemModel& model) { static_cast<entry::successive::CaseLinesModel&>(model).reload(); },
       "INSERT INTO MUNASKA_TEMP (warith_relation, warith_name, arrange) VALUES ('بنت', 'سعاد', 1)", "سعاد"},
      {"the currency grid",
       [](data::Database& db) -> std::unique_ptr<QAbstractItemModel> {
         db.exec("DELETE FROM currency_name");
         db.exec("INSERT INTO currency_name (currency_name) VALUES ('دينار'), ('درهم')");
         auto model = std::make_unique<entry::CurrencyModel>(db);
         model->reload();
         return model;
       },
       [](QAbstractItemModel& model) { static_cast<entry::CurrencyModel&>(model).reload(); },
       "INSERT INTO currency_name (currency_name) VALUES ('ريال')", "ريال"},
  };
  for (const Grid& grid : grids) {
    SCOPED_TRACE(grid.what);
    std::unique_ptr<QAbstractItemModel> model = grid.make(db());
    const std::vector<QString> before = shown(*model);
    ASSERT_GT(model->rowCount(), 1);
    db().exec(grid.anotherRow);
    {
      test_support::OverwrittenFile overwritten(file_);
      EXPECT_THROW(grid.reload(*model), data::DatabaseError);
      EXPECT_EQ(shown(*model), before);
    }
    grid.reload(*model);
    EXPECT_EQ(model->rowCount(), static_cast<int>(before.size()) / model->columnCount() + 1);
    const std::vector<QString> after = shown(*model);
    EXPECT_NE(std::find(after.begin(), after.end(), QString::fromUtf8(grid.anotherName)), after.end());
  }
}

}  // namespace
