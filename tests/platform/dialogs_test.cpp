#include <gtest/gtest.h>

#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/testing/scripted_dialogs.hpp"

using namespace tarnafal::platform;
using tarnafal::platform::testing::ScriptedDialogs;

TEST(ScriptedDialogs, AnswersExpectedBoxesAndReportsOthers) {
  auto* script = new ScriptedDialogs;
  Dialogs::install(std::unique_ptr<Dialogs>(script));
  script->expectMessage("هل تريد الحذف ؟", BoxAnswer::Yes, BoxIcon::Question, BoxButtons::YesNo);
  script->expectInput("عدد المسائل المتداخلة ", QString("3"));
  script->expectMessage("never shown");

  EXPECT_EQ(Dialogs::instance().message("هل تريد الحذف ؟", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::Yes);
  EXPECT_EQ(Dialogs::instance().input("عدد المسائل المتداخلة ").value_or(""), "3");
  // A box that differs from the script is answered with its declining answer and recorded.
  EXPECT_EQ(Dialogs::instance().message("other", BoxIcon::Critical, BoxButtons::YesNo), BoxAnswer::No);
  QStringList problems = script->problems();
  ASSERT_EQ(problems.size(), 1);
  EXPECT_TRUE(problems[0].contains("other"));
  Dialogs::install(nullptr);
}

TEST(QtDialogs, WhileEndingBoxesAnswerWithTheirDecliningAnswer) {
  ProgramEnd::endAtOnce();
  QtDialogs boxes;
  EXPECT_EQ(boxes.message("?", BoxIcon::Question, BoxButtons::YesNo, {}), BoxAnswer::No);
  EXPECT_EQ(boxes.message("?", BoxIcon::Question, BoxButtons::OkCancel, {}), BoxAnswer::Cancel);
  EXPECT_FALSE(boxes.input("?", {}, {}).has_value());
  EXPECT_EQ(decliningAnswer(BoxButtons::Ok), BoxAnswer::Ok);
}
