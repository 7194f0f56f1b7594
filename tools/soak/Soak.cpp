/*
 * Runs a saver for a planned stretch of virtual time and records how much memory it uses. The
 * machine calls SoakFrontEnd at frame boundaries; it samples heap and resident size, gathers the
 * peaks into intervals and asks the machine to end when time is up. Everything is written into the
 * SoakResult that soakSaver owns, and reportSoak then prints it and gives the verdict. Sampling
 * follows the virtual clock; only the wall seconds come from the real one.
 */
#include "tools/soak/Soak.h"

#include "display/Machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DROWSEL_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Clang answers through __has_feature, GCC through this macro.
#define DROWSEL_SOAK_ASAN 1
#endif

#ifdef DROWSEL_SOAK_ASAN
// AddressSanitizer's own count of the bytes in live heap blocks (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace drowsel::soak {
namespace {

constexpr Nanoseconds nanosecondsPerMinute = 60'000'000'000;

// The heap the program holds right now. Under AddressSanitizer freed blocks wait in its quarantine
// and would look like growth in the resident set, so its own count of live blocks is asked instead.
std::size_t heapInUse() {
#ifdef DROWSEL_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // uordblks leaves out large blocks that malloc maps separately; hblkhd adds them.
    return info.uordblks + info.hblkhd;
#endif
}

std::size_t residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6)) * 1024;
    return 0;
}

// Samples the memory every virtual minute, closes an interval every report period, and ends the
// program when the planned time is up.
class SoakFrontEnd : public FrontEnd {
public:
    SoakFrontEnd(const SoakPlan& plan, SoakResult& result)
        : end_(static_cast<Nanoseconds>(plan.minutes * nanosecondsPerMinute)),
          reportEvery_(static_cast<Nanoseconds>(plan.reportEveryMinutes * nanosecondsPerMinute)),
          result_(result), intervalStarted_(std::chrono::steady_clock::now()) {}

    void frameBoundary(Machine& machine, const Frame& frame) override {
        // With nextSample_ at 0 the first frame is sampled at once. The mark then moves on by
        // whole minutes, not from the current time, so late frames do not make the schedule drift.
        if (frame.virtualTime < nextSample_) return;
        sample(frame.virtualTime);
        nextSample_ += nanosecondsPerMinute;
        // Reaching the end also closes the interval, so a last one shorter than the report period
        // is still recorded.
        if (frame.virtualTime >= nextReport_ || frame.virtualTime >= end_) closeInterval(frame.virtualTime);
        if (frame.virtualTime >= end_) machine.requestEnd(exit_status::timeLimit);
    }
    void speakerChanged(double, Nanoseconds) override {}

private:
    void sample(Nanoseconds now) {
        const std::size_t heap = heapInUse();
        current_.peakHeapBytes = std::max(current_.peakHeapBytes, heap);
        current_.peakResidentBytes = std::max(current_.peakResidentBytes, residentBytes());
        // The first sample at or after minute 1 becomes the baseline, which leaves start-up
        // allocations out of the growth. Zero means that none has been taken yet.
        if (now >= nanosecondsPerMinute && result_.heapAfterFirstMinute == 0)
            result_.heapAfterFirstMinute = heap;
        if (now > nanosecondsPerMinute)
            result_.peakHeapAfterFirstMinute = std::max(result_.peakHeapAfterFirstMinute, heap);
    }
    void closeInterval(Nanoseconds now) {
        const auto wallNow = std::chrono::steady_clock::now();
        current_.endMinute = static_cast<double>(now) / nanosecondsPerMinute;
        current_.wallSeconds = std::chrono::duration<double>(wallNow - intervalStarted_).count();
        result_.intervals.push_back(current_);
        // Peaks start afresh, so each interval shows its own and not the highest so far.
        current_ = {};
        intervalStarted_ = wallNow;
        nextReport_ += reportEvery_;
    }

    Nanoseconds end_;
    Nanoseconds reportEvery_;
    Nanoseconds nextSample_ = 0;
    // Members are initialised in order of declaration, so reportEvery_ must stay above this one.
    Nanoseconds nextReport_ = reportEvery_;
    SoakResult& result_;
    SoakInterval current_;
    std::chrono::steady_clock::time_point intervalStarted_;
};

std::string megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

} // namespace

SoakResult soakSaver(SaverFunction saver, const Program& program, const SoakPlan& plan) {
    SoakResult result;
    {
        // Declared before the machine, so it is destroyed after it and the machine's pointer to it
        // stays valid throughout.
        SoakFrontEnd frontEnd(plan, result);
        Machine machine(MachineOptions{36000, 1, "."});
        machine.setFrontEnd(&frontEnd);
        // The saver gets its own copy, so nothing it changes reaches the caller's program or a
        // later run.
        Program own = program;
        try {
            saver(machine, own);
            // Reached only when the saver returns by itself; an end by ProgramEnded skips it.
            result.returnedEarly = true;
        } catch (const ProgramEnded&) {
        }
    }
    return result;
}

bool reportSoak(std::ostream& out, const SaverEntry& saver, const SoakResult& result, const SoakPlan& plan) {
    for (const auto& interval : result.intervals)
        out << saver.letter << ' ' << saver.name << ": to minute " << std::fixed << std::setprecision(0)
            << interval.endMinute << ", heap peak " << megabytes(interval.peakHeapBytes) << ", resident peak "
            << megabytes(interval.peakResidentBytes) << ", wall " << std::setprecision(1)
            << interval.wallSeconds << " s\n";
    const bool heldMemory = result.growthBytes() <= plan.allowedGrowthBytes;
    out << saver.letter << ' ' << saver.name << ": heap after minute 1 "
        << megabytes(result.heapAfterFirstMinute) << ", grew by " << megabytes(result.growthBytes())
        << " after it" << (heldMemory ? "" : " (more than allowed)")
        << (result.returnedEarly ? "; returned without a key" : "") << '\n';
    // A saver that returned by itself fails even if its memory held steady, since it did not run
    // until it was ended.
    return heldMemory && !result.returnedEarly;
}

} // namespace drowsel::soak
