/*
 * Turns a --keys script into a time-ordered list of key presses. parseKeyScript() cuts the text at
 * blanks and hands each item to parseItem(), which reads the time before the first colon and lets
 * parseKeys() turn the rest into buffer strings, one for each press. Problems travel upwards as
 * text in a variant or optional, and the first one ends the parse with the item named. Since
 * blanks separate items, typing one takes {space} or {tab}.
 */
#include "frontend/KeyScript.h"

#include "display/Cp437.h"
#include "display/Keyboard.h"
#include "frontend/NumberText.h"

#include <algorithm>
#include <optional>

namespace drowsel {
namespace {

constexpr Nanoseconds keySpacing = 40'000'000;
// Far more than the 15 keys the buffer holds; keeps a typo like {space*99999999} from exhausting memory.
constexpr int maximumRepeat = 1000;

struct NamedKey {
    std::string_view name;
    std::string key;
};

// Built once, on first use. The codes of f2 to f9 are counted up from keys::f1; f10 to f12 have
// constants of their own.
const std::vector<NamedKey>& namedKeys() {
    static const std::vector<NamedKey> table = {
        {"enter", keys::enter},
        {"esc", keys::escape},
        {"space", keys::space},
        {"bs", keys::backspace},
        {"tab", keys::tab},
        {"up", keys::extended(keys::up)},
        {"down", keys::extended(keys::down)},
        {"left", keys::extended(keys::left)},
        {"right", keys::extended(keys::right)},
        {"home", keys::extended(keys::home)},
        {"end", keys::extended(keys::end)},
        {"pgup", keys::extended(keys::pageUp)},
        {"pgdn", keys::extended(keys::pageDown)},
        {"ins", keys::extended(keys::insert)},
        {"del", keys::extended(keys::del)},
        {"f1", keys::extended(keys::f1)},
        {"f2", keys::extended(keys::f1 + 1)},
        {"f3", keys::extended(keys::f1 + 2)},
        {"f4", keys::extended(keys::f1 + 3)},
        {"f5", keys::extended(keys::f1 + 4)},
        {"f6", keys::extended(keys::f1 + 5)},
        {"f7", keys::extended(keys::f1 + 6)},
        {"f8", keys::extended(keys::f1 + 7)},
        {"f9", keys::extended(keys::f1 + 8)},
        {"f10", keys::extended(keys::f10)},
        {"f11", keys::extended(keys::f11)},
        {"f12", keys::extended(keys::f12)},
    };
    return table;
}

// The match is exact, so {Enter} is unknown while {enter} is found.
std::optional<std::string> keyNamed(std::string_view name) {
    for (const auto& named : namedKeys())
        if (named.name == name) return named.key;
    return std::nullopt;
}

// The keys of one item's KEYS part, in order; or what is wrong with it.
std::variant<std::vector<std::string>, std::string> parseKeys(std::string_view text) {
    std::vector<std::string> typed;
    std::string literal;
    // Literal text is gathered as UTF-8 and converted in one go, because a character can span
    // several bytes and would be invalid if taken byte by byte. It must be flushed before each
    // named key, or ab{enter}c would lose its order.
    auto flushLiteral = [&]() -> std::optional<std::string> {
        const auto bytes = cp437FromUtf8(literal);
        if (!bytes) return "\"" + literal + "\" has a character the PC keyboard cannot type";
        for (char byte : *bytes) typed.emplace_back(1, byte);
        literal.clear();
        return std::nullopt;
    };
    while (!text.empty()) {
        if (text.front() != '{') {
            literal += text.front();
            text.remove_prefix(1);
            continue;
        }
        // Tested before a named key is looked for, so {{enter} types the seven characters {enter}.
        if (text.starts_with("{{")) {
            literal += '{';
            text.remove_prefix(2);
            continue;
        }
        if (auto problem = flushLiteral()) return *problem;
        const auto close = text.find('}');
        if (close == std::string_view::npos)
            return std::string{"a \"{\" without its \"}\" (a literal \"{\" is \"{{\")"};
        // For {up*3}, inside is up*3, name is up and the count is 3. Without a star, find() gives
        // npos and substr() takes the whole text as the name.
        const std::string_view inside = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        const auto star = inside.find('*');
        const std::string_view name = inside.substr(0, star);
        const auto key = keyNamed(name);
        if (!key) return "unknown key name \"" + std::string{name} + "\"";
        int count = 1;
        if (star != std::string_view::npos) {
            // An empty count as in {up*} fails the parse, as do 0 and 1001.
            const auto repeat = parseWholeNumber(inside.substr(star + 1), 1, maximumRepeat);
            if (!repeat)
                return "the count in {" + std::string{inside} + "} must be a whole number from 1 to " +
                       std::to_string(maximumRepeat);
            count = *repeat;
        }
        typed.insert(typed.end(), static_cast<std::size_t>(count), *key);
    }
    if (auto problem = flushLiteral()) return *problem;
    if (typed.empty()) return std::string{"no keys after the \":\""};
    return typed;
}

// Adds one item's keys to `script`; returns what is wrong with the item, if anything.
std::optional<std::string> parseItem(std::string_view item, std::vector<ScriptedKey>& script) {
    // Only the first colon divides the item, so 1:a:b types a, a colon and b.
    const auto colon = item.find(':');
    if (colon == std::string_view::npos) return std::string{"expected SECONDS:KEYS"};
    const auto seconds = parseNumber(item.substr(0, colon), 0, maximumScriptSeconds);
    if (!seconds) return std::string{"the time before \":\" must be a number of seconds from 0 to 86400"};
    auto keys = parseKeys(item.substr(colon + 1));
    if (auto* problem = std::get_if<std::string>(&keys)) return *problem;
    // The item 1.5:ab types a at 1.5 s and b at 1.54 s. Nothing is added to script until the whole
    // item has parsed.
    Nanoseconds at = virtualTimeOf(*seconds);
    for (auto& key : std::get<std::vector<std::string>>(keys)) {
        script.push_back({at, std::move(key)});
        at += keySpacing;
    }
    return std::nullopt;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

std::variant<std::vector<ScriptedKey>, KeyScriptError> parseKeyScript(std::string_view script) {
    std::vector<ScriptedKey> keys;
    while (!script.empty()) {
        if (isBlank(script.front())) {
            script.remove_prefix(1);
            continue;
        }
        const auto end = std::find_if(script.begin(), script.end(), isBlank);
        const std::string_view item{script.begin(), end};
        script.remove_prefix(item.size());
        if (auto problem = parseItem(item, keys))
            return KeyScriptError{"bad --keys item \"" + std::string{item} + "\": " + *problem};
    }
    // Items may be given in any order; keys of the same moment keep the order they were written in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.at < b.at; });
    // Items can interleave: 0:abc 0.05:x gives a, b, x and c at 0, 40, 50 and 80 ms.
    return keys;
}

} // namespace drowsel
