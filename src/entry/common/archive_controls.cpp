/*
 * Builds the archive controls both entry windows share: makeArchiveButtons makes the four case
 * buttons with their object names and captions, and makeStoredCaseList sets up the stored-case
 * list over a model the caller keeps.
 */
#include "entry/common/archive_controls.hpp"

#include <QHeaderView>
#include <QPushButton>

#include "entry/common/entry_widgets.hpp"
#include "entry/common/stored_case_list_model.hpp"
#include "entry/common/stored_case_list_view.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

ArchiveButtons makeArchiveButtons(QWidget* parent) {
  ArchiveButtons buttons;
  buttons.store = makeButton(parent, "Command_save", toQString(texts::kStore));
  buttons.rewrite = makeButton(parent, "Command_edit", toQString(texts::kRewrite));
  buttons.remove = makeButton(parent, "Command_delete", toQString(texts::kDelete));
  buttons.newCase = makeButton(parent, "Command_new", toQString(texts::kNewCase));
  return buttons;
}

StoredCaseListView* makeStoredCaseList(QWidget* parent, StoredCaseListModel* model) {
  auto* list = new StoredCaseListView(parent);
  list->setObjectName("DBGrid_put");
  list->setModel(model);
  // The list is read only and picked by whole rows; a case is chosen from it, never edited in it.
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setToolTip(toQString(texts::kStoredListTip));
  // Column 0 stretches to take whatever width the other columns leave.
  list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  return list;
}

}  // namespace tarnafal::entry
