# Verbs for driving the built program in a real terminal: a tmux pane of its
# own, keys typed with send-keys, the screen read back with capture-pane.
#
# A test is a shell function test_NAME; it runs in its own subshell, in a fresh
# folder ($LV_DIR), and fails at the first broken expectation:
#
#   test_quit() {
#       lv_start
#       lv_wait_row 7 "       Voulez-vous que votre texte soit en couleur? (o)oui ou (n)on?"
#       lv_press q
#       lv_expect_eq "$(lv_exit_status)" 0 "exit code"
#   }
#
# Needs LV_PROGRAM (the lumavers executable) and LV_ROOT (a folder for the
# tests' folders); LV_SAMPLES is the sample library generator, or empty.

LV_TERM=xterm-256color
LV_LOCALE=C.UTF-8
# More than the program's Esc delay (25 ms), so an Esc is never read as the
# start of the next key's sequence.
LV_ESC_PAUSE=0.15
LV_TIMEOUT=${LV_TIMEOUT:-10}

lv_tmux() { tmux -L "$LV_SOCKET" -f /dev/null "$@"; }

# --- Failing -----------------------------------------------------------------

lv_fail() {
    echo "ÉCHEC: $*" >&2
    if [ -n "${LV_SESSION:-}" ] && lv_tmux has-session -t "=$LV_SESSION" 2>/dev/null; then
        echo "--- écran ---" >&2
        lv_tmux capture-pane -p -N -t "=$LV_SESSION:" >&2 || true
        echo "-------------" >&2
    fi
    exit 1
}

lv_expect_eq() {  # actual expected what
    [ "$1" == "$2" ] || lv_fail "$3: attendu [$2], obtenu [$1]"
}

lv_expect_match() {  # text extended-regex what
    [[ $1 =~ $2 ]] || lv_fail "$3: [$1] ne correspond pas à /$2/"
}

lv_skip() {
    echo "IGNORÉ: $*" >&2
    exit 77
}

# --- Starting ----------------------------------------------------------------

# lv_start [--size COLSxROWS] [--stdin FILE] [--term TERM] [--limit RESOURCE=VALUE]
#          [--stop-at-writes-to FILE] [NAME=value...]
# Starts the program in a new pane, in the folder $LV_DIR, with the given
# environment and limits (prlimit's, e.g. --limit fsize=1000 in bytes), and
# the program's own arguments given with --arg. With --stop-at-writes-to, the
# program stops itself after each write to FILE and before each cut of it,
# noting each stop in .stops (the library $LV_STOP_LIBRARY, preloaded into
# the program alone; see lv_signal_at_stops).
# Around it the pane's shell records the terminal settings before and after,
# the exit status and the process id, then prints a line of its own.
lv_start() {
    local size=80x25 stdin="" term=$LV_TERM limits="" args="" stop=""
    while [ $# -gt 0 ]; do
        case $1 in
            --arg) args+=" $(printf %q "$2")"; shift 2 ;;
            --stop-at-writes-to) stop=$2; shift 2 ;;
            --size) size=$2; shift 2 ;;
            --limit) limits+=" --$2"; shift 2 ;;
            --stdin) stdin=$2; shift 2 ;;
            --term) term=$2; shift 2 ;;
            *) break ;;
        esac
    done
    local run
    run="ulimit -c 0; cd $(printf %q "$LV_DIR") || exit; stty -a >.stty-before;"
    [ -n "$limits" ] && run+=" prlimit$limits"
    # The user's state, cache and config folders: the test's own, beside its folder.
    run+=" env -u VISUAL -u EDITOR -u ESCDELAY -u LINES -u COLUMNS TERM=$term LANG=$LV_LOCALE LC_ALL=$LV_LOCALE"
    run+=" XDG_STATE_HOME=$(printf %q "$LV_DIR.state") XDG_CACHE_HOME=$(printf %q "$LV_DIR.cache")"
    run+=" XDG_CONFIG_HOME=$(printf %q "$LV_DIR.config")"
    local assignment exec=exec
    for assignment in "$@"; do run+=" $(printf %q "$assignment")"; done
    if [ -n "$stop" ]; then
        [ -n "${LV_STOP_LIBRARY:-}" ] && [ -f "$LV_STOP_LIBRARY" ] ||
            lv_skip "pas de bibliothèque qui arrête le programme après ses écritures (LV_STOP_LIBRARY)"
        run+=" LV_STOP_LIBRARY=$(printf %q "$LV_STOP_LIBRARY") LV_STOP_AT_WRITES_TO=$(printf %q "$stop")"
        run+=" LV_STOP_LOG=$(printf %q "$LV_DIR/.stops")"
        # A program built with AddressSanitizer accepts a library loaded before its runtime.
        exec+=' env LD_PRELOAD="$LV_STOP_LIBRARY" ASAN_OPTIONS="verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"'
    fi
    run+=" sh -c 'echo \$\$ >.pid; $exec \"\$0\" \"\$@\"' $(printf %q "$LV_PROGRAM")$args"
    [ -n "$stdin" ] && run+=" <$(printf %q "$stdin")"
    run+=" 2>.stderr"
    # The line typed (or pasted) after the end, as the shell reads it.
    run+="; echo \$? >.status.tmp; mv .status.tmp .status; stty -a >.stty-after; echo '-- fin --';"
    run+=" IFS= read -r line && printf '%s' \"\$line\" >.typed-after; exec sleep 3600"
    lv_tmux new-session -d -s "$LV_SESSION" -x "${size%x*}" -y "${size#*x}" "$run" ||
        lv_fail "tmux n'a pas démarré"
}

