/*
 * Prints the machine's text rows as UTF-8, trimming at both the row and screen end.
 */
#include "frontend/ScreenText.h"

#include "display/Cp437.h"
#include "display/Machine.h"

namespace drowsel {

void printScreenText(const Machine& machine, std::ostream& out) {
    std::vector<std::string> rows = machine.screenText();
    // On an all-blank row npos + 1 wraps to 0, emptying it.
    for (auto& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    for (const auto& row : rows) out << cp437ToUtf8(row) << '\n';
}

} // namespace drowsel
