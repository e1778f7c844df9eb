#include "core/mailboxes.hpp"

#include <cmath>

#include "core/report_writer.hpp"
#include "core/text.hpp"

namespace tarnafal {

std::string choiceText(ResultsChoice choice) { return std::to_string(static_cast<int>(choice)); }

ReadChoice readChoice(std::string_view mailboxText) {
  const double code = leadingNumber(mailboxText);
  ReadChoice read;
  read.text = numberText(code);
  if (code == std::floor(code) && code >= kFirstChoiceCode && code <= kLastChoiceCode) {
    read.choice = static_cast<ResultsChoice>(static_cast<int>(code));
  }
  return read;
}

}  // namespace tarnafal
