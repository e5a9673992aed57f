#pragma once
// A whole number of the game that may not have been set yet. Until the game
// sets it, it reads as 0; a saved game tells the two apart by writing an
// unset number as an empty field. `n = GameNumber<int>()` unsets it (mind
// that `n = {}` sets it to 0).

namespace falbrik {

template <typename Int>
class GameNumber {
public:
  constexpr GameNumber() = default;
  constexpr explicit GameNumber(Int number) : number_(number), set_(true) {}

  constexpr GameNumber& operator=(Int number) {
    number_ = number;
    set_ = true;
    return *this;
  }

  constexpr operator Int() const { return number_; }
  constexpr bool isSet() const { return set_; }

  bool operator==(const GameNumber&) const = default;

private:
  Int number_ = 0;
  bool set_ = false;
};

} // namespace falbrik
