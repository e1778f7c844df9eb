#pragma once
// The successive-deaths entry window: the case is built death block by death block in the case
// lines (case_lines_step.hpp) over the work in progress MUNASKA_TEMP, which outlives the window and
// the program. The window lays out the lines, the case's header (preparer and addressee) and the
// stored-case panel, and acts on the whole case.
//
// The run hands the case to the solving window that showed this window, through that window's
// mailboxes; the archive buttons store, rewrite and delete the case in hand, and the stored-case
// list brings a stored case back, after a question when the case in hand is not stored as it
// stands. The checks and the table work live with the hand-over and the archive of successive cases.
#include <filesystem>

#include "core/mailboxes.hpp"
#include "data/database.hpp"
#include "entry/common/archive_controls.hpp"
#include "entry/common/case_as_shown.hpp"
#include "entry/common/stored_case_lines.hpp"
#include "entry/successive/successive_handover.hpp"
#include "platform/window_buttons.hpp"
#include "platform/window_protocol.hpp"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarnafal::input {
class MAP_FIRST_KEY_TO_ARABIC;
}

namespace tarnafal::entry {
class PreparerAddressee;
class RunCaptionAnimation;
class StoredCasePanel;
}  // namespace tarnafal::entry

namespace tarnafal::entry::successive {

class CaseLinesStep;
struct ArchiveOutcome;

class Form6 : public platform::FixedWindow {
  Q_OBJECT
 public:
  Form6(data::Database& db, Mailboxes& mail, QWidget* solving, const std::filesystem::path& programDir,
        QWidget* parent = nullptr);
  ~Form6() override;

  // Shows the header of the case in hand after the archive stored or loaded it: its number (hidden
  // and shown), its title, its preparer and its addressee, with the addressee frame and its toggle
  // agreeing; the lines are read again.
  void showCaseHeader(const QString& caseNumber, const QString& title, const QString& preparer,
                      const QString& addressee);

 protected:
  void escapePressed() override;
  void showEvent(QShowEvent* event) override;
  // Closed without a run (its title bar's close leaves it open): the line in editing is written
  // first; a refused line keeps the window.
  void reject() override;

 private:
  void buildWindowButtons();
  QWidget* buildStoredCasePanel();
  QBoxLayout* buildActions();
  void buildForwarders();
  void setTabOrders();
  void load();
  // Undoes what the constructor set up, in order: the window closing, or failing to load.
  void takeApart();

  void showCaseHeader(const SuccessiveHeader& header);
  SuccessiveHeader caseHeader() const;
  void writeHeaderToLines();
  // Whether the lines carry the preparer and the addressee shown (a case of no lines has none to carry).
  bool headerKeptInLines();

  // The run (Command1): the line in hand is written, the case checked and handed over; its number
  // goes to the solving window's mailbox and the window closes. A refusal keeps the window.
  void run();
  // The archive buttons; each writes the line in hand first.
  void storeCase();
  void rewriteCase();
  // After a store or a rewrite: the refusal's message, or the stored header, the message and the list.
  void showArchiveOutcome(const ArchiveOutcome& outcome, bool refreshListsWhenRefused);
  void deleteCase();
  void newCase();
  // The case in hand may go: it is stored as it stands (no line in editing, no text typed into a
  // list either), or the user answered "نعم" to the question that names what would go.
  bool mayLetCaseInHandGo(CaseGoesFor goesFor, const QString& storedNumber = QString());
  // Whether the case in hand is no stored case, or the stored case recalled or stored in the window
  // (it has its title); not a work in progress the window was opened on that carries a stored number.
  bool caseInHandRecalled() const;
  // A deceased typed into the open deceased list, or an addressee named, while the case has no line
  // to keep them in (a preparer alone is no case in hand).
  bool typedWithoutLines() const;
  // The window's ways out write the line in editing and the header, and ask before typed work that
  // cannot be kept goes.
  bool mayLeave(platform::Leaving where);

  // Replaces the case in hand by stored case `number`, after a question when a case in hand that is
  // not stored as it stands would be lost; a number no stored case has, or the user's "لا", keeps the
  // case in hand and puts its number back into the number box (false).
  bool recall(long long number);

  data::Database& db_;
  Mailboxes& mail_;
  QWidget* solving_;
  std::filesystem::path programDir_;

  platform::WindowButtons windowButtons_;  // Command8 (minimise), Command3 (main menu), Command2 (end)
  QRadioButton* optionAr_ = nullptr;
  QRadioButton* optionEn_ = nullptr;
  input::MAP_FIRST_KEY_TO_ARABIC* firstKey_ = nullptr;

  CaseLinesStep* lines_ = nullptr;     // DBGrid3 with its lists and the current death block
  QLineEdit* caseNo_ = nullptr;        // Text_case_no (hidden)
  QLineEdit* caseTitle_ = nullptr;     // Text_case_name (hidden)
  QLineEdit* caseNoShown_ = nullptr;   // Text_case_no_appeare
  QLineEdit* titleSearch_ = nullptr;   // Text_serch_case_name
  StoredCasePanel* stored_ = nullptr;  // the number and title boxes with DBGrid_put
  PreparerAddressee* pickLists_ = nullptr;
  QPushButton* runButton_ = nullptr;  // Command1
  ArchiveButtons archiveButtons_;     // Command_save, Command_edit, Command_delete, Command_new
  RunCaptionAnimation* runCaption_ = nullptr;
};

}  // namespace tarnafal::entry::successive
