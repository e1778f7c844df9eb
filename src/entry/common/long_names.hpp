#pragma once
// Names read back from the database that are longer than what shows them: a name another program
// stored, or a damaged file, may run to a megabyte. Laid out whole at every paint of a grid cell, such
// a name kept a window from opening for seconds; put into a box, it was cut by the box without a word.
#include <QString>

class QComboBox;
class QLineEdit;

namespace tarnafal::entry {

// The most characters of a name a grid cell or a list line draws: many times what the widest column
// shows on its line, and few enough that a cell is drawn at once whatever the name.
inline constexpr qsizetype kShownNameLength = 1000;

// The start of `name` that a cell draws: its first kShownNameLength characters (a character written
// as two halves is kept whole or left out whole). What the cell's editor opens on stays the name whole.
QString shownInCell(const QString& name);

// Puts the stored names of one case into the boxes that show them (a recall, the case in hand as a
// window opens). A name longer than its box holds is cut to the box's limit here, whole characters
// kept, before the box or the rule for names sees it; once the names are in, a cut is told, once.
class StoredNames {
 public:
  // The name as `box` holds it (a combo box: its edit line).
  QString fit(const QLineEdit* box, const QString& name);
  QString fit(const QComboBox* box, const QString& name);
  // Tells the user, once, that a name was cut to its box's limit; nothing when none was.
  void tellCut() const;

 private:
  qsizetype cutTo_ = 0;  // the limit a name was cut to; 0: none was cut
};

}  // namespace tarnafal::entry
