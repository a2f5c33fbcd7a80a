// The commands most screens share (editor keys, help, i, v, m, ?, q, Esc),
// driven by each screen's own row of where they lead, and the wait of a
// screen for its keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "program/Entry.h"
#include "program/HelpContext.h"
#include "program/Program.h"
#include "text/CaseRules.h"

namespace lumavers {

// A hand-over of a common command.
struct Jump {
    Entry to;
    bool clear = false;      // clear the screen first...
    int emptyLines = 0;      // ...and print that many empty lines
    bool closeBook = false;  // close the book file (kBookChannel) first
};

// One screen's row: where each command leads; an empty one is not a command
// there and is left to the screen.
struct CommandRow {
    HelpContext helpContext = HelpContext::None;  // key a; None: no help
    std::optional<Jump> i{}, v{}, m{}, question{}, q{}, esc{};
    std::optional<Entry> afterEditor{};  // empty: the screen waits again, nothing redrawn
    // An editor key is taken only when it came on its own (Console::keyCameAlone):
    // one typed in a row with others (a reference typed over a verse) is dropped.
    bool editorKeyAlone = false;
};

struct CommandOutcome {
    enum Kind { NotCommand, Wait, Go } kind = NotCommand;
    Entry next = Entry::Start;
};

// What a screen's own key handler answers: the key is not the screen's
// (NotCommand), it was handled and the screen waits again, or go on.
inline CommandOutcome notOwnKey() { return {}; }
inline CommandOutcome waitAgain() { return {CommandOutcome::Wait}; }
inline CommandOutcome goTo(Entry next) { return {CommandOutcome::Go, next}; }
inline CommandOutcome noOwnKeys(const std::string&) { return notOwnKey(); }

// Runs the command `input` (a key or a whole typed line, already lower-cased)
// of the row, or tells that it is none.
CommandOutcome runCommonCommand(Program& program, std::string_view input, const CommandRow& row);

// The wait of a screen. Each key, lower-cased, goes first to the screen's own
// keys, then to the row's common commands; a key that neither takes goes to
// anyOtherKey (by default it is ignored). The first Go ends the wait.
template <typename OwnKeys, typename AnyOtherKey = decltype(&noOwnKeys)>
Entry waitOnScreen(Program& program, const CommandRow& row, OwnKeys ownKeys, AnyOtherKey anyOtherKey = noOwnKeys) {
    for (;;) {
        const std::string key = lowerCase(program.console.waitKey());
        CommandOutcome outcome = ownKeys(key);
        if (outcome.kind == CommandOutcome::NotCommand) outcome = runCommonCommand(program, key, row);
        if (outcome.kind == CommandOutcome::NotCommand) outcome = anyOtherKey(key);
        if (outcome.kind == CommandOutcome::Go) return outcome.next;
    }
}

// The file of an editor key: "f" etude.txt, "o" lumavers.txt, "1"-"9"
// enseig01.txt-enseig09.txt; empty for any other input.
std::string_view editorFileFor(std::string_view input);

}  // namespace lumavers
