#pragma once
// The pop-up lists of each entry window as the tests type into them, over the small case in hand
// (عمر with his son خالد, on the successive-deaths window his block's lines): each list opened on
// its line and a text typed into it, left there without Enter.
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <vector>

#include "entry/common/popup_list.hpp"
#include "platform/qt_text.hpp"
#include "support/user_keyboard.hpp"

namespace tarnafal::test_support {

inline constexpr int kNewLine = -1;

// A list of a window, opened on a line and typed into.
struct TypedList {
  const char* what;
  const char* list;
  const char* caption;  // its column's caption, which the messages name
  int row;              // kNewLine: the line not yet begun, opened by the text's first letter; else by F5
  int column;
  const char* text;  // typed into it
};

// Every list of the single-case window, and of the successive-deaths window.
inline const std::vector<TypedList> kSingleCaseLists = {
    {"the relation of a new heir", "DBList_relation", "الصلة", kNewLine, 0, "زوجة"},
    {"the relation of خالد", "DBList_relation", "الصلة", 0, 0, "بنت"}};
inline const std::vector<TypedList> kSuccessiveLists = {
    {"the relation of a new heir", "DBList_relation", "الصلة", kNewLine, 1, "زوجة"},
    {"the relation of خالد", "DBList_relation", "الصلة", 1, 1, "بنت"},
    {"the next deceased", "DBList_deth_name", "اسم المتوفي", kNewLine, 3, "خالد"},
    {"a new name for خالد", "DBCombo_w_name", "اسم الوارث", 1, 2, "خالد علي"}};

// Opens `typed.list` of window `w` on its line of `grid` and types its text, leaving it there
// without Enter; null when the window has no such list.
inline entry::PopUpList* typeInto(QWidget& w, QTableView* grid, const TypedList& typed) {
  auto* list = w.findChild<entry::PopUpList*>(typed.list);
  if (grid == nullptr || list == nullptr) return nullptr;
  grid->setFocus();
  const int row = typed.row == kNewLine ? grid->model()->rowCount() - 1 : typed.row;
  grid->setCurrentIndex(grid->model()->index(row, typed.column));
  if (typed.row != kNewLine) {
    press(Qt::Key_F5);
    list->lineEdit()->selectAll();
  }
  type(toQString(typed.text));
  return list;
}

}  // namespace tarnafal::test_support
