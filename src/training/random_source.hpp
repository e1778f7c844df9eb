#pragma once
// Where the training draws take their random numbers: values r with 0 <= r < 1. The program
// uses a generator seeded from the clock at its first use, so that two starts do not draw the
// same problems and questions; tests hand in a scripted source.
#include <deque>
#include <random>

namespace tarnafal::training {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // The next value r, 0 <= r < 1.
  virtual double next() = 0;
};

// The whole part of `count` x r: a number from 0 to count - 1.
int drawBelow(RandomSource& source, int count);

// The program's source: one generator for the whole program, seeded from the clock.
RandomSource& programRandom();

// A source that gives the values it was handed, in order (for tests); past the last one it gives 0.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::deque<double> values = {}) : values_(std::move(values)) {}
  void push(double value) { values_.push_back(value); }
  double next() override;
  bool exhausted() const { return values_.empty(); }

 private:
  std::deque<double> values_;
};

}  // namespace tarnafal::training
