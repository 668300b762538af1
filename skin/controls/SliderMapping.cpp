/*
 * Integer maps between slider values and pixel offsets, with halves rounded to the even neighbour
 * over 64-bit intermediates, plus the choice of tick spacing.
 */
#include "skin/controls/SliderMapping.h"

namespace vornacle::SliderMapping {

// The denominator must be positive, and both callers check this. Examples: 5/2 gives 2, 7/2 gives
// 4, -5/2 gives -2.
int roundHalfEven(std::int64_t numerator, std::int64_t denominator) {
    std::int64_t quotient = numerator / denominator;
    std::int64_t remainder = numerator % denominator;
    if (remainder < 0) {  // floor division, so that the remainder is in 0..den-1
        quotient -= 1;
        remainder += denominator;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && (quotient % 2) != 0)) quotient += 1;
    return static_cast<int>(quotient);
}

int valueToOffset(int value, int min, int max, int travel) {
    const std::int64_t range = std::int64_t{max} - min;
    if (range <= 0 || travel <= 0) return 0;
    return roundHalfEven(std::int64_t{travel} * (std::int64_t{value} - min), range);
}

int offsetToValue(int offset, int min, int max, int travel, int step, bool smooth) {
    const std::int64_t range = std::int64_t{max} - min;
    if (range <= 0 || travel <= 0) return min;
    const int rounded = roundHalfEven(std::int64_t{offset} * range, travel);
    if (smooth || step < 1) return rounded + min;
    return step * (rounded / step) + min;  // '/' truncates toward zero
}

// Picks the smallest multiple of step whose gaps leave more than 2 free pixels, counting one pixel
// per tick. Example: range 100, step 10, travel 30: stride 10 leaves 1 and stride 20 leaves 4, so
// 20 is chosen.
int tickStride(int min, int max, int step, int travel) {
    const int range = max - min;
    if (range <= 0 || step < 1) return 1;
    for (int stride = step; stride <= range; stride += step) {
        const int intervals = range / stride;
        if ((travel - intervals - 1) / intervals > 2) return stride;
    }
    return range;
}

}  // namespace vornacle::SliderMapping
