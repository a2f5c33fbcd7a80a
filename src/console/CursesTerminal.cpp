// The ncurses terminal backend.
