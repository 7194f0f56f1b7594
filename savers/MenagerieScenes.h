#pragma once

// The thirteen scenes of Menagerie on the 320 x 200 screen. Each draws for a bounded number of steps
// over whatever is on the screen, paced by menagerieDelay, and returns at the first of its polls that
// finds a key (the key is used up there). None clears the screen or touches the palette.

namespace drowsel {

class Machine;
struct SettingsRecord;

constexpr int menagerieSceneCount = 13;

// Runs scene `number` (1 to 13); any other number runs nothing.
void runMenagerieScene(Machine& machine, const SettingsRecord& settings, int number);

void showGrowingFrames(Machine& machine, const SettingsRecord& settings);    // 1
void showRippleCircles(Machine& machine, const SettingsRecord& settings);    // 2
void showMirroredBlocks(Machine& machine, const SettingsRecord& settings);   // 3
void showTriangleRosettes(Machine& machine, const SettingsRecord& settings); // 4
void showDashedFrames(Machine& machine, const SettingsRecord& settings);     // 5
void showBubbles(Machine& machine, const SettingsRecord& settings);          // 6
void showGrowingRosette(Machine& machine, const SettingsRecord& settings);   // 7
void showPulsingRings(Machine& machine, const SettingsRecord& settings);     // 8
// 9 is the shrinking rosette of Spirals, paced by spiralsDelay.
void showStarDust(Machine& machine, const SettingsRecord& settings);        // 10
void showTubes(Machine& machine, const SettingsRecord& settings);           // 11
void showTriangleSpirals(Machine& machine, const SettingsRecord& settings); // 12
void showStarbursts(Machine& machine, const SettingsRecord& settings);      // 13

} // namespace drowsel
