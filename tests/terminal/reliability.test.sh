# What a real terminal must be spared: control codes from a book file, and a
# program killed in the middle of a save.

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
        lv_press m
        lv_wait_text "Tapez ici votre titre"
        lv_type bi
        lv_press Enter
        lv_wait_text "Tapez ici le(s) mot(s)"
        lv_type amour
        lv_press Enter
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
