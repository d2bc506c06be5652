#pragma once
// A short measure of how fast the device is: a fixed piece of arithmetic, timed over a few
// rounds on the calling thread (about a millisecond each on a desktop). Each round scores 10
// at the speed of the reference phone and proportionally more on a faster device; the total
// is the sum of the rounds, the average their mean. Until Measure runs both read 10.
class DeviceRating {
 public:
  static constexpr int kRounds = 5;

  void Measure();
  float totalScore() const { return total; }
  float averageScore() const { return average; }

 private:
  float total = 10;
  float average = 10;
};
