#pragma once
// What an entry window's actions on the case in hand (the run, the store, the rewrite, the renames,
// the ways out that keep the case) check first: that the case they read is the case the screen
// shows. Both entry windows decide it here.
#include <QString>
#include <initializer_list>

class QAbstractItemView;

namespace tarnafal::entry {

class PendingRefusal;
class PopUpList;

// Whether no cell of `grid` stands refused: the text of a cell editor open in it goes into its cell
// first, as leaving the cell would put it, and a cell the rules refused (`refusal`) is told at once.
// An action that lets the case in hand go (a new or a recalled case) does not go on over a refusal
// either: the user sees the cell as it stands before anything goes.
bool noCellRefused(QAbstractItemView* grid, PendingRefusal& refusal);

// Whether an action on the case in hand may go on over what the screen shows. The text of a cell
// editor open in `grid` goes into its cell first, as leaving the cell would put it. A cell the rules
// refused (`refusal`), and a text typed into one of `lists` and not entered, are told at once, and
// the action does not go on: the user presses again over the case the screen now shows.
bool caseIsAsShown(QAbstractItemView* grid, PendingRefusal& refusal, std::initializer_list<PopUpList*> lists);

// What the case in hand is let go for: a new case, a stored case, or the stored copy of the case in
// hand itself (a work in progress the window was opened on again carries its stored number without
// having been recalled: what was changed since goes, to be made again after the recall).
enum class CaseGoesFor { NewCase, StoredCase, ItsStoredCopy };
// Asks before the case in hand goes for `goesFor` when something on the screen would go with it: the
// case itself, not stored as it stands (`caseUnsaved`), or a text typed into a list and not entered,
// which the question names (`typedLine`, as textTypedLine gives it; empty when there is none), and
// says, when the case itself goes too, that "نعم" drops it. `storedNumber` is the number of the
// stored case that comes (StoredCase, ItsStoredCopy); `inHandStored` the number the case in hand is
// stored under, empty when it is no stored case. A stored case in hand keeps its stored form
// whatever comes: the question says that what was changed in it since is what goes, and calls it
// unstored only when it is. Only a plain "نعم" lets it go; with nothing to lose nothing is asked.
bool userLetsCaseGo(CaseGoesFor goesFor, bool caseUnsaved, const QString& typedLine,
                    const QString& storedNumber = QString(), const QString& inHandStored = QString());

// Asks `question`, the window's own, before the case in hand is deleted with its stored copy; a text
// typed into a list and not entered goes with it, and is named first (`typedLine`, as
// userLetsCaseGo takes it) with what "نعم" does to it. Only a plain "نعم" deletes: Enter, Esc and the
// box's X keep the case.
bool userAgreesToDelete(const char* question, const QString& typedLine);

// The question before the case in hand, not stored as it stands, is emptied for something else:
// what goes is the change to stored case `inHandStored`, which itself stays as stored
// (kRecallStoredCopyBefore, the number, then `changedAfter`), or, when `inHandStored` is empty (no
// stored case), the whole case (`unstored`).
QString discardQuestion(const QString& inHandStored, const char* unstored, const char* changedAfter);
// The same before a new case empties it.
QString newCaseQuestion(const QString& inHandStored);

}  // namespace tarnafal::entry
