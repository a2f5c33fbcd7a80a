# What a real terminal must be spared: control codes from a book file, and a
# program killed in the middle of a save; and what the notebook must be
# spared: a record cut short by a full disk, a pipe that closes, or signals.

# The reference box and the prompt above the verse of a lookup.
LV_REFERENCE_TOP="                  ╔═══════════════════════════════════════════╗"

test_control_bytes_of_a_verse_show_as_glyphs_and_move_nothing() {
    # Sent as they are, ESC [2J would clear the terminal, BEL ring it, ESC ] 0;
    # set its title, CR and BS move its cursor, SO and SI switch its character
    # set. In CP437 they are ← • ♪ ◘ ♫ ☼, and DEL is ⌂.
    printf '3.16   a\033[2J\007b\033]0;titre\007c\r\b\016\017d\177\r\neof\r\n' >"$LV_DIR/s-jn.txt"
    lv_to_mode_screen
    local title
    title=$(lv_tmux display -p -t "=$LV_SESSION:" '#{pane_title}')
    lv_press r
    lv_wait_text " -->"
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_row 9 "$LV_SPACE_BAR"
    lv_expect_eq "$(lv_row 8)" "-JN 3.16   a←[2J•b←]0;titre•c♪◘♫☼d⌂" "le verset, ses octets de commande en symboles"
    lv_expect_eq "$(lv_row 1)" "$LV_REFERENCE_TOP" "le cadre n'a pas bougé"
    lv_expect_eq "$(lv_row 7)" " -->jn 3.16" "la ligne tapée n'a pas bougé"
    lv_expect_eq "$(lv_cursor)" "10 1 1" "curseur sous la ligne de la barre d'espacement"
    lv_expect_eq "$(lv_tmux display -p -t "=$LV_SESSION:" '#{pane_title}')" "$title" "titre du terminal"
    lv_press Escape
    lv_wait_text "Voulez-vous vraiment quitter?"
    lv_press o
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
}

# The notebook holds whole records only: each begins with the rule of 78 "="
# and every batch of it ends with two empty lines.
lv_expect_whole_records() {  # FILE
    local notebook=$1
    cmp -s <(head -c 80 "$notebook") <(printf '%s\r\n' "$(printf '=%.0s' {1..78})") ||
        lv_fail "le carnet ne commence pas par la règle"
    cmp -s <(tail -c 6 "$notebook") <(printf '\r\n\r\n\r\n') || lv_fail "le carnet ne finit pas par deux lignes vides"
    [ "$(tail -c 7 "$notebook" | head -c 1 | od -An -c | tr -d ' ')" != '\n' ] ||
        lv_fail "le carnet finit par plus de deux lignes vides"
}

test_a_termination_signal_during_a_save_all_leaves_whole_records() {
    local case signal status reader sent
    for case in "TERM 143" "HUP 129"; do
        read -r signal status <<<"$case"
        lv_case "$signal"
        lv_make_books
        # The notebook is a pipe read slowly, like a slow disk: the save is
        # still writing when the signal comes.
        mkfifo "$LV_DIR/lumavers.txt"
        perl -e 'while (sysread(STDIN, $b, 4096)) { print $b; select(undef, undef, undef, 0.01) }' \
            <"$LV_DIR/lumavers.txt" >"$LV_DIR/notebook" &
        reader=$!
        lv_to_mode_screen
        lv_word_search bi amour
        lv_wait_text "commandes d'enregistrement"
        lv_press t
        LV_TIMEOUT=60 lv_until "le début de l'enregistrement" test -s "$LV_DIR/notebook"
        lv_signal "$signal"
        sent=$(wc -c <"$LV_DIR/notebook")
        lv_expect_eq "$(LV_TIMEOUT=60 lv_exit_status)" "$status" "code de sortie après SIG$signal"
        wait "$reader"
        lv_expect_terminal_given_back
        [ "$(wc -c <"$LV_DIR/notebook")" -gt "$sent" ] || lv_fail "le signal est venu après l'enregistrement"
        lv_expect_whole_records "$LV_DIR/notebook"
        # The save ran to its end before the program did: every verse found is
        # in the notebook, and the results file was emptied after it.
        local found saved
        found=$(cat "$LV_DIR"/s-*.txt | LC_ALL=C tr 'A-Z' 'a-z' | LC_ALL=C grep -c amour)
        saved=$(LC_ALL=C grep -Ec '^ -[0-9A-Z]+ [0-9]+\.[0-9]+ ' "$LV_DIR/notebook")
        lv_expect_eq "$saved" "$found" "versets enregistrés"
        lv_expect_eq "$(wc -c <"$LV_DIR/bibtempo.txt")" 0 "bibtempo.txt vidé"
    done
}

# From the mode screen: a word search of the whole Bible, every verse saved.
lv_save_all() {  # WORD
    lv_word_search bi "$1"
    lv_wait_text "commandes d'enregistrement"
    lv_press t
}