# A fresh folder and pane for one case of a test that tries several.
lv_case() {  # NAME
    LV_SESSION=$LV_TEST-$1
    LV_DIR=$LV_ROOT/$LV_TEST/$1
    mkdir -p "$LV_DIR"
}

# The generated sample books, in $LV_DIR; skips the test without the generator.
lv_make_books() {
    [ -n "${LV_SAMPLES:-}" ] && [ -x "$LV_SAMPLES" ] || lv_skip "pas de générateur de livres d'exemple"
    (cd "$LV_DIR" && "$LV_SAMPLES" .) >/dev/null || lv_fail "le générateur de livres a échoué"
}

# --- Keys --------------------------------------------------------------------

# lv_press KEY...: tmux key names (a, Enter, Space, Escape, Up, F1, C-c...).
lv_press() {
    local key
    for key in "$@"; do
        lv_tmux send-keys -t "=$LV_SESSION:" "$key"
        [ "$key" == Escape ] && sleep "$LV_ESC_PAUSE"
    done
    return 0
}

# lv_type TEXT: the characters of TEXT, as typed (UTF-8).
lv_type() { lv_tmux send-keys -t "=$LV_SESSION:" -l "$1"; }

# lv_paste TEXT: TEXT pasted, in the marks of bracketed paste when the program
# in the pane has asked for them (tmux paste-buffer -p).
lv_paste() {
    lv_tmux set-buffer -b "lv-$LV_SESSION" -- "$1"
    lv_tmux paste-buffer -p -d -b "lv-$LV_SESSION" -t "=$LV_SESSION:"
}

# lv_send_bytes HEX...: raw bytes, such as a Latin-1 terminal sends (e9 for é).
lv_send_bytes() { lv_tmux send-keys -t "=$LV_SESSION:" -H "$@"; }

lv_resize() {  # COLS ROWS
    lv_tmux resize-window -t "=$LV_SESSION:" -x "$1" -y "$2"
}

lv_signal() {  # SIGNAL: sent to the program
    lv_wait_file .pid
    kill "-$1" "$(cat "$LV_DIR/.pid")"
}

