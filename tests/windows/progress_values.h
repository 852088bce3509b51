#pragma once
// The progress values that an extraction of n entries raises, one after
// each entry i (0-based): trunc(i / n × 100), worked out in double precision
// once, by hand for the short lists and by a separate script for the long
// one, and written out here; 100 follows once at the end.
#include <vector>

namespace progress_values {

inline const std::vector<int> kOneEntry = {0};
inline const std::vector<int> kThreeEntries = {0, 33, 66};
inline const std::vector<int> kSevenEntries = {0, 14, 28, 42, 57, 71, 85};
// The shipped archive's count, and the sample's.
inline const std::vector<int> k155Entries = {
    0, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8, 9, 9, 10, 10, 11, 12,
    12, 13, 14, 14, 15, 16, 16, 17, 18, 18, 19, 20, 20, 21, 21, 22, 23, 23, 24, 25,
    25, 26, 27, 27, 28, 29, 29, 30, 30, 31, 32, 32, 33, 34, 34, 35, 36, 36, 37, 38,
    38, 39, 40, 40, 41, 41, 42, 43, 43, 44, 45, 45, 46, 47, 47, 48, 49, 49, 50, 50,
    51, 52, 52, 53, 54, 54, 55, 56, 56, 57, 58, 58, 59, 60, 60, 61, 61, 62, 63, 63,
    64, 65, 65, 66, 67, 67, 68, 69, 69, 70, 70, 71, 72, 72, 73, 74, 74, 75, 76, 76,
    77, 78, 78, 79, 80, 80, 81, 81, 82, 83, 83, 84, 85, 85, 86, 87, 87, 88, 89, 89,
    90, 90, 91, 92, 92, 93, 94, 94, 95, 96, 96, 97, 98, 98, 99,
};

}  // namespace progress_values
