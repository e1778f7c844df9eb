#include <gtest/gtest.h>

#include "solver/state/solver_state.hpp"

using namespace tarnafal::solver;

namespace {
// A problem at its set-up: base 24, the default denominators of the fixed-share classes.
SolverState problem(Whole school = 2) {
  SolverState s;
  s.METHAHIB_NO = school;
  s.TASHEEH = 24;
  s.REMAINDER = 24;
  for (int c = 1; c <= 6; ++c) s.FARD_DENOM[c] = 6;
  s.FARD_DENOM[4] = 4;
  s.FARD_DENOM[5] = 8;
  return s;
}

double gcdOf(double a, double b, double before = -7) {
  SolverState s;
  s.GCD_A = a;
  s.GCD_B = b;
  s.GCD_RESULT = before;
  s.GCD();
  EXPECT_EQ(s.GCD_A, a);  // the operands are not changed
  EXPECT_EQ(s.GCD_B, b);
  return s.GCD_RESULT;
}
}  // namespace

TEST(ShareArithmetic, GreatestCommonDivisor) {
  EXPECT_EQ(gcdOf(24, 16), 8);
  EXPECT_EQ(gcdOf(16, 24), 8);
  EXPECT_EQ(gcdOf(9, 4), 1);
  EXPECT_EQ(gcdOf(6, 6), 6);
  EXPECT_EQ(gcdOf(4, 10), 2);
  EXPECT_EQ(gcdOf(10, 4), 2);
  EXPECT_EQ(gcdOf(1, 97), 1);
  EXPECT_EQ(gcdOf(1071, 462), 21);
  EXPECT_EQ(gcdOf(24, 1.5), 1.5);  // a two-thirds denominator divides the base
  // An operand of 0 or less leaves the earlier result.
  EXPECT_EQ(gcdOf(0, 12, 5), 5);
  EXPECT_EQ(gcdOf(12, 0, 5), 5);
  EXPECT_EQ(gcdOf(-4, 12, 5), 5);
}

TEST(ShareArithmetic, PairFactorsBringBothToTheirLeastCommonMultiple) {
  SolverState s;
  s.GCD_A = 6;
  s.GCD_B = 4;
  s.PAIR_FACTORS();
  EXPECT_EQ(s.GCD_RESULT, 2);
  EXPECT_EQ(s.GCD_QUOT_A, 3);
  EXPECT_EQ(s.GCD_QUOT_B, 2);
  EXPECT_EQ(s.GCD_A * s.GCD_QUOT_B, s.GCD_B * s.GCD_QUOT_A);
}

TEST(ShareArithmetic, AlignFixedExtendsOnceForTwoWives) {
  // The mother (a sixth), two wives (an eighth) and two daughters (two-thirds) in base 24.
  SolverState s = problem();
  s.CLASS_COUNT[2] = 1;
  s.CLASS_COUNT[5] = 2;
  s.CLASS_COUNT[7] = 2;
  s.FARD_DENOM[7] = 1.5;
  s.ALIGN_FIXED();
  EXPECT_EQ(s.TASHEEH, 48);
  EXPECT_EQ(s.CLASS_UNITS[2], 8);
  EXPECT_EQ(s.CLASS_UNITS[5], 3);
  EXPECT_EQ(s.CLASS_UNITS[7], 16);
  EXPECT_EQ(s.REMAINDER, 2);
  EXPECT_EQ(s.CLASS_WORK[8], 1);

  // Called again with the flag still set and nothing to extend: the earlier assignment stays.
  s.REMAINDER = 99;
  s.ALIGN_FIXED();
  EXPECT_EQ(s.TASHEEH, 48);
  EXPECT_EQ(s.REMAINDER, 99);
}

TEST(ShareArithmetic, AlignFixedWithoutExtensionAssignsAndClearsTheFlag) {
  SolverState s = problem();
  s.CLASS_COUNT[4] = 1;  // the husband, a quarter
  s.CLASS_COUNT[2] = 1;  // the mother, a sixth
  s.ALIGN_FIXED();
  EXPECT_EQ(s.TASHEEH, 24);
  EXPECT_EQ(s.CLASS_UNITS[4], 6);
  EXPECT_EQ(s.CLASS_UNITS[2], 4);
  EXPECT_EQ(s.REMAINDER, 14);
  EXPECT_EQ(s.CLASS_WORK[8], 0);

  // Three daughters with two-thirds: 16 units for 3 heads, so the base becomes 72.
  SolverState d = problem();
  d.CLASS_COUNT[7] = 3;
  d.FARD_DENOM[7] = 1.5;
  d.ALIGN_FIXED();
  EXPECT_EQ(d.TASHEEH, 72);
  EXPECT_EQ(d.CLASS_UNITS[7], 16);
  EXPECT_EQ(d.REMAINDER, 24);
}

