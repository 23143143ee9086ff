#pragma once

#include "engine/storage/Json.h"

namespace Zalvo {

// The progress record of one map (in the classic rounds a map is a difficulty: 0, 1, 2).
// Times are seconds on the profile's clock (local wall-clock time since 0001-01-01).
struct MapInfo {
    int MapID = 0;
    double LastDatePlayed = 0;
    double FirstDatePlayed = 0;  // 0 until the first start
    int TimesStarted = 0;
    int TimesCompleted = 0;
    int BestScore = 0;       // kept in the save file; nothing changes it
    int BestTime = 0;        // shortest victory in whole seconds; 0 = none yet
    int TopDifficulty = -1;  // highest difficulty completed; -1 = never completed

    // The record as a JSON object, keys in the save file's order.
    engine::Json Save() const;
    // Fills every field from an object; a missing or unusable value reads as 0.
    void LoadSave(const engine::Json& object);
};

// Reading numbers from save files that anyone may have edited: a value of another type reads as
// 0, fractions are cut toward zero, and out-of-range values are held at the ends of the range
// rather than wrapping (a cast of an out-of-range double is undefined behaviour).
namespace SaveValues {
int ToInt(const engine::Json& value);
double ToDouble(const engine::Json& value);
}  // namespace SaveValues

}  // namespace Zalvo
