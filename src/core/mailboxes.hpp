#pragma once
// The answers that the entry, successive-deaths and results windows leave for the solving window.
// Each is a text, compared exactly; empty when the solving window is loaded, and kept until a window
// writes it again (no run or solver entry empties them).
#include <string>

namespace tarnafal {

// The values of Text_RLAS and Text_TYPS.
namespace mailbox {
inline constexpr const char* kSourceNew = "ج";
inline constexpr const char* kSourceModel = "خ";
inline constexpr const char* kKindSingle = "م";
inline constexpr const char* kKindSuccessive = "ن";
}  // namespace mailbox

struct Mailboxes {
  std::string Text_RLAS;                                // source: "ج" new case, "خ" model case
  std::string Text_TYPS;                                // kind of a new case: "م" single, "ن" successive deaths
  std::string Text_deth_name;                           // the deceased's name as typed
  std::string Text_case_no;                             // number of the case, as text
  std::string Text_stord_case;                          // number of the model case to run
  std::string Text_choos_no;                            // choice code of the results window, decimal text
  std::string Text_tariqa_ammount;                      // estate amount as typed
  std::string Text_tariqa_currency;                     // currency of the estate
  std::string Text_stored_case_procejer;                // "1" from the model-case source on
  std::string Text_stord_standerd_case_keyup;           // "1": the next results window confirms itself once
  std::string Text_desabled_form7_commands_first_time;  // "1": first results window offers only the model-case action
};

}  // namespace tarnafal