TEST(ShareArithmetic, LcmExtendLeavesDivisibleUnitsAlone) {
  for (double units : {0.0, 6.0}) {
    SolverState s = problem();
    s.REMAINDER = 11;
    s.CLASS_UNITS[2] = 5;
    s.CLASS_COUNT[2] = 1;
    s.GCD_A = 3;
    s.GCD_B = units;
    s.LCM_EXTEND();
    EXPECT_EQ(s.TASHEEH, 24) << units;
    EXPECT_EQ(s.REMAINDER, 11) << units;
    EXPECT_EQ(s.CLASS_UNITS[2], 5) << units;
  }
  SolverState s = problem();
  s.GCD_A = 4;  // four sons sharing 10 units of 24: base 24 * 4 / gcd(4, 10) = 48
  s.GCD_B = 10;
  s.LCM_EXTEND();
  EXPECT_EQ(s.TASHEEH, 48);
  EXPECT_EQ(s.REMAINDER, 48);
}

TEST(ShareArithmetic, AssignUnitsUsesTheGrandfathersFractionOutsideTheHanafiSchool) {
  for (Whole school : {1, 2}) {
    SolverState s = problem(school);
    s.CLASS_COUNT[3] = 1;
    s.FARD_DENOM[13] = 1;  // a third of the estate ...
    s.CLASS_WORK[13] = 3;
    s.REMAINDER = s.TASHEEH;
    s.ASSIGN_UNITS();
    EXPECT_EQ(s.CLASS_UNITS[3], school == 1 ? 8 : 4) << school;  // ... only for the Shafi'i school
    EXPECT_EQ(s.REMAINDER, 24 - s.CLASS_UNITS[3]);
  }
  // A stored unit that is not whole rounds with halves to even.
  SolverState s = problem();
  s.TASHEEH = 15;
  s.CLASS_COUNT[2] = 1;
  s.FARD_DENOM[2] = 6;  // 15 / 6 = 2.5
  s.ASSIGN_UNITS();
  EXPECT_EQ(s.CLASS_UNITS[2], 2);
}

TEST(ShareArithmetic, ReturnScalingNeverTouchesTheHusband) {
  for (double spouseFlag : {0.0, 1.0}) {
    SolverState s;
    for (int c = 1; c <= 12; ++c) s.CLASS_UNITS[c] = c;
    s.CLASS_WORK[10] = spouseFlag;
    s.GCD_QUOT_A = 3;
    s.RADD_SCALE();
    EXPECT_EQ(s.CLASS_UNITS[4], 4);
    EXPECT_EQ(s.CLASS_UNITS[5], spouseFlag == 1 ? 5 : 15);
    EXPECT_EQ(s.CLASS_UNITS[2], 6);
    EXPECT_EQ(s.CLASS_UNITS[12], 36);  // present or not, every other class is scaled
    EXPECT_EQ(s.CLASS_UNITS[13], 0);   // outside the fixed-share classes
  }
}

TEST(ShareArithmetic, ReduceSharesToLowestTerms) {
  struct Case {
    double base;
    std::vector<double> shares;
    double reducedBase;
    std::vector<double> reduced;
  };
  const Case cases[] = {
      {48, {24, 8, 16}, 6, {3, 1, 2}},  {48, {0, 0, 0}, 48, {0, 0, 0}},  // nothing to reduce by
      {24, {1, 23}, 24, {1, 23}},                                        // a share of 1 reduces nothing
      {72, {36, 0, 36}, 2, {1, 0, 1}},                                   // zero shares stay 0; equal shares are skipped
      {96, {24, 24, 48}, 4, {1, 1, 2}},
  };
  for (const Case& c : cases) {
    SolverState s;
    s.redimDeceased(2);
    // The first deceased holds slot 1; the second, reduced here, holds the following slots.
    s.DETH_LAST_SLOT[1] = 1;
    s.DETH_LAST_SLOT[2] = 1 + static_cast<Whole>(c.shares.size());
    s.DETH_INDEX = 2;
    s.REDUCE_FIRST = 2;
    s.WARITH_SHARES[1] = 7;
    for (std::size_t i = 0; i < c.shares.size(); ++i) s.WARITH_SHARES[2 + i] = c.shares[i];
    s.TASHEEH = c.base;
    s.REDUCE_SHARES();
    EXPECT_EQ(s.TASHEEH, c.reducedBase) << c.base;
    for (std::size_t i = 0; i < c.reduced.size(); ++i) EXPECT_EQ(s.WARITH_SHARES[2 + i], c.reduced[i]) << i;
    EXPECT_EQ(s.WARITH_SHARES[1], 7);  // outside the range
  }
}
