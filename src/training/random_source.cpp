/*
 * Supplies the training draws' random numbers from a clock-seeded Mersenne Twister built once for
 * the whole program, or from a queue of scripted values, and turns a value r into an index below a
 * count.
 */
#include "training/random_source.hpp"

#include <chrono>

namespace tarnafal::training {

namespace {

class ClockSeededRandom : public RandomSource {
 public:
  ClockSeededRandom()
      : engine_(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace

int drawBelow(RandomSource& source, int count) {
  // The cast truncates: with count 5 and r 0.4, 0.4 × 5 = 2.0 gives 2.
  const int drawn = static_cast<int>(source.next() * count);
  // A value rounded up to 1 by the arithmetic still stays below count.
  return drawn < count ? drawn : count - 1;
}

RandomSource& programRandom() {
  static ClockSeededRandom source;
  return source;
}

double ScriptedRandom::next() {
  if (values_.empty()) return 0.0;
  const double value = values_.front();
  values_.pop_front();
  return value;
}

}  // namespace tarnafal::training
