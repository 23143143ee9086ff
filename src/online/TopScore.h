#pragma once

#include <optional>
#include <string>

#include "engine/storage/Json.h"

namespace LeaderboardModels {

// One row of a database board, as stored under "LB_TopScores" (a flat object per record).
struct TopScore {
    // Limits a record must keep to reach the screen: texts a row can show, a score a round can
    // reach.
    static constexpr size_t kMaxIdBytes = 128;
    static constexpr size_t kMaxNameBytes = 96;
    static constexpr size_t kMaxCountryBytes = 8;
    static constexpr size_t kMaxDateBytes = 64;
    static constexpr long long kMaxScore = 1'000'000'000;

    std::string userID;
    std::string userName;
    std::string userCountry;
    int score = 0;
    std::string date;
    int Ranking = 0;
    int VIP = 0;

    // The record's JSON text.
    std::string ToString() const;
    engine::Json ToJson() const;
    // A record from the database: every field of the right type and length (texts valid UTF-8,
    // the score a whole number in 0..kMaxScore); absent texts are empty, an absent VIP is 0.
    // Anything else refuses the record.
    static std::optional<TopScore> FromJson(const engine::Json& json);
};

}  // namespace LeaderboardModels