# For a program started with --stop-at-writes-to: sends it the SIGNALs one
# at a time, each at its next stop (after a write, before a cut), then lets it
# go on; CONT for a stop lets it go on alone. A program that ended of the
# signals before needs no more. Fails when the program does not stop so
# within LV_TIMEOUT seconds. After the last, a program that lives on is let
# go on at each stop, until it ends or LV_TIMEOUT is past.
lv_signal_at_stops() {  # SIGNAL...
    lv_wait_file .pid
    perl -e '
        my ($pid, $timeout, $log, @signals) = @ARGV;
        sub state {
            open(my $stat, "<", "/proc/$pid/stat") or return "";
            return <$stat> =~ /.*\) (\S)/ ? $1 : "";
        }
        sub stops {
            open(my $lines, "<", $log) or return 0;
            my @lines = <$lines>;
            return scalar @lines;
        }
        my ($deadline, $seen) = (time + $timeout, 0);
        for my $signal (@signals) {
            # Stopped, with one more stop noted: the program ran since the
            # last signal, so this is a new stop, not the one it was let out of.
            until (state() eq "T" && stops() > $seen) {
                exit 0 if $seen > 0 && state() =~ /^[ZX]?$/;
                exit 1 if time > $deadline;
                select(undef, undef, undef, 0.01);
            }
            $seen = stops();
            # One SIGCONT only: a second one could let the program out of its next stop.
            kill $signal, $pid unless $signal eq "CONT";
            kill "CONT", $pid;
        }
        while (time <= $deadline && state() !~ /^[ZX]?$/) {
            kill "CONT", $pid if state() eq "T";
            select(undef, undef, undef, 0.01);
        }' "$(cat "$LV_DIR/.pid")" "$LV_TIMEOUT" "$LV_DIR/.stops" "$@" ||
        lv_fail "le programme ne s'est pas arrêté pour les signaux $* (arrêts : $(tr '\n' ' ' <"$LV_DIR/.stops" 2>/dev/null))"
}

# The terminal colour number of a DOS colour 0-15: DOS counts blue 1 and red 4,
# terminals red 1 and blue 4.
lv_dos_colour() {
    local -a terminal=(0 4 2 6 1 5 3 7 8 12 10 14 9 13 11 15)
    echo "${terminal[$1]}"
}

# --- Reading the screen --------------------------------------------------------

lv_screen() { lv_tmux capture-pane -p -N -t "=$LV_SESSION:"; }

