/*
 * Runs the scripted side of a session from the frame callbacks. Each frame boundary compares the
 * frame's virtual time with the pending keys, shots and time limit, and passes the frame on to the
 * open outputs, while speaker changes reach only the WAV writer. Failures gather in errors_ until
 * finish() prints them and chooses the exit status.
 */
#include "frontend/Session.h"

#include "display/Machine.h"
#include "frontend/PngWriter.h"
#include "frontend/StopSignal.h"

#include <iostream>

namespace drowsel {

Session::Session(const CommandLine& options)
    : keys_(options.keys), shots_(options.shots), until_(options.until) {
    if (options.recording) {
        const auto& recording = *options.recording;
        recorder_ = std::make_unique<GifRecorder>(recording.file, recording.from, recording.to);
        // A recorder that failed to open is dropped after its error is kept, so a null pointer
        // later means either not requested or not usable.
        if (!recorder_->error().empty()) {
            errors_.push_back(recorder_->error());
            recorder_.reset();
        }
    }
    if (options.wav) {
        wav_ = std::make_unique<WavWriter>(*options.wav);
        if (!wav_->error().empty()) {
            errors_.push_back(wav_->error());
            wav_.reset();
        }
    }
}

void Session::frameBoundary(Machine& machine, const Frame& frame) {
    if (stopSignalled()) machine.requestEnd(exit_status::ended);
    typeDueKeys(machine, frame.virtualTime);
    takeDueShots(frame);
    if (recorder_) recorder_->frameBoundary(frame);
    if (wav_) wav_->advanceTo(frame.virtualTime);
    // Tested last, so keys and shots due exactly at the limit are still handled in this frame.
    if (until_ && frame.virtualTime >= *until_) machine.requestEnd(exit_status::timeLimit);
}

void Session::typeDueKeys(Machine& machine, Nanoseconds now) {
    // The cursor only moves forward: with keys at 1 s and 3 s, a frame at 2 s presses the first
    // and stops. An entry also holds back those behind it, whatever their times.
    for (; nextKey_ < keys_.size() && keys_[nextKey_].at <= now; ++nextKey_)
        machine.keyboard().press(keys_[nextKey_].key);
}

void Session::takeDueShots(const Frame& frame) {
    for (; nextShot_ < shots_.size() && shots_[nextShot_].at <= frame.virtualTime; ++nextShot_) {
        const std::string error = writeIndexedPng(frame, shots_[nextShot_].file);
        if (!error.empty()) errors_.push_back(error);
    }
}

void Session::speakerChanged(double frequencyHz, Nanoseconds at) {
    if (wav_) wav_->speakerChanged(frequencyHz, at);
}

int Session::finish(Nanoseconds end, int status) {
    // Shots still behind the cursor never met a late enough frame, so each counts as a lost
    // output.
    for (; nextShot_ < shots_.size(); ++nextShot_)
        errors_.push_back("the run ended before the time of the screenshot " +
                          shots_[nextShot_].file.string());
    if (recorder_) {
        if (auto error = recorder_->finish(end); !error.empty()) errors_.push_back(error);
    }
    if (wav_) {
        if (auto error = wav_->finish(end); !error.empty()) errors_.push_back(error);
    }
    for (const auto& error : errors_) std::cerr << "drowsel: " << error << '\n';
    return errors_.empty() ? status : exit_status::usage;
}

} // namespace drowsel
