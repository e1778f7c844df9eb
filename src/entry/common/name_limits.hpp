#pragma once
// How long a name or title typed into the entry windows may be, and the guard that holds a box or a
// grid cell to it and keeps what is typed into it clean. The limits fit what shows a name: a grid's
// name column and the report's name column take a full name of four or five parts with a family
// name and a title on one or two lines; the addressee is a body with its place; a currency name
// stands beside every share of the converted table. Names stored before these limits, longer than
// they are, load and print whole: such a name may be shortened, never lengthened.
#include <QString>
#include <optional>

class QLineEdit;

namespace tarnafal::entry {

namespace limits {
// The deceased, an heir, a person of a successive-deaths case; a stored case's title, which is the
// name of its (first) deceased.
inline constexpr int kPersonName = 100;
// The preparer of a case: a person or an office.
inline constexpr int kPreparer = 100;
// The body a case is addressed to, with its place.
inline constexpr int kAddressee = 150;
// A currency of the estate step.
inline constexpr int kCurrency = 30;
}  // namespace limits

namespace texts {
// Told when a name pasted, dropped or given in an input box was cut to its limit; %1 is the limit.
inline constexpr const char* kNameCut = "اقصى عدد لحروف الاسم في هذا الحقل %1 ، وقد قطع الاسم عند هذا الحد";
}  // namespace texts

// The text a box holds after an edit took it from `before` to `after`, held to `limit`: the text
// that was there stays, and of what the edit put in only as much as fits is kept, its start. A text
// longer than the limit before the edit (a name stored before the limits) is its own limit.
struct LimitedEdit {
  QString text;
  int cursor = 0;   // just after the part of the insertion that was kept
  int kept = 0;     // characters of the insertion kept
  int dropped = 0;  // characters of the insertion left out (0: nothing was cut)
};
LimitedEdit limitEdit(const QString& before, const QString& after, int limit);

// The name a grid's model takes when its cell holding `stored` is set to `edited`: cleaned by the
// rule for names and held to `limit` (the cell's editor has told the user of a cut; a name set
// another way is held to the rule here as well). Nothing when the cell is set to what it holds, or
// would hold the same text. A name stored before with characters the rule drops takes its clean
// form once it is typed again as it looks.
std::optional<QString> nameSetInCell(const QString& stored, const QString& edited, int limit);

// Holds a name box (a line edit, the edit line of a combo box, a grid cell's editor, the line of an
// input box) to the program's rule for names. What the user types, pastes or drops is cleaned first
// (cleanName: a line break or tab becomes one blank, another blank a plain one, another control
// character or a character that draws nothing goes), then held to `limit` characters: the text that
// was there stays, and of what was put in only the start that fits. Typing stops at the limit without
// a word, as a line edit's own limit does; a paste or a drop that was cut is told once the edit is
// done. Text the program puts in (a recalled case, a name picked from a list) is neither cleaned nor
// cut here: a name stored before the limits keeps its length, and a recall brings the names of a case
// back clean by the same rule.
void holdName(QLineEdit* box, int limit);

// Tells the user that a name was cut to `limit` characters.
void tellNameCut(int limit);

}  // namespace tarnafal::entry
