/*
 * Shows each damaged-record message once per run of the program, in a critical box.
 */
#include "entry/common/damaged_records.hpp"

#include <set>

#include "platform/dialogs.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry {

void tellDamagedRecords(const std::vector<std::string>& messages) {
  static std::set<std::string> told;
  for (const std::string& damage : messages) {
    // insert reports false for a text already told, so a repeat, even within one call, shows
    // nothing.
    if (told.insert(damage).second) {
      platform::Dialogs::instance().message(toQString(damage), platform::BoxIcon::Critical);
    }
  }
}

}  // namespace tarnafal::entry
