#pragma once

// Long runs: each saver alone on a fresh machine for hours of virtual time, its memory sampled every
// virtual minute.

#include "core/Program.h"
#include "savers/SaverTable.h"

#include <cstddef>
#include <ostream>
#include <vector>

namespace drowsel::soak {

struct SoakPlan {
    double minutes = 8 * 60;        // virtual time each saver runs
    double reportEveryMinutes = 60; // one line of figures per this much virtual time
    // Growth of the heap in use allowed after the first virtual minute.
    std::size_t allowedGrowthBytes = 1 << 20;
};

// The figures of one report interval.
struct SoakInterval {
    double endMinute = 0;
    std::size_t peakHeapBytes = 0;     // the most heap in use at any sample of the interval
    std::size_t peakResidentBytes = 0; // the largest resident set at any sample of the interval
    double wallSeconds = 0;            // host time the interval took, to show any slowing down
};

struct SoakResult {
    std::vector<SoakInterval> intervals;
    std::size_t heapAfterFirstMinute = 0;
    std::size_t peakHeapAfterFirstMinute = 0;
    bool returnedEarly = false; // the saver returned although no key was pressed

    std::size_t growthBytes() const {
        return peakHeapAfterFirstMinute > heapAfterFirstMinute
                   ? peakHeapAfterFirstMinute - heapAfterFirstMinute
                   : 0;
    }
};

// Runs `saver` with its own copy of `program` until `plan.minutes` of virtual time have passed.
SoakResult soakSaver(SaverFunction saver, const Program& program, const SoakPlan& plan);

// Writes the result's lines, each led by the saver's letter; returns whether it held the plan.
bool reportSoak(std::ostream& out, const SaverEntry& saver, const SoakResult& result, const SoakPlan& plan);

} // namespace drowsel::soak
