// The password settings: built like the saver settings menus, with a masked password item.
#include "menus/SettingsMenu.h"

namespace drowsel {
namespace {

constexpr std::array<SettingsItem, 3> passwordItems{{
    letterItem("A) Enable Password Protection (Y/N)", 69, "passwordEnabled",
               "Enable Password Protection (Y/N) ", yesOrNo),
    {"B) Change the Pass Word (1 to 10 Characters)", 69,
     PasswordEntry{.field = textField<10>("password"),
                   .prompt = "Enter a New Password (1 to 10 Characters) "}},
    // No blank before this prompt's "? ", unlike item A's.
    letterItem("C) Enable Warning Siren on Incorrect Pass Word (Y/N)", 69, "sirenEnabled",
               "Enable Warning Siren on Incorrect Pass Word (Y/N)", yesOrNo),
}};

constexpr SettingsMenu passwordMenu{"** Pass Word Settings Menu. **", 22, passwordItems};

} // namespace

void runPasswordSettings(Machine& machine, SettingsRecord& settings) {
    runSettingsMenu(machine, settings, passwordMenu);
}

} // namespace drowsel