# Row N (from 1) as shown, trailing spaces removed.
lv_row() {
    local line
    line=$(lv_screen | sed -n "${1}p")
    printf '%s' "${line%"${line##*[! ]}"}"
}

# Polls until CONDITION-COMMAND succeeds, or fails the test after LV_TIMEOUT s.
lv_until() {  # what command...
    local what=$1
    shift
    local deadline=$((SECONDS + LV_TIMEOUT))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || lv_fail "$what: rien après ${LV_TIMEOUT} s"
        sleep 0.03
    done
}

lv_wait_text() {  # TEXT somewhere on the screen
    lv_until "attendu à l'écran : [$1]" lv__screen_has "$1"
}
lv__screen_has() { lv_screen | grep -qF -- "$1"; }

lv_wait_row() {  # N TEXT: row N reads TEXT exactly (trailing spaces aside)
    lv_until "ligne $1 attendue : [$2]" lv__row_is "$1" "$2"
}
lv__row_is() { [ "$(lv_row "$1")" == "$2" ]; }

lv_wait_file() {  # NAME in $LV_DIR
    lv_until "fichier $1" test -e "$LV_DIR/$1"
}

# Every cell of the screen as "ROW COL<tab>CHAR<tab>FG<tab>BG<tab>FLAGS": colours as terminal
# colour numbers (0-15 the 16 ANSI colours, d the terminal's default), flags a
# comma list of bold, blink, reverse... or -. capture-pane -e only writes
# changes, so the whole screen is read in one pass. Cells it leaves out at the
# end of a row (cleared, never written) are in the default colours.
lv_cells() {
    local width
    width=$(lv_tmux display -p -t "=$LV_SESSION:" '#{pane_width}')
    lv_tmux capture-pane -p -e -N -t "=$LV_SESSION:" | LV_WIDTH=$width perl -CS -ne '
        BEGIN { ($fg, $bg, %flag) = ("d", "d"); $row = 0; }
        chomp; $row++; $col = 0;
        my @p = split /(\e\[[0-9;]*m)/;
        for my $piece (@p) {
            if ($piece =~ /^\e\[([0-9;]*)m$/) {
                my @c = split /;/, ($1 eq "" ? "0" : $1);
                while (@c) {
                    my $c = shift @c;
                    if ($c == 0) { ($fg, $bg, %flag) = ("d", "d"); }
                    elsif ($c == 1) { $flag{bold} = 1 } elsif ($c == 2) { $flag{dim} = 1 }
                    elsif ($c == 4) { $flag{underline} = 1 } elsif ($c == 5) { $flag{blink} = 1 }
                    elsif ($c == 7) { $flag{reverse} = 1 } elsif ($c == 8) { $flag{hidden} = 1 }
                    elsif ($c == 22) { delete @flag{qw(bold dim)} } elsif ($c == 24) { delete $flag{underline} }
                    elsif ($c == 25) { delete $flag{blink} } elsif ($c == 27) { delete $flag{reverse} }
                    elsif ($c >= 30 && $c <= 37) { $fg = $c - 30 } elsif ($c == 39) { $fg = "d" }
                    elsif ($c >= 40 && $c <= 47) { $bg = $c - 40 } elsif ($c == 49) { $bg = "d" }
                    elsif ($c >= 90 && $c <= 97) { $fg = $c - 82 } elsif ($c >= 100 && $c <= 107) { $bg = $c - 92 }
                    elsif ($c == 38 || $c == 48) {
                        my $kind = shift @c; my $v;
                        if ($kind == 5) { $v = shift @c } else { $v = "rgb:" . join(",", splice(@c, 0, 3)) }
                        if ($c == 38) { $fg = $v } else { $bg = $v }
                    }
                }
                next;
            }
            my $flags = join(",", sort keys %flag) || "-";
            for my $ch (split //, $piece) { $col++; print "$row $col\t$ch\t$fg\t$bg\t$flags\n"; }
        }
        while ($col < $ENV{LV_WIDTH}) { $col++; print "$row $col\t \td\td\t-\n"; }'
}

# One cell as "CHAR|FG|BG|FLAGS".
lv_cell() {  # ROW COL
    lv_cells | awk -F'\t' -v at="$1 $2" '$1 == at { print $2 "|" $3 "|" $4 "|" $5 }'
}

# The colours of columns FROM to TO of row ROW, one "FG/BG/FLAGS" each,
# separated by spaces.
lv_row_colours() {  # ROW FROM TO
    lv_cells | awk -F'\t' -v row="$1" -v from="$2" -v to="$3" '
        { split($1, at, " ") }
        at[1] == row && at[2] >= from && at[2] <= to { out = out (out == "" ? "" : " ") $3 "/" $4 "/" $5 }
        END { print out }'
}

# Where the cursor is ("ROW COL", from 1) and whether it shows (1) or not (0).
lv_cursor() {
    lv_tmux display -p -t "=$LV_SESSION:" '#{cursor_y} #{cursor_x} #{cursor_flag}' |
        awk '{ print $1 + 1, $2 + 1, $3 }'
}

# --- The end -------------------------------------------------------------------

# The program's exit status, once it has ended.
lv_exit_status() {
    lv_wait_file .status
    cat "$LV_DIR/.status"
}

# After the program ended: the terminal is as the program found it (settings,
# main screen, cursor shown, cursor keys in normal mode, plain colours).
lv_expect_terminal_given_back() {
    lv_wait_file .stty-after
    lv_wait_text "-- fin --"
    cmp -s "$LV_DIR/.stty-before" "$LV_DIR/.stty-after" ||
        lv_fail "réglages du terminal changés : $(diff "$LV_DIR/.stty-before" "$LV_DIR/.stty-after" | tr '\n' ' ')"
    lv_expect_eq "$(lv_tmux display -p -t "=$LV_SESSION:" '#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{keypad_flag}')" \
        "0 1 0 0" "écran secondaire, curseur visible, touches en mode normal"
    lv_expect_eq "$(lv__fin_colours)" "d|d|-" "couleurs de la ligne du shell après la fin"
}
lv__fin_colours() {
    local row
    row=$(lv_screen | grep -nF -- "-- fin --" | tail -n 1 | cut -d: -f1)
    lv_cells | awk -F'\t' -v at="$row 1" '$1 == at { print $3 "|" $4 "|" $5 }'
}
