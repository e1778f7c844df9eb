#pragma once
// A state a window sets around an action (a flag that holds back the window's own reactions while
// the action runs, a value it acts under) is put back however the action ends: by its return, by a
// refusal that returns early, or by an exception (a database fault) that leaves through it. A reset
// written on each path is missed on the path nobody thought of, and the window then stays in the
// action's state for the rest of the session.
#include <type_traits>
#include <utility>

namespace tarnafal {

template <typename T>
class ScopedValue {
 public:
  // `variable` holds `value` until this goes, then what it held before.
  ScopedValue(T& variable, T value) : variable_(variable), before_(std::exchange(variable, std::move(value))) {}
  ~ScopedValue() { variable_ = std::move(before_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T before_;
};

// A flag raised for the time of an action.
class ScopedFlag : public ScopedValue<bool> {
 public:
  explicit ScopedFlag(bool& flag) : ScopedValue<bool>(flag, true) {}
};

// A change an action has begun that stands only once the action gets past the point where it calls
// keep(): an exception leaving before that (a database fault in the write the change was made for)
// takes it back as it goes, so that the screen shows what the database holds. `Undo` must not throw.
template <typename Undo>
class UndoneUnlessKept {
  static_assert(std::is_nothrow_invocable_v<Undo>, "what takes a change back runs while an exception leaves");

 public:
  explicit UndoneUnlessKept(Undo undo) : undo_(std::move(undo)) {}
  ~UndoneUnlessKept() {
    if (!kept_) undo_();
  }
  UndoneUnlessKept(const UndoneUnlessKept&) = delete;
  UndoneUnlessKept& operator=(const UndoneUnlessKept&) = delete;

  void keep() { kept_ = true; }

 private:
  Undo undo_;
  bool kept_ = false;
};

}  // namespace tarnafal
