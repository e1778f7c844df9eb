#pragma once
// The preparer and addressee boxes of an entry window, with their pick lists DATA_ENTRY_NAME and
// ADRESS_ENTRY_NAME: a name typed into a box joins its list when the box is left and the case in
// hand takes both names at once; the addressee frame is shown or removed by its toggle, whose caption
// always agrees with the frame; four buttons delete names from the lists (never from a case).
// Both entry windows use this one helper; each lays the controls out itself.
#include <QObject>
#include <QString>
#include <functional>

#include "data/database.hpp"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace tarnafal::entry {

namespace texts {
inline constexpr const char* kPreparerLabel = "اسم المعد";
inline constexpr const char* kAddresseeLabel = "عنوان الجهة";
inline constexpr const char* kShowAddressee = "اضافة عنوان الجهة";
inline constexpr const char* kHideAddressee = "ازالة عنوان الجهة";
inline constexpr const char* kDeletePreparer = "حذف اسم معد";
inline constexpr const char* kDeleteAllPreparers = "حذف جميع اسماء المعدين";
inline constexpr const char* kDeleteAddressee = "حذف جهة";
inline constexpr const char* kDeleteAllAddressees = "حذف جميع الجهات";
// Asked before a whole pick list goes; the default answer keeps it.
inline constexpr const char* kAskDeleteAllPreparers = "هل ترغب بحذف جميع اسماء المعدين ؟";
inline constexpr const char* kAskDeleteAllAddressees = "هل ترغب بحذف جميع الجهات ؟";
}  // namespace texts

class PendingRefusal;

class PreparerAddressee : public QObject {
 public:
  struct Options {
    // The window's name for the button that deletes the shown preparer.
    const char* deletePreparerName;
    // Removing the addressee also puts the none value into the addressee list.
    bool listNoneOnRemove;
  };

  // `writeCaseInHand` writes the two names into every line of the case in hand.
  PreparerAddressee(data::Database& db, QWidget* parent, Options options, std::function<void()> writeCaseInHand);

  QComboBox* preparer() const { return preparer_; }
  QComboBox* addressee() const { return addressee_; }
  QLabel* preparerLabel() const { return preparerLabel_; }
  // FrameADRESS: its label, the addressee box and the two addressee delete buttons.
  QFrame* addresseeFrame() const { return frame_; }
  QPushButton* toggle() const { return toggle_; }
  QPushButton* deletePreparer() const { return deletePreparer_; }
  QPushButton* deleteAllPreparers() const { return deleteAllPreparers_; }

  // When set, leaving a box does its work only while this says so (a window showing another step).
  std::function<bool()> active;

  // Reads both lists again, keeping the boxes' texts.
  void refreshLists();
  // Shows or hides the addressee frame with the toggle's caption to match.
  void setAddresseeShown(bool shown);
  // The addressee of a case: the box takes it and the frame shows unless it names none (namesAnAddressee).
  void showAddressee(const QString& text);
  // Leaving a box: a non-empty name joins its list, both lists are read again, the case in hand
  // takes both names.
  void leave(bool preparerBox);
  // The window is left: a name typed into a box that its list lacks joins the list, as leaving the
  // box adds it (the window's buttons take no focus from the box). Nothing is written otherwise.
  void listNamesTyped();
  void toggleAddressee();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A non-empty name in the box joins its list.
  void listName(bool preparerBox);

  data::Database& db_;
  PendingRefusal* refusal_;  // a database fault met as a box was left, waiting to be told
  Options options_;
  std::function<void()> writeCaseInHand_;
  QComboBox* preparer_ = nullptr;
  QComboBox* addressee_ = nullptr;
  QLabel* preparerLabel_ = nullptr;
  QFrame* frame_ = nullptr;
  QPushButton* toggle_ = nullptr;
  QPushButton* deletePreparer_ = nullptr;
  QPushButton* deleteAllPreparers_ = nullptr;
};

}  // namespace tarnafal::entry