# Notes already in the notebook: LINES lines, kept aside in .notes-before.
lv_write_old_notes() {  # LINES
    perl -e 'print "Mes notes du jour $_: 1Jn 4.8\r\n" for 1 .. $ARGV[0]' "$1" >"$LV_DIR/lumavers.txt"
    cp "$LV_DIR/lumavers.txt" "$LV_DIR/.notes-before"
}

lv_expect_notes_as_before() {
    cmp -s "$LV_DIR/.notes-before" "$LV_DIR/lumavers.txt" ||
        lv_fail "le carnet n'est plus tel qu'avant l'enregistrement ($(wc -c <"$LV_DIR/.notes-before") octets avant, $(wc -c <"$LV_DIR/lumavers.txt") après)"
}

# The error screen of error N, then Enter starts again at the colour
# question, and Esc there ends the program normally.
lv_expect_error_then_restart() {  # N EXPLANATION
    LV_TIMEOUT=60 lv_wait_text ">>> Erreur  $1  à la ligne"
    lv_wait_text "$2"
    lv_press Enter
    lv_wait_row 7 "$LV_QUESTION"
    lv_press Escape
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    lv_expect_terminal_given_back
}

test_a_file_size_limit_during_a_save_all_is_a_full_disk() {
    lv_make_books
    # The results of the search (some 200 kB) fit under the limit; the
    # notebook meets it 50 kB into the record.
    lv_write_old_notes 20000
    lv_to_mode_screen --limit fsize=$(($(wc -c <"$LV_DIR/lumavers.txt") + 50000))
    lv_save_all paix
    LV_TIMEOUT=60 lv_wait_text ">>> Erreur  61  à la ligne"
    lv_expect_notes_as_before
    lv_expect_error_then_restart 61 "Disque plein."
}

test_a_notebook_pipe_whose_reader_leaves_reaches_the_error_screen() {
    lv_make_books
    mkfifo "$LV_DIR/lumavers.txt"
    # Reads the start of the record and goes: the rest cannot be written.
    head -c 100 "$LV_DIR/lumavers.txt" >/dev/null &
    local reader=$!
    lv_to_mode_screen
    lv_save_all paix
    lv_expect_error_then_restart 68 "Périphérique indisponible."
    kill "$reader" 2>/dev/null
    return 0
}

# The program stops after each block of the record it writes and before it
# cuts the notebook back, and each signal comes while it is stopped, however
# busy the machine: the first after the first block, a dozen blocks before
# the end of the record, each next one at the next stop.
test_a_second_signal_or_sigquit_mid_save_leaves_the_notebook_as_before() {
    local case name status signals
    # A save-all writes its record while its scan runs on: after a first
    # signal the program ends at the scan's next look at the keyboard, its
    # record cut back, and the second signal comes as it cuts (so HUP-TERM
    # ends with TERM's status); SIGQUIT ends it at once. A signal that comes
    # while the record is cut back waits until it is.
    for case in "TERM-TERM 143 TERM TERM" "QUIT 131 QUIT" "HUP-TERM 143 HUP TERM" \
        "QUIT-QUIT 131 QUIT QUIT" "TERM-TERM-QUIT 143 TERM TERM QUIT"; do
        read -r name status signals <<<"$case"
        lv_case "$name"
        lv_make_books
        lv_write_old_notes 100
        lv_to_mode_screen --stop-at-writes-to "$LV_DIR/lumavers.txt"
        lv_save_all amour
        # shellcheck disable=SC2086
        LV_TIMEOUT=60 lv_signal_at_stops $signals
        lv_expect_eq "$(LV_TIMEOUT=60 lv_exit_status)" "$status" "code de sortie après $signals"
        lv_expect_notes_as_before
        lv_expect_terminal_given_back
    done
}

test_a_sigquit_while_a_save_cut_short_is_taken_back_leaves_the_notebook_as_before() {
    lv_make_books
    # As for a full disk: the notebook meets the limit 50 kB into the record,
    # and SIGQUIT comes just as the program cuts the notebook back.
    lv_write_old_notes 20000
    lv_to_mode_screen --limit fsize=$(($(wc -c <"$LV_DIR/lumavers.txt") + 50000)) \
        --stop-at-writes-to "$LV_DIR/lumavers.txt"
    lv_save_all paix
    LV_TIMEOUT=60 lv_signal_at_stops CONT QUIT
    lv_expect_eq "$(sed -n 2p "$LV_DIR/.stops" | cut -d' ' -f1)" cut "arrêt où vient SIGQUIT"
    lv_expect_eq "$(LV_TIMEOUT=60 lv_exit_status)" 131 "code de sortie après SIGQUIT"
    lv_expect_notes_as_before
    lv_expect_terminal_given_back
}

test_a_burst_of_sigtstp_without_job_control_leaves_the_terminal_as_found() {
    # Started straight by the pane's shell, which has no job control: the
    # stop signals are dropped, but curses still handles each one.
    lv_start_at_question
    lv_wait_file .pid
    perl -e 'kill "TSTP", $ARGV[0] for 1 .. 300' "$(cat "$LV_DIR/.pid")"
    sleep 0.2
    lv_wait_row 7 "$LV_QUESTION"
    lv_press Escape
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    lv_expect_terminal_given_back
}

