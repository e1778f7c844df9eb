#include <gtest/gtest.h>

#include <string>

#include "core/mailboxes.hpp"

using namespace tarnafal;

namespace {
using enum ResultsChoice;
}  // namespace

// Every choice a results window writes is read back by the results loops as the same choice, and its
// text is what the solver keeps of it.
TEST(ResultsChoices, WhatAWindowWritesIsReadBackAsTheSameChoice) {
  for (ResultsChoice choice : {ShowAgain, Percent, Estate, ModelCase, OtherSchool, BackToEntry, Close}) {
    const std::string text = choiceText(choice);
    const ReadChoice read = readChoice(text);
    EXPECT_EQ(read.choice, choice) << text;
    EXPECT_EQ(read.text, text);
  }
}

// A mailbox text is read by the number it begins with; only a whole number from 1 to 11 is a choice,
// the others leave no choice but are kept as their number.
TEST(ResultsChoices, AMailboxTextIsReadByTheNumberItBeginsWith) {
  struct Case {
    const char* text;
    ResultsChoice choice;
    const char* kept;
  };
  const Case cases[] = {
      {"8abc", ModelCase, "8"},
      {" 9", OtherSchool, "9"},
      {"10.0", BackToEntry, "10"},
      {"1e1", BackToEntry, "10"},
      {"11", Close, "11"},
      {"7", static_cast<ResultsChoice>(7), "7"},  // whole and in range: taken, though no action has it
      {"1", static_cast<ResultsChoice>(1), "1"},
      {"12", None, "12"},
      {"0", None, "0"},
      {"-3", None, "-3"},
      {"2.5", None, "2.5"},
      {"xyz", None, "0"},
      {"", None, "0"},
  };
  for (const Case& c : cases) {
    const ReadChoice read = readChoice(c.text);
    EXPECT_EQ(read.choice, c.choice) << '"' << c.text << '"';
    EXPECT_EQ(read.text, c.kept) << '"' << c.text << '"';
  }
}
