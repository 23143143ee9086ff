#pragma once

// Two-sample tests for checking that two samplers produce the same distribution.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace WordSearch::testing {

struct ChiSquareResult {
    double statistic = 0;
    int degrees = 0;
};

// Bins whose pooled count is below `minimumPooled` are merged into one bin (a chi-square needs
// expected counts of about five or more).
inline ChiSquareResult TwoSampleChiSquare(const std::vector<double>& a,
                                          const std::vector<double>& b, double minimumPooled = 10) {
    std::vector<double> binsA;
    std::vector<double> binsB;
    double restA = 0;
    double restB = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] + b[i] >= minimumPooled) {
            binsA.push_back(a[i]);
            binsB.push_back(b[i]);
        } else {
            restA += a[i];
            restB += b[i];
        }
    }
    if (restA + restB > 0) {
        binsA.push_back(restA);
        binsB.push_back(restB);
    }
    double totalA = 0;
    double totalB = 0;
    for (size_t i = 0; i < binsA.size(); ++i) {
        totalA += binsA[i];
        totalB += binsB[i];
    }
    ChiSquareResult result;
    if (binsA.size() < 2 || totalA == 0 || totalB == 0) return result;
    const double total = totalA + totalB;
    for (size_t i = 0; i < binsA.size(); ++i) {
        const double pooled = binsA[i] + binsB[i];
        const double expectedA = totalA * pooled / total;
        const double expectedB = totalB * pooled / total;
        result.statistic += (binsA[i] - expectedA) * (binsA[i] - expectedA) / expectedA +
                            (binsB[i] - expectedB) * (binsB[i] - expectedB) / expectedB;
    }
    result.degrees = static_cast<int>(binsA.size()) - 1;
    return result;
}

// The upper-tail standard normal quantile: z with P(Z > z) = p.
inline double NormalQuantile(double p) {
    double low = 0;
    double high = 40;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (0.5 * std::erfc(mid / std::sqrt(2.0)) > p ? low : high) = mid;
    }
    return (low + high) / 2;
}

// The value a chi-square with `degrees` degrees of freedom exceeds with probability p
// (exact for one degree, else the Wilson-Hilferty approximation, good to a few per cent).
inline double ChiSquareCritical(int degrees, double p) {
    if (degrees == 1) {
        const double z = NormalQuantile(p / 2);
        return z * z;
    }
    const double k = degrees;
    const double z = NormalQuantile(p);
    const double term = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * term * term * term;
}

// Per-sample tallies for comparing the mean of several counts per observation (placements per
// direction per board, say). Counts of one observation may depend on each other, so a pooled
// chi-square over all placements would be too strict; each bin is instead compared as a
// difference of means with the variance measured across observations (independent by
// construction), and the bins share the level (Bonferroni).
class MeanTally {
  public:
    explicit MeanTally(size_t bins) : sum_(bins, 0), squares_(bins, 0), current_(bins, 0) {}

    void Add(size_t bin, double amount = 1) { current_[bin] += amount; }
    // Closes the current observation.
    void EndObservation() {
        for (size_t i = 0; i < current_.size(); ++i) {
            sum_[i] += current_[i];
            squares_[i] += current_[i] * current_[i];
            current_[i] = 0;
        }
        ++observations_;
    }

    struct Difference {
        double worstSquaredZ = 0;  // the largest squared z of a bin
        size_t worstBin = 0;
        size_t bins = 0;  // bins compared
        // The squared z that one bin of `bins` exceeds with probability alpha / bins.
        double Critical(double alpha) const {
            if (bins == 0) return 0;
            const double z = NormalQuantile(alpha / static_cast<double>(bins) / 2);
            return z * z;
        }
    };

    // Bins with fewer than `minimumEvents` counts in both tallies together are left out (a
    // normal approximation of a handful of events says nothing).
    static Difference Compare(const MeanTally& a, const MeanTally& b, double minimumEvents = 10) {
        Difference result;
        const double na = static_cast<double>(a.observations_);
        const double nb = static_cast<double>(b.observations_);
        for (size_t i = 0; i < a.sum_.size(); ++i) {
            if (a.sum_[i] + b.sum_[i] < minimumEvents) continue;
            const double meanA = a.sum_[i] / na;
            const double meanB = b.sum_[i] / nb;
            const double varianceA = std::max(0.0, a.squares_[i] / na - meanA * meanA);
            const double varianceB = std::max(0.0, b.squares_[i] / nb - meanB * meanB);
            const double spread = varianceA / na + varianceB / nb;
            if (spread <= 0) continue;
            ++result.bins;
            const double squaredZ = (meanA - meanB) * (meanA - meanB) / spread;
            if (squaredZ > result.worstSquaredZ) {
                result.worstSquaredZ = squaredZ;
                result.worstBin = i;
            }
        }
        return result;
    }

    double Mean(size_t bin) const { return observations_ == 0 ? 0 : sum_[bin] / observations_; }

  private:
    std::vector<double> sum_;
    std::vector<double> squares_;
    std::vector<double> current_;
    size_t observations_ = 0;
};

}  // namespace WordSearch::testing
