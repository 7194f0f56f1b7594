// Placeholder bodies so that the project links while the text services are written.
#include "display/Machine.h"

namespace drowsel {

std::vector<std::string> Machine::screenText() const { return {}; }
void Machine::renderTextCells() {}
void Machine::locate(int row, int column) {
    text_.cursorRow = row;
    text_.cursorColumn = column;
}
void Machine::setTextColour(int foreground, std::optional<int> background) {
    text_.foreground = foreground;
    if (background) text_.background = *background;
}
void Machine::print(std::string_view, LineEnd) {}
void Machine::printInteger(long, LineEnd) {}
void Machine::putCharacter(unsigned char) {}
void Machine::newLine() {}
void Machine::scrollUp() {}
std::int16_t Machine::inputInteger(std::string_view) { return 0; }
std::string Machine::inputText(std::string_view) { return {}; }
std::string Machine::lineInput(std::string_view, Echo) { return {}; }
std::string Machine::readLine(Echo) { return {}; }

} // namespace drowsel
