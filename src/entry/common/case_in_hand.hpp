#pragma once
// What makes a case in hand of an entry window before it has a line of its own (an heir, a death
// block): the questions that protect unsaved work (the main menu, the end, a new case, a stored case
// recalled) ask only about a case in hand. Both entry windows decide it here.
#include <string>

namespace tarnafal::entry {

// Whether the header of a case that has no line yet makes a case in hand: a deceased's name, or a
// named addressee (namesAnAddressee). The preparer alone does not: its box keeps the name from
// one case to the next, also after the case it prepared was deleted.
bool headerMakesACaseInHand(const std::string& deceased, const std::string& addressee);

}  // namespace tarnafal::entry