# Starts a copy of the program in a pane of its own, in $LV_DIR, beside the one
# lv_start started there; its error output and exit status go to .stderr-NAME
# and .status-NAME.
lv_start_another() {  # NAME
    local run
    run="cd $(printf %q "$LV_DIR") || exit; env -u VISUAL -u EDITOR -u LINES -u COLUMNS TERM=$LV_TERM"
    run+=" LANG=$LV_LOCALE LC_ALL=$LV_LOCALE $(printf %q "$LV_PROGRAM") 2>.stderr-$1;"
    run+=" echo \$? >.status-$1.tmp; mv .status-$1.tmp .status-$1; exec sleep 3600"
    lv_tmux new-session -d -s "$LV_SESSION-$1" -x 80 -y 25 "$run" || lv_fail "tmux n'a pas démarré"
}

# The verses of each record of the notebook, one count a line: a record begins
# with the rule of 78 "=".
lv_verses_per_record() {  # FILE
    LC_ALL=C awk -v rule="$(printf '=%.0s' {1..78})" '
        { sub(/\r$/, "") }
        $0 == rule { if (n++) print count; count = 0; next }
        /^ -[0-9A-Z]+ [0-9]+\.[0-9]+ / { count++ }
        END { if (n) print count }' "$1"
}

test_a_second_copy_in_the_same_folder_is_refused_and_the_first_saves_whole() {
    lv_make_books
    lv_to_mode_screen
    lv_start_another deux
    lv_until "la deuxième copie s'arrête" test -e "$LV_DIR/.status-deux"
    lv_expect_eq "$(cat "$LV_DIR/.status-deux")" 2 "code de sortie de la deuxième copie"
    lv_expect_match "$(cat "$LV_DIR/.stderr-deux")" \
        "^lumavers : Lumavers est déjà ouvert dans ce dossier \($LV_DIR\) ; deux copies y mêleraient leurs recherches\. Quittez l'autre, ou lancez celle-ci dans un autre dossier\.$" \
        "message de la deuxième copie"
    # The first copy goes on as if alone.
    lv_save_all amour
    LV_TIMEOUT=60 lv_wait_text "Fin de la recherche."
    local found
    found=$(cat "$LV_DIR"/s-*.txt | LC_ALL=C tr 'A-Z' 'a-z' | LC_ALL=C grep -c amour)
    lv_expect_eq "$(lv_verses_per_record "$LV_DIR/lumavers.txt")" "$found" "versets de l'enregistrement"
    lv_expect_whole_records "$LV_DIR/lumavers.txt"
    # Once it has ended, the folder is free again.
    lv_signal TERM
    lv_expect_eq "$(lv_exit_status)" 143 "code de sortie de la première copie"
    lv_tmux kill-session -t "=$LV_SESSION-deux"
    rm -f "$LV_DIR/.status-deux"
    lv_start_another trois
    LV_SESSION=$LV_SESSION-trois lv_wait_text "Voulez-vous que votre texte"
    lv_tmux send-keys -t "=$LV_SESSION-trois:" q
    lv_until "la troisième copie s'arrête" test -e "$LV_DIR/.status-trois"
    lv_expect_eq "$(cat "$LV_DIR/.status-trois")" 0 "code de sortie de la troisième copie"
}

# Two folders, each with its library, and one notebook that both link to: two
# save-alls at once write two whole records, one after the other.
test_two_copies_saving_at_once_into_one_notebook_write_whole_records() {
    [ -n "${LV_SAMPLES:-}" ] && [ -x "$LV_SAMPLES" ] || lv_skip "pas de générateur de livres d'exemple"
    local shared=$LV_ROOT/$LV_TEST/lumavers.txt name
    : >"$shared"
    for name in un deux; do
        lv_case "$name"
        # Long enough that the two saves overlap.
        (cd "$LV_DIR" && "$LV_SAMPLES" . --scale 2) >/dev/null || lv_fail "le générateur de livres a échoué"
        ln -s "$shared" "$LV_DIR/lumavers.txt"
        lv_to_mode_screen
        lv_word_search bi amour
        lv_wait_text "commandes d'enregistrement"
    done
    lv_tmux send-keys -t "=$LV_TEST-un:" t \; send-keys -t "=$LV_TEST-deux:" t
    for name in un deux; do
        lv_case "$name"
        LV_TIMEOUT=120 lv_wait_text "Fin de la recherche."
    done
    local found
    found=$(cat "$LV_DIR"/s-*.txt | LC_ALL=C tr 'A-Z' 'a-z' | LC_ALL=C grep -c amour)
    lv_expect_eq "$(lv_verses_per_record "$shared" | tr '\n' ' ')" "$found $found " "versets de chaque enregistrement"
    lv_expect_whole_records "$shared"
}
