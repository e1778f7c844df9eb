#pragma once
// Small helpers both entry windows build their controls with, so that a button, a pick list or a
// focus change behaves the same on either window.
#include <QString>
#include <string>

#include "data/database.hpp"
#include "platform/push_button.hpp"
#include "platform/window_buttons.hpp"

class QAbstractItemView;
class QComboBox;
class QModelIndex;
class QGroupBox;
class QRadioButton;
class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tarnafal::entry {

namespace texts {
// Asked before a stored case replaces a case in hand that is not stored at all.
inline constexpr const char* kReplaceUnsavedCase =
    "المسألة الحالية غير مخزونة ، هل ترغب باستبدالها بالمسألة المختارة ؟";
// Asked before a case in hand that carries a stored number without having been recalled (a work in
// progress the window was opened on again), and holds changes, is replaced by its stored copy; the
// number goes between the two parts.
inline constexpr const char* kRecallStoredCopyBefore = "المسألة التي على الشاشة هي المسألة المخزونة ";
inline constexpr const char* kRecallStoredCopyAfter =
    " وفيها ما لم يخزن بعد. استرجاعها يعيدها كما خزنت فيذهب ما غيرته فيها، فتعيده بعد الاسترجاع ثم تضغط "
    "\"تعديل\". هل ترغب باسترجاعها ؟";
// Asked before a stored case chosen replaces a stored case in hand that holds changes not stored
// yet: after kRecallStoredCopyBefore and the case in hand's number.
inline constexpr const char* kReplaceChangedStoredCaseAfter =
    " وفيها ما لم يخزن بعد. استبدالها بالمسألة المختارة يذهب بما غيرته فيها، وتبقى مخزونة كما خزنت. هل ترغب "
    "باستبدالها بالمسألة المختارة ؟";
// Asked before a new case empties a stored case in hand that holds changes not stored yet: after
// kRecallStoredCopyBefore and the case in hand's number. The stored case itself stays.
inline constexpr const char* kNewCaseFromChangedStoredCaseAfter =
    " وفيها ما لم يخزن بعد. البدء بمسألة جديدة يذهب بما غيرته فيها، وتبقى مخزونة كما خزنت. هل ترغب بالبدء "
    "بمسألة جديدة ؟";
// Asked, in the same words, before the main window's test problems or test questions empty a stored
// case in hand that holds changes not stored yet: after kRecallStoredCopyBefore and the case in
// hand's number. The stored case itself stays.
inline constexpr const char* kTestProblemsFromChangedStoredCaseAfter =
    " وفيها ما لم يخزن بعد. الانتقال الى المسائل الاختبارية يذهب بما غيرته فيها، وتبقى مخزونة كما خزنت. هل "
    "ترغب بالانتقال الى المسائل الاختبارية ؟";
inline constexpr const char* kTestQuestionsFromChangedStoredCaseAfter =
    " وفيها ما لم يخزن بعد. الانتقال الى الاسئلة الاختبارية يذهب بما غيرته فيها، وتبقى مخزونة كما خزنت. هل "
    "ترغب بالانتقال الى الاسئلة الاختبارية ؟";
// Asked before "مسألة جديدة" empties a case in hand that is not stored at all.
inline constexpr const char* kDiscardUnsavedForNewCase =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والبدء بمسألة جديدة ؟";
// Asked before typed work that the window cannot keep goes with it (Yes/No; "لا" stays).
inline constexpr const char* kLeaveUnsavedForMainMenu =
    "المسألة الحالية غير مخزونة ، هل ترغب بحذفها والانتقال الى القائمة الرئيسية ؟";
inline constexpr const char* kLeaveUnsavedForEnd = "المسألة الحالية غير مخزونة ، هل ترغب بحذفها وانهاء البرنامج ؟";
}  // namespace texts

// Asks a Yes/No question before something the user typed or listed goes (a case in hand not stored
// as it stands, a whole pick list). Only a plain "نعم" agrees: Enter, Esc and the box's X keep it.
bool userAgrees(const char* question);
bool userAgrees(const QString& question);
// Asks before typed work that cannot be kept goes as the window is left for `where`; only "نعم" agrees.
bool userAgreesToLeave(platform::Leaving where);
// A refusal: the message with its only button.
void refuse(const QString& text);
// How many refusals and questions (refuse, userAgrees) the entry windows have put to the user so
// far: an action during which the count stayed still went through without one.
unsigned long long refusalsAndQuestionsSoFar();
// Tells `text` with the keyboard in `where`, before the box and after it (a box gives the focus back
// to where it found it, and the key that answers it is let go there, reading nothing).
void refuseIn(QWidget* where, const QString& text);

// A push button that Enter in another field never presses.
using platform::makeButton;
QLineEdit* makeLineEdit(QWidget* parent, const char* name);
// A combo box; an editable one takes its text as typed (no inline completion would silently put a
// longer listed name in its place).
QComboBox* makeComboBox(QWidget* parent, const char* name, bool editable);

// Selects the whole text of a box that takes the focus, its cursor at the text's start, so that a
// long name shows its beginning (a box shows the part of its text around the cursor).
void selectAllFromStart(QLineEdit* box);

// The language option of the entry windows ("نوع اللغة": AR, chosen, and EN), whose two buttons are
// handed back through `ar` and `en`.
QGroupBox* makeLanguageOption(QWidget* parent, QRadioButton*& ar, QRadioButton*& en);

// Reads a one-column query into a combo box's list, keeping its edit text. Empty names are left
// out: there is nothing to pick in them.
void fillCombo(QComboBox* combo, data::Database& db, const std::string& sql, const data::Database::Params& params = {});

// Fills a relation list with the relations in the list's order and shows the first.
void fillRelationList(QComboBox* list, data::Database& db);

// A name or relation the grid's rules refused is the user's to correct: the cell's editor opens
// again on `cell`, holding `text`, with the focus.
void editCellAgain(QAbstractItemView* grid, const QModelIndex& cell, const QString& text);

// Whether a focus event moved the focus between the window's own controls: not to or from a
// control's drop-down, nor because another window (a message box) came in front or went.
bool focusMovedWithinWindow(const QEvent* event);

}  // namespace tarnafal::entry
