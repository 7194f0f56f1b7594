/*
 * Drives menu code with a timed key script and records what it shows and saves. The constructor
 * writes the settings file and starts recording text screens; type, press and wait then queue keys
 * while moving nextStepAt forward, and run plays them. Steps therefore have to be queued before
 * run, which derives its time limit from the last one. Afterwards the saved bytes and recorded
 * screens can be examined.
 */
#include "tests/support/MenuSession.h"

#include "core/ConfigFile.h"
#include "core/ShippedSettings.h"
#include "menus/OptionsMenu.h"

#include <fstream>
#include <iterator>

namespace drowsel::testing {

SettingsRecord markedSettings() {
    SettingsRecord settings = shippedSettings();
    settings.reserved76 = {0x76, 0xA7};
    // Consecutive bytes differ (0xC0, 0xC1, 0xC2), so a shift by one place is visible in a
    // comparison.
    for (std::size_t i = 0; i < settings.reserved186.size(); ++i)
        settings.reserved186[i] = static_cast<std::uint8_t>(0xC0 + i);
    settings.reserved231 = {0x31, 0xE2};
    return settings;
}

void writeFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::optional<Bytes> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

MenuSession::MenuSession(const SettingsRecord& settings) {
    program = shippedProgram();
    program.settings = settings;
    startBytes = encodeSettings(settings);
    writeFileBytes(configPath(), startBytes);
    // The callback keeps a pointer to this session, so the session has to stay at its address.
    t.frontEnd.onFrame = [this](Machine& machine, const Frame& frame) {
        if (machine.mode() == ScreenMode::Text && frame.changed())
            textScreens.push_back(screenLines(machine));
    };
}

MenuSession& MenuSession::type(std::string_view text) {
    t.frontEnd.typeTextAt(nextStepAt, text);
    // Typing abc at 0.3 s puts keys at 0.30, 0.34 and 0.38 s, and the next step at 0.3 + 0.12 +
    // 0.3 = 0.72 s.
    nextStepAt += seconds(0.04) * static_cast<Nanoseconds>(text.size()) + seconds(0.3);
    return *this;
}

MenuSession& MenuSession::press(const std::string& key) {
    t.frontEnd.typeAt(nextStepAt, key);
    nextStepAt += seconds(0.3);
    return *this;
}

MenuSession& MenuSession::wait(double s) {
    nextStepAt += seconds(s);
    return *this;
}

int MenuSession::run(const std::function<void(Machine&, Program&)>& body) {
    t.frontEnd.stopAt(nextStepAt + seconds(5));
    return t.run([&](Machine& machine) { body(machine, program); });
}

int MenuSession::runOptionsMenu() {
    return run([](Machine& machine, Program& program) { drowsel::runOptionsMenu(machine, program); });
}

std::filesystem::path MenuSession::configPath() const { return directory.path / configFileName; }

// Read from the disk at each call, so it can be compared with startBytes before and after a save.
Bytes MenuSession::savedBytes() const { return readFileBytes(configPath()).value_or(Bytes{}); }

bool MenuSession::showed(std::string_view text) const {
    for (const auto& screen : textScreens)
        for (const auto& row : screen)
            if (row.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> MenuSession::lastTextScreen() const {
    for (auto screen = textScreens.rbegin(); screen != textScreens.rend(); ++screen)
        for (const auto& row : *screen)
            if (!row.empty()) return *screen;
    return {};
}

} // namespace drowsel::testing
