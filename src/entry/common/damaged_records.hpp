#pragma once
// Damaged records of the case database that the entry windows read past: each is told, once.
#include <string>
#include <vector>

namespace tarnafal::entry {

// Tells the user of each damaged record in `messages` (a critical message box each), once in a run
// of the program: the stored-case lists are read again at every key released in their boxes and by
// every entry window a run passes through, a store meets the records its list met, and the same
// record is told in the same words wherever it is met.
void tellDamagedRecords(const std::vector<std::string>& messages);

}  // namespace tarnafal::entry
