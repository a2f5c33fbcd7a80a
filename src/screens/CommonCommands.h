// The commands most screens share (editor keys, help, i, v, m, ?, q, Esc),
// driven by each screen's own row of where they lead.
#pragma once

#include <optional>
#include <string_view>

#include "program/Entry.h"
#include "program/Program.h"

namespace lumavers {

// A hand-over of a common command.
struct Jump {
    Entry to;
    int clearLines = -1;     // 0 or more: clearScreen and that many empty lines first
    bool closeBook = false;  // close the book file on channel 1 first
};

// One screen's row: where each command leads; an empty one is not a command
// there and is left to the screen.
struct CommandRow {
    std::string_view helpContext{};  // key a; empty: no help
    std::optional<Jump> i{}, v{}, m{}, question{}, q{}, esc{};
    std::optional<Entry> afterEditor{};  // empty: the screen waits again, nothing redrawn
};

struct CommandOutcome {
    enum Kind { NotCommand, Wait, Go } kind = NotCommand;
    Entry next = Entry::Start;
};

// Runs the command `input` (a key or a whole typed line, already lower-cased)
// of the row, or tells that it is none.
CommandOutcome runCommonCommand(Program& program, std::string_view input, const CommandRow& row);

// The file of an editor key: "f" etude.txt, "o" lumavers.txt, "1"-"9"
// enseig01.txt-enseig09.txt; empty for any other input.
std::string_view editorFileFor(std::string_view input);

}  // namespace lumavers
