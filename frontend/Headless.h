#pragma once

#include "frontend/Session.h"

namespace drowsel {

// No window and no sound: virtual time runs as fast as the host allows, and the session's script
// is all the input there is.
class Headless : public FrontEnd {
public:
    explicit Headless(Session& session) : session_(session) {}

    void frameBoundary(Machine& machine, const Frame& frame) override {
        session_.frameBoundary(machine, frame);
    }
    void speakerChanged(double frequencyHz, Nanoseconds at) override {
        session_.speakerChanged(frequencyHz, at);
    }

private:
    Session& session_;
};

} // namespace drowsel
