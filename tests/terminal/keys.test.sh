# The keyboard in a real terminal: bytes that are no character, pasted text,
# the line history, Ctrl-L and a held key.

lv_to_reference_prompt() {
    lv_to_mode_screen "$@"
    lv_press r
    lv_wait_text "Entrez votre recherche numero 1"
}

LV_JN_316="-JN 3.16   Car Dieu a tant aimé le monde."

lv_write_jn() {
    lv_write_book s-jn.txt "3.1    Il y avait un homme." "3.16   Car Dieu a tant aimé le monde." \
        "3.17   Dieu n'a pas envoyé son Fils."
}

test_bytes_that_are_no_character_do_not_stop_the_keyboard() {
    lv_write_jn
    lv_to_reference_prompt
    # é from a Latin-1 terminal, then other bytes that UTF-8 cannot start with.
    lv_send_bytes e9
    lv_type "jn"
    lv_send_bytes ff 80 c3
    lv_type " 3.16"
    lv_press Enter
    lv_wait_row 8 "$LV_JN_316"
    lv_expect_eq "$(lv_row 7)" " -->jn 3.16" "la ligne tapée"
}

test_paste_is_typed_text_on_a_line_and_nothing_on_the_welcome_screen() {
    lv_make_books
    lv_start
    lv_wait_text "Voulez-vous que votre texte"
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    # Three lines whose first letters would open the help, the version screen, the quit screen.
    lv_paste $'aide\nversion\nquitter'
    sleep 0.3
    lv_expect_eq "$(lv_row 2)" "$LV_BOX_DECORATION" "l'écran d'accueil attend encore"
    lv_press BTab
    lv_wait_text "Recherchez dans la version (Halverance) ou (Quervalin Mirotte)."
    lv_press s
    lv_wait_text "Quel mode de recherche"
    lv_press m
    lv_wait_text "Tapez ici votre titre"
    lv_type "jn"
    lv_press Enter
    lv_wait_text "Tapez ici le(s) mot(s)"
    lv_paste $'paix\namour\njoie'
    lv_wait_text " Tapez ici le(s) mot(s) à rechercher -->paix amour joie"
    sleep 0.3
    lv__screen_has "Veillez patienter" && lv_fail "le collage a lancé une recherche"
    lv_press C-u
    lv_paste "amour"
    lv_press Enter
    lv_wait_text "Veillez patienter pendant la recherche de (amour)..."
    lv_wait_text "  *** Pressez la touche (a) pour afficher les commandes d'enregistrement.***"
    # The browse takes single keys: a pasted "t" saves nothing.
    lv_paste "t"
    sleep 0.3
    [ ! -e "$LV_DIR/lumavers.txt" ] || lv_fail "le collage a enregistré des versets"
    lv_press Escape
    lv_wait_text "Voulez-vous vraiment quitter?"
    lv_press o
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    # The terminal is given back without bracketed paste: the shell reads the
    # text alone.
    lv_wait_text "-- fin --"
    lv_paste "abc"
    lv_press Enter
    lv_wait_file .typed-after
    lv_expect_eq "$(cat "$LV_DIR/.typed-after")" "abc" "collage après la fin"
}

test_bracketed_paste_is_off_in_the_editor_and_after_a_signal() {
    local editor=$LV_DIR/editor
    printf '%s\n' '#!/bin/sh' 'echo "Éditeur ouvert"' 'IFS= read -r line' 'printf "%s" "$line" >editor.typed' >"$editor"
    chmod +x "$editor"
    lv_start "EDITOR=$editor"
    lv_wait_text "Voulez-vous que votre texte"
    lv_press n
    lv_wait_row 2 "$LV_BOX_DECORATION"
    lv_press o
    lv_wait_text "Éditeur ouvert"
    lv_paste "abc"
    lv_press Enter
    lv_wait_file editor.typed
    lv_expect_eq "$(cat "$LV_DIR/editor.typed")" "abc" "collage dans l'éditeur"
    lv_wait_row 2 "$LV_BOX_DECORATION"
    local case
    for case in TERM SEGV; do
        lv_case "$case"
        lv_start
        lv_wait_text "Voulez-vous que votre texte"
        lv_signal "$case"
        lv_wait_text "-- fin --"
        lv_paste "abc"
        lv_press Enter
        lv_wait_file .typed-after
        lv_expect_eq "$(cat "$LV_DIR/.typed-after")" "abc" "collage après SIG$case"
    done
}

