#pragma once

#include <cstdint>

// The slider's arithmetic between values and thumb offsets, kept free of widgets.
namespace vornacle::SliderMapping {

// numerator / denominator rounded to the nearest integer, halves to even;
// denominator > 0.
int roundHalfEven(std::int64_t numerator, std::int64_t denominator);

// round(travel * (value - min) / (max - min)); 0 for an empty range or travel.
int valueToOffset(int value, int min, int max, int travel);

// x = offset * (max - min) / travel; smooth: round(x) + min, otherwise snapped down
// to the single-step grid: step * (round(x) div step) + min.
int offsetToValue(int offset, int min, int max, int travel, int step, bool smooth);

// The distance between tick marks: the smallest k * step for which the m
// intervals it makes leave more than 2 free pixels between ticks
// ((travel - m - 1) div m > 2). When no stride does, the whole range (ticks only at
// both ends).
int tickStride(int min, int max, int step, int travel);

}  // namespace vornacle::SliderMapping
