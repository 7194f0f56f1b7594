// Screen Message: the user's text on the 80 × 30 grid, opening with a joke and then sliding,
// scattering, typing, dropping and raising it.
#include "savers/ScreenMessage.h"

#include "core/Program.h"
#include "display/BasicMath.h"
#include "display/BasicStrings.h"
#include "display/Machine.h"

#include <algorithm>

namespace drowsel {

namespace {

constexpr int columns = 80;
constexpr int bottomRow = 28;
constexpr std::string_view remark = "Hmmm.... that doesn't seem quite right....";

// One reading of the user's text in three forms: field feeds the slides and single letters,
// trimmed gives the length and the rising line, and words feeds the word effects.
struct Message {
    std::string field; // all 80 characters as stored, blanks included
    std::string trimmed;
    std::vector<std::string> words;
    int longestWord = 0;

    int length() const { return static_cast<int>(trimmed.size()); }
};

struct Show {
    Machine& machine;
    // Multiplied only after widening to long: 2000 units of the largest value, 32767, make
    // 65,534,000 passes, far beyond 16 bits.
    std::int16_t delay;
    Message message;
};

// Kept prints in whatever colour was set last, which is 15 in the first cycle and the falling
// letters' colour in later ones; EveryPrint draws a new one before each step.
enum class Colouring { Kept, EveryPrint };

struct Letter {
    int column;
    int row;
    char character;
};

// A pause of `units` is that many times the delay value in passes of the delay loop.
void pause(Show& show, int units) { show.machine.delayLoop(static_cast<long>(units) * show.delay); }

bool keyWasPressed(Show& show) { return !show.machine.pollKey().empty(); }

void printAt(Show& show, int row, int column, std::string_view text) {
    show.machine.locate(row, column);
    show.machine.print(text);
}

void printBlanksAt(Show& show, int row, int column, int count) {
    printAt(show, row, column, std::string(static_cast<std::size_t>(std::max(count, 0)), ' '));
}

void clearScreen(Show& show) { show.machine.clearScreen(); }

// 1 to 15, the ends half as likely.
void randomColour(Show& show) {
    show.machine.setTextColour(static_cast<int>(roundHalfEven(show.machine.random() * 14 + 1)));
}

// 1 to 27: a draw that rounds to 28 is lowered.
int randomRow(Show& show) {
    return static_cast<int>(std::min(roundHalfEven(show.machine.random() * 27 + 1), 27L));
}

int randomWordColumn(Show& show) {
    // A word never passes column 79: with a longest word of 10 the range is 69, so the start lies
    // between 1 and 70, and 70 + 9 = 79.
    const int wordRange = columns - show.message.longestWord - 1;
    return static_cast<int>(roundHalfEven(show.machine.random() * wordRange + 1));
}

Message readMessage(const SettingsRecord& settings) {
    Message message;
    message.field = SettingsRecord::textOf(settings.messageText);
    message.trimmed = std::string(withoutSurroundingBlanks(message.field));
    message.words = messageWords(message.trimmed);
    for (const auto& word : message.words)
        message.longestWord = std::max(message.longestWord, static_cast<int>(word.size()));
    return message;
}

// The column of letter `number` (from 1) in the falling letters; messages that fill the line keep
// their own columns.
int letterColumn(const Message& message, int number) {
    // An 11-letter message has centring column 34, so its letters stand in 35 to 45, one place
    // right of the typewriter's. Adding the offset to an 80-letter message would push its last
    // letter to column 81.
    return message.length() < 79 ? number + centringColumn(message.length()) : number;
}

// ---- Opening --------------------------------------------------------------------------------

// The words in reverse order, then the remark; there is no key poll.
void showOpening(Show& show) {
    // Rows 1 to 27 only, so the words cannot share row 28 with the remark.
    const int row = static_cast<int>(roundHalfEven(show.machine.random() * 26 + 1));
    randomColour(show);
    int column = 1;
    // For "to be or" this prints "or" at column 1, "be" at 4 and "to" at 7.
    for (auto word = show.message.words.rbegin(); word != show.message.words.rend(); ++word) {
        printAt(show, row, column, *word);
        pause(show, 35);
        column += static_cast<int>(word->size()) + 1;
    }
    show.machine.setTextColour(15);
    printAt(show, bottomRow, 1, remark);
    pause(show, 2000);
    clearScreen(show);
}

// ---- The effects; each returns true when a key ended it ---------------------------------------

bool slideIn(Show& show, int row, Colouring colouring) {
    int column = columns;
    for (int shown = 1; shown <= columns; ++shown) {
        if (colouring == Colouring::EveryPrint) randomColour(show);
        // Each step prints one more character one column further left, at column 81 - shown, so
        // the text always ends at column 80 and covers the step before without blanking.
        printAt(show, row, column, std::string_view(show.message.field).substr(0, shown));
        pause(show, 50);
        --column;
        if (keyWasPressed(show)) return true;
    }
    return false;
}

bool slideOut(Show& show, int row, Colouring colouring) {
    for (int shown = columns; shown >= 1; --shown) {
        if (colouring == Colouring::EveryPrint) randomColour(show);
        // The added blank wipes the character left at the end by the previous step: at shown = 79
        // the field's first character is gone, 79 are printed and the blank falls on column 80.
        printAt(show, row, 1, show.message.field.substr(static_cast<std::size_t>(columns - shown)) + ' ');
        pause(show, 50);
        if (keyWasPressed(show)) return true;
    }
    printAt(show, row, 1, " ");
    return false;
}

bool slideAcross(Show& show, Colouring colouring) {
    const int row = randomRow(show);
    return slideIn(show, row, colouring) || slideOut(show, row, colouring);
}

// Down a column of rows, moving one word width right when the rows run out.
bool wordColumn(Show& show) {
    const int longest = show.message.longestWord;
    int column = randomWordColumn(show);
    int row = randomRow(show);
    for (const auto& word : show.message.words) {
        randomColour(show);
        printAt(show, row, column, word);
        pause(show, 300);
        if (keyWasPressed(show)) return true;
        if (++row > bottomRow) {
            row = 1;
            column += longest + 1;
            // 80 - longest is also the last start randomWordColumn can give. With a longest word
            // of 10, column 65 moves to 76, which is past 70, so the words go on at column 1.
            if (column > columns - longest) column = 1;
        }
    }
    return false;
}

// One word in a random colour for a while, then blanked; returns true when a key was seen.
bool flashWord(Show& show, int row, int column, const std::string& word) {
    randomColour(show);
    printAt(show, row, column, word);
    pause(show, 500);
    if (keyWasPressed(show)) return true;
    // Blanking the longest word's width clears any word. A key returns before this and leaves the
    // word visible.
    printBlanksAt(show, row, column, show.message.longestWord);
    return false;
}

bool scatteredWords(Show& show) {
    int column = randomWordColumn(show);
    int row = randomRow(show);
    for (const auto& word : show.message.words) {
        if (flashWord(show, row, column, word)) return true;
        column = randomWordColumn(show);
        row = static_cast<int>(roundHalfEven(show.machine.random() * 27 + 1)); // here row 28 may come
    }
    return false;
}

bool typewriter(Show& show) {
    const int startColumn = centringColumn(show.message.length());
    const int row = randomRow(show);
    // All three rounds type over the same cells, so the second and third only change the colours;
    // blanking waits until they are done.
    for (int time = 0; time < 3; ++time) {
        int column = startColumn;
        for (int index = 0; index < show.message.length(); ++index) {
            randomColour(show);
            printAt(show, row, column,
                    std::string_view(show.message.field).substr(static_cast<std::size_t>(index), 1));
            pause(show, 20);
            ++column;
            if (keyWasPressed(show)) return true;
        }
        pause(show, 12);
    }
    printBlanksAt(show, row, 1, columns);
    return false;
}

bool wordsInOnePlace(Show& show) {
    const int column = randomWordColumn(show);
    const int row = randomRow(show);
    for (const auto& word : show.message.words)
        if (flashWord(show, row, column, word)) return true;
    return false;
}

std::vector<Letter> scatterLetters(Show& show) {
    std::vector<Letter> letters;
    for (int number = 1; number <= show.message.length(); ++number) {
        // Rows 1 to 27, so every letter starts above the bottom row and has at least one step to
        // fall.
        const int row = static_cast<int>(roundHalfEven(show.machine.random() * 26 + 1));
        letters.push_back(Letter{letterColumn(show.message, number), row,
                                 show.message.field[static_cast<std::size_t>(number - 1)]});
    }
    return letters;
}

// Every letter falls in a column of its own, so blanking the cells on its way cannot damage
// another. The one on row 28 stays until fallingLetters blanks the whole row.
bool dropLetter(Show& show, const Letter& letter) {
    const std::string glyph(1, letter.character);
    for (int row = letter.row; row <= bottomRow - 1; ++row) {
        printAt(show, row, letter.column, glyph);
        pause(show, 20);
        if (keyWasPressed(show)) return true;
        printAt(show, row, letter.column, " ");
    }
    printAt(show, bottomRow, letter.column, glyph);
    pause(show, 30);
    return false;
}

// The letters appear at random rows, then fall one by one to the bottom row in one colour.
bool fallingLetters(Show& show) {
    const std::vector<Letter> letters = scatterLetters(show);
    for (const Letter& letter : letters) {
        randomColour(show);
        printAt(show, letter.row, letter.column, std::string(1, letter.character));
        pause(show, 20);
        if (keyWasPressed(show)) return true;
    }
    pause(show, 50);
    randomColour(show);
    for (const Letter& letter : letters)
        if (dropLetter(show, letter)) return true;
    pause(show, 20);
    printBlanksAt(show, bottomRow, 1, columns);
    return false;
}

// No key poll here: a key waits for the end of the cycle.
void risingLine(Show& show) {
    // The line starts in the column where the first letter fell, so the text seems to rise from
    // where the letters lay.
    const int column = letterColumn(show.message, 1);
    for (int row = bottomRow - 1; row >= 1; --row) {
        printAt(show, row, column, show.message.trimmed);
        pause(show, 20);
        printBlanksAt(show, row, column, show.message.length());
    }
}

// Returns true when a key was seen.
bool playCycle(Show& show) {
    if (slideAcross(show, Colouring::Kept)) return true;
    if (wordColumn(show)) return true;
    clearScreen(show);
    if (slideAcross(show, Colouring::EveryPrint)) return true;
    clearScreen(show);
    if (scatteredWords(show)) return true;
    clearScreen(show);
    if (typewriter(show)) return true;
    clearScreen(show);
    if (wordsInOnePlace(show)) return true;
    clearScreen(show);
    if (fallingLetters(show)) return true;
    risingLine(show);
    clearScreen(show);
    // risingLine and the end of the last letter's fall have no poll after them, so their keys are
    // caught here.
    return keyWasPressed(show);
}

} // namespace

std::vector<std::string> messageWords(std::string_view message) {
    std::vector<std::string> words;
    std::string_view rest = withoutSurroundingBlanks(message);
    if (rest.find(' ') == std::string_view::npos) return words;
    for (auto blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ')) {
        // rest starts and ends without blanks, so the part before the first blank is never empty;
        // trimming again after each cut keeps this true. "to  be" gives "to" and "be".
        words.emplace_back(withoutSurroundingBlanks(rest.substr(0, blank + 1)));
        rest = withoutSurroundingBlanks(rest.substr(blank + 1));
    }
    if (!rest.empty()) words.emplace_back(rest);
    return words;
}

int centringColumn(int messageLength) {
    // At 79 or 80 the formula would give column 0, left of the first column.
    if (messageLength >= 79) return 1;
    // Odd lengths count as the next even one: 11 becomes 12, and (80 - 12) / 2 starts the text at
    // column 34.
    const int evenLength = messageLength + messageLength % 2;
    return (columns - evenLength) / 2;
}

void runScreenMessage(Machine& machine, Program& program) {
    machine.selectMode(ScreenMode::Mode12);
    machine.setTextGrid(30);
    machine.clearScreen();
    // Text and delay are read once here, so changed settings show only in the next run.
    Show show{machine, program.settings.messageDelay, readMessage(program.settings)};
    randomColour(show);
    showOpening(show);
    while (!playCycle(show)) {
    }
}

} // namespace drowsel