test_up_recalls_a_reference() {
    lv_write_jn
    lv_to_reference_prompt
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_row 8 "$LV_JN_316"
    lv_press q
    lv_wait_text "Entrez votre recherche numero 2"
    lv_press Up
    lv_wait_row 11 " -->jn 3.16"
    lv_press Enter
    lv_wait_row 12 "$LV_JN_316"
}

test_ctrl_l_draws_the_screen_again() {
    lv_write_jn
    lv_to_reference_prompt
    lv_type "jn 3"
    # Another program writes on the terminal behind our back.
    printf '\033[H\033[2JMESSAGE DE QUELQU UN D AUTRE\n' >"$(lv_tmux display -p -t "=$LV_SESSION:" '#{pane_tty}')"
    lv_wait_row 1 "MESSAGE DE QUELQU UN D AUTRE"
    lv_press C-l
    lv_wait_row 2 "                  ║ Entrez votre recherche. Exemple:  1Jn 5.4 ║"
    lv_expect_eq "$(lv_row 7)" " -->jn 3" "la ligne en cours"
    lv_expect_eq "$(lv_cursor)" "7 9 1" "le curseur au bout de la ligne"
    lv_type ".16"
    lv_press Enter
    lv_wait_row 8 "$LV_JN_316"
}

test_a_held_space_stops_at_the_end_of_the_book() {
    lv_write_jn
    lv_to_reference_prompt
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_row 8 "$LV_JN_316"
    # Key repeat: many spaces arrive at once; one reaches the end of the book.
    lv_tmux send-keys -t "=$LV_SESSION:" Space Space Space Space Space Space Space Space Space Space
    lv_wait_text "  -LE DERNIER VERSET DE JN EST ATTEINT."
    lv_wait_row 13 "          Version (Quervalin Mirotte). Entrez votre recherche numero 2"
    # Spaces left over would make this line "    jn 3.16", a faulty reference.
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_row 15 "$LV_JN_316"
}

# An editor that records the files it is asked to open, in editor.calls.
lv_recording_editor() {
    local editor=$LV_DIR/editor
    printf '%s\n' '#!/bin/sh' 'echo "$@" >>"$(dirname "$0")/editor.calls"' >"$editor"
    chmod +x "$editor"
    echo "$editor"
}

# Spaces at 0.1, 0.3 and 0.5 s after the end: a tapped or held space bar going on.
lv__spaces_after_the_end() {
    local pause
    for pause in 0.1 0.2 0.2; do
        sleep "$pause"
        lv_press Space
    done
}

test_keys_typed_over_a_browse() {
    local case
    for case in last-verse end-of-search; do
        lv_case "spaces-$case"
        if [ "$case" == last-verse ]; then
            lv_write_jn
            lv_to_reference_prompt
            lv_type "jn 3.17"
            lv_press Enter
            lv_wait_text "-JN 3.17   Dieu n'a pas envoyé son Fils."
            lv_press Space
            lv_wait_text "  -LE DERNIER VERSET DE JN EST ATTEINT."
            lv__spaces_after_the_end
            lv_type "jn 3.16"
            lv_press Enter
            lv_wait_text "$LV_JN_316"
        else
            lv_to_first_love
            local verse
            for verse in "3.2    AMOUR deux." "3.3    AMOUR trois." "3.4    AMOUR quatre."; do
                lv_press Space
                lv_wait_text " -JN $verse"
            done
            lv_press Space
            lv_wait_text "                    <<<<<<<< Fin de la recherche. >>>>>>>>"
            lv__spaces_after_the_end
            lv_type "amour"
            lv_press Enter
            lv_wait_text "Veillez patienter pendant la recherche de (amour)..."
        fi
    done

    # A reference typed over a shown verse starts no editor; a key pressed on
    # its own does.
    for case in reference word; do
        lv_case "typed-over-$case"
        lv_write_four_loves
        lv_to_mode_screen "EDITOR=$(lv_recording_editor)"
        if [ "$case" == reference ]; then
            lv_press r
            lv_wait_text " -->"
            lv_type "jn 3.1"
            lv_press Enter
            lv_wait_text "-JN 3.1    amour un."
        else
            lv_word_search jn amour
            lv_wait_text " -JN 3.1    AMOUR un."
        fi
        lv_type "jn 3.17"
        # The space in it shows the next verse.
        lv_wait_text "JN 3.2    "
        sleep 1.5
        [ ! -e "$LV_DIR/editor.calls" ] || lv_fail "éditeur lancé par la référence tapée : $(cat "$LV_DIR/editor.calls")"
        lv_press 3
        lv_wait_file editor.calls
        lv_expect_eq "$(cat "$LV_DIR/editor.calls")" "enseig03.txt" "le fichier ouvert"
    done
}

