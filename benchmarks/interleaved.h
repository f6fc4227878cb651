// Measured calls that take turns within each run, so that a change in the machine's load falls
// on all of them alike; ratios are taken within a run, then their median.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "bench_clock.h"

namespace bench {

class interleaved {
public:
    // Each run times a block of `calls_per_run` calls of every row; times are per call, in ns.
    explicit interleaved(int calls_per_run) : calls_per_run_(calls_per_run) {}

    template <class F>
    void add(const wchar_t* what, F call) {
        rows_.push_back({what, std::function<void()>(std::move(call)), {}});
    }
    void run(int runs) {
        for (int r = 0; r < runs; ++r)
            for (auto& row : rows_) row.times.push_back(block_ns(row.call));
    }
    // As run, the rows taking turns call by call within each run.
    void run_call_by_call(int runs) {
        for (int r = 0; r < runs; ++r) {
            std::vector<double> sums(rows_.size());
            for (int i = 0; i < calls_per_run_; ++i)
                for (size_t k = 0; k < rows_.size(); ++k) {
                    const double start = now_ns();
                    rows_[k].call();
                    sums[k] += now_ns() - start;
                }
            for (size_t k = 0; k < rows_.size(); ++k) rows_[k].times.push_back(sums[k] / calls_per_run_);
        }
    }
    double median_ns(size_t row) const { return median(rows_[row].times); }
    double median_ratio(size_t row, size_t base) const {
        std::vector<double> ratios;
        for (size_t r = 0; r < rows_[row].times.size(); ++r) ratios.push_back(rows_[row].times[r] / rows_[base].times[r]);
        return median(ratios);
    }
    const wchar_t* what(size_t row) const { return rows_[row].what; }
    // Per call, in ns, one entry a run.
    const std::vector<double>& times(size_t row) const { return rows_[row].times; }

private:
    struct row {
        const wchar_t* what;
        std::function<void()> call;
        std::vector<double> times;
    };

    double block_ns(const std::function<void()>& call) const {
        double start = now_ns();
        for (int i = 0; i < calls_per_run_; ++i) call();
        return (now_ns() - start) / calls_per_run_;
    }

    int calls_per_run_;
    std::vector<row> rows_;
};

}  // namespace bench
