#pragma once

#include "core/SettingsRecord.h"

namespace drowsel {

// The settings the program comes with, as the shipped DZ31.CFG holds them (password protection off).
SettingsRecord shippedSettings();

} // namespace drowsel