test_a_megabyte_pasted_at_a_prompt_is_taken_in() {
    lv_write_jn
    lv_to_reference_prompt
    head -c 1000000 /dev/zero | tr '\0' a >"$LV_DIR/paste"
    lv_tmux load-buffer -b "lv-$LV_SESSION" "$LV_DIR/paste"
    # Enter comes behind the whole paste: the line of its first 255 letters is entered.
    lv_tmux paste-buffer -p -d -b "lv-$LV_SESSION" -t "=$LV_SESSION:" \; send-keys -t "=$LV_SESSION:" Enter
    LV_TIMEOUT=30 lv_wait_text "Entrez votre recherche numero 2"
    lv_expect_eq "$(lv_row 7)" " -->$(printf 'a%.0s' {1..76})" "la ligne collée"
    lv_expect_eq "$(lv_row 10)" "$(printf 'a%.0s' {1..19})" "la ligne s'arrête à 255 caractères"
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_text "$LV_JN_316"
}

test_ctrl_s_does_not_freeze_the_screen() {
    lv_write_jn
    lv_to_reference_prompt
    lv_press C-s
    lv_type "jn 3.16"
    lv_press Enter
    lv_wait_row 8 "$LV_JN_316"
    lv_press Escape
    lv_wait_text "Voulez-vous vraiment quitter?"
    lv_press o
    lv_expect_eq "$(lv_exit_status)" 0 "code de sortie"
    # Flow control is the user's again.
    lv_expect_terminal_given_back
    lv_expect_match "$(cat "$LV_DIR/.stty-after")" "(^| )ixon( |$)" "ixon rendu"
}

test_a_paste_cut_by_the_end_of_a_book_is_dropped_whole() {
    lv_write_jn
    lv_to_reference_prompt
    lv_type "jn 3.17"
    lv_press Enter
    lv_wait_text "-JN 3.17   Dieu n'a pas envoyé son Fils."
    # Pasted over the last verse, right behind the space that ends the book:
    # the end of the book drops the keys waiting, and the rest of the paste
    # still coming must not be typed at the next prompt, line by line.
    local n
    for n in $(seq 1 20000); do echo "jn 3.16 ligne $n"; done >"$LV_DIR/paste"
    lv_tmux load-buffer -b "lv-$LV_SESSION" "$LV_DIR/paste"
    lv_tmux send-keys -t "=$LV_SESSION:" Space \; paste-buffer -p -d -b "lv-$LV_SESSION" -t "=$LV_SESSION:"
    lv_wait_text "  -LE DERNIER VERSET DE JN EST ATTEINT."
    lv_type "jn 3.1"
    lv_press Enter
    LV_TIMEOUT=30 lv_wait_text "-JN 3.1    Il y avait un homme."
    lv_expect_eq "$(lv_row 11)" "          Version (Quervalin Mirotte). Entrez votre recherche numero 2" "la question suivante"
    lv_expect_eq "$(lv_row 12)" " -->jn 3.1" "la ligne tapée après le collage"
}
