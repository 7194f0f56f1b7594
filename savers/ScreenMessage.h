#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drowsel {

class Machine;
struct Program;

// The user's own message: an opening joke, then ten text effects over and over, until a key.
void runScreenMessage(Machine& machine, Program& program);

// The words of a message. Runs of blanks separate words without making empty ones; a
// message without a blank has no words at all.
std::vector<std::string> messageWords(std::string_view message);
// Where a message of this length starts when centred on the 80 columns.
int centringColumn(int messageLength);

} // namespace drowsel
