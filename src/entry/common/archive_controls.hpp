#pragma once
// The archive's controls both entry windows carry: the buttons that store, rewrite, delete and start
// a case, the stored-case list (DBGrid_put) with the boxes that narrow it, and the run button's caption.
class QPushButton;
class QWidget;

namespace tarnafal::entry {

class StoredCaseListModel;
class StoredCaseListView;

namespace texts {
inline constexpr const char* kStore = "&خزن";
inline constexpr const char* kRewrite = "ت&عديل";
inline constexpr const char* kDelete = "&حذف";
inline constexpr const char* kNewCase = "مسألة &جديدة";
inline constexpr const char* kRun = "تنفيذ";
inline constexpr const char* kCaseNumberLabel = "رقم المسألة";
inline constexpr const char* kDeceasedLabel = "اسم المتوفي";
inline constexpr const char* kStoredListTip = "مفتاح هوم للانتقال الى حقل اسم المتوفي";
// What the number box says of a text that is the number of no stored case (%1: the text).
inline constexpr const char* kNoStoredCaseNumbered =
    "لا توجد في المسائل المخزونة مسألة رقمها %1: اكتب رقم مسألة مخزونة بالارقام وحدها، او اخترها من القائمة";
inline constexpr const char* kCaseNumberTip =
    "مفتاح يسار للانتقال الى حقل اسم المتوفي - مفتاح اسفل للانتقال الى لست اسماء المتوفين";
}  // namespace texts

struct ArchiveButtons {
  QPushButton* store = nullptr;    // Command_save
  QPushButton* rewrite = nullptr;  // Command_edit
  QPushButton* remove = nullptr;   // Command_delete
  QPushButton* newCase = nullptr;  // Command_new
};
// The four buttons on `parent`; the window connects and places them.
ArchiveButtons makeArchiveButtons(QWidget* parent);

// The stored-case list on `parent` over `model`: whole rows, nothing edited in place, the deceased's
// column taking the width the number leaves.
StoredCaseListView* makeStoredCaseList(QWidget* parent, StoredCaseListModel* model);

}  // namespace tarnafal::entry
