#pragma once
// What the windows and the solve hand each other: the answers that the entry, successive-deaths and
// results windows leave for the solving window (its mailboxes), the step the solving window asks an
// entry window for (CASE_TYPE), the main menu's choices (RLAS_TABLE, TYPS_TABLE), the kind of run
// (ENABLED_CHECK) and the results window's choice codes. Every value of this hand-over is named here
// once, so that a writer and its reader cannot spell it two ways. Each is a text, compared exactly.
//
// The mailboxes are empty when the solving window is loaded and kept until a window writes them
// again (no run or solver entry empties them).
#include <string>
#include <string_view>

namespace tarnafal {

// The values of Text_RLAS and Text_TYPS.
namespace mailbox {
inline constexpr const char* kSourceNew = "ج";
inline constexpr const char* kSourceModel = "خ";
inline constexpr const char* kKindSingle = "م";
inline constexpr const char* kKindSuccessive = "ن";
}  // namespace mailbox

// The steps of an entry window, as CASE_TYPE names them: the solving window writes one there, and
// the entry window it then shows (the single-case entry window, the test-problem window) shows the
// step's panel.
namespace steps {
inline constexpr const char* kSource = "مصدر المسألة";
inline constexpr const char* kKind = "نوع المسألة";
inline constexpr const char* kDetails = "تفاصيل المسألة";
inline constexpr const char* kModelCase = "مسألة مخزونة";
inline constexpr const char* kEstate = "تركة";
}  // namespace steps

// The main menu's choices as RLAS_TABLE (the source of the case) and TYPS_TABLE (its kind) hold
// them: the main window writes them, and the source and kind steps take them as their presets.
namespace menu_choices {
inline constexpr const char* kSourceNew = "جديدة";
inline constexpr const char* kSourceModel = "مخزونة نموذجية";
inline constexpr const char* kKindSingle = "مفردة";
inline constexpr const char* kKindSuccessive = "مناسخة";
}  // namespace menu_choices

// The kind of run as ENABLED_CHECK holds it: the source step writes it, and the results window
// offers its actions by it.
namespace run_kinds {
inline constexpr const char* kNewCase = "جديدة";
inline constexpr const char* kModelCase = "مخزونة";
}  // namespace run_kinds

// The results window's choice codes (and the checking window's, which stands in its place in the
// training). The window writes one into Text_choos_no as decimal text (choiceText); both results
// loops, the new case's and the model case's, read it back (readChoice) and switch on it.
enum class ResultsChoice : int {
  None = 0,          // no choice: the text is no whole number from 1 to 11
  ShowAgain = 2,     // the case solved and shown again
  Percent = 3,       // the shares as percentages
  Estate = 4,        // a given estate divided
  ModelCase = 8,     // a model case asked for
  OtherSchool = 9,   // the case solved by the other school
  BackToEntry = 10,  // back to the case's entry: a new case, the case in hand, the next training problem
  Close = 11,        // the solving window hidden behind the closing screen; the loop ends
};
// Whole numbers from 1 to 11 that name no choice above (1, 5, 6, 7) are read as they stand: a loop
// takes them as its choice and does nothing with them.
inline constexpr int kFirstChoiceCode = 1;
inline constexpr int kLastChoiceCode = 11;

// The text a results window writes into Text_choos_no for `choice`.
std::string choiceText(ResultsChoice choice);

// Text_choos_no as a results loop reads it: the number the text begins with (leadingNumber), as
// decimal text (the solver keeps it as CHOICE_TEXT whatever it is), and the choice it codes.
struct ReadChoice {
  ResultsChoice choice = ResultsChoice::None;
  std::string text;
};
ReadChoice readChoice(std::string_view mailboxText);

struct Mailboxes {
  std::string Text_RLAS;                                // source: mailbox::kSourceNew or kSourceModel
  std::string Text_TYPS;                                // kind of a new case: mailbox::kKindSingle or kKindSuccessive
  std::string Text_deth_name;                           // the deceased's name as typed
  std::string Text_case_no;                             // number of the case, as text
  std::string Text_stord_case;                          // number of the model case to run
  std::string Text_choos_no;                            // choice code of the results window: choiceText
  std::string Text_tariqa_ammount;                      // estate amount as typed
  std::string Text_tariqa_currency;                     // currency of the estate
  std::string Text_stored_case_procejer;                // "1" from the model-case source on
  std::string Text_stord_standerd_case_keyup;           // "1": the next results window confirms itself once
  std::string Text_desabled_form7_commands_first_time;  // "1": first results window offers only the model-case action
};

}  // namespace tarnafal
